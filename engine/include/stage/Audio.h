// One music track and short effects. The backend only records what was asked,
// with the virtual time, for tests and the trace.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace stage {

// Something that really plays what the recorder records (a mixer in window
// mode). Hears every event after it is recorded.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void hear(const std::string& what, const std::string& file, float value) = 0;
};

class Audio {
public:
    struct Event {
        double time;
        std::string what;  // "preload", "playMusic", "stopMusic", "pauseMusic", "resumeMusic",
                           // "musicVolume", "playEffect", "effectsVolume"
        std::string file;  // stop/pause/resume name the current track
        float value;       // volume, or loop (1/0) for playMusic; for playEffect
                           // the volume it plays at (effects volume x gain)
    };
    static Audio& get();
    // Volumes 1, nothing playing, no events; the sink and clock stay.
    void reset();

    void preloadMusic(const std::string& file);
    void playMusic(const std::string& file, bool loop);
    void stopMusic();
    bool isMusicPlaying() const { return _playing && !_paused; }
    // Both only change a playing track, but every call is recorded.
    void pauseMusic();
    void resumeMusic();
    void setMusicVolume(float volume);  // clamped to 0..1
    float getMusicVolume() const { return _musicVolume; }
    const std::string& getMusicFile() const { return _music; }
    bool isMusicLooping() const { return _loop; }
    // Ids count up from 1.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f);
    void setEffectsVolume(float volume);  // clamped to 0..1
    float getEffectsVolume() const { return _effectsVolume; }

    const std::vector<Event>& events() const { return _events; }
    void clearEvents() { _events.clear(); }
    // Whether events() keeps what is asked (on by default, for tests). A host
    // that runs for hours turns it off: a screen with a volume slider may set
    // the volume every frame. The sink and the output still hear everything.
    void setKeep(bool keep) {
        _keep = keep;
        if (!keep) std::vector<Event>().swap(_events);
    }
    bool keeps() const { return _keep; }
    void setSink(std::function<void(const Event&)> sink) { _sink = std::move(sink); }
    // Where recorded events are also played; null (the default) plays nothing.
    // Not owned; kept across reset.
    void setOutput(SoundOutput* output) { _output = output; }
    // The time source the recorder stamps events with.
    void setClock(std::function<double()> clock) { _clock = std::move(clock); }

private:
    void record(const std::string& what, const std::string& file, float value);
    std::string _music;
    bool _playing = false;
    bool _paused = false;
    bool _loop = false;
    float _musicVolume = 1.f;
    float _effectsVolume = 1.f;
    unsigned _nextEffect = 1;
    std::vector<Event> _events;
    bool _keep = true;
    std::function<void(const Event&)> _sink;
    std::function<double()> _clock;
    SoundOutput* _output = nullptr;
};

}  // namespace stage
