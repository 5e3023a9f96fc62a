/*
 * Keeps the state of one music track and two volumes, and passes each request on as an event
 * instead of making sound itself. Playback and volume calls update the state first, then go
 * through record, which offers the event to the kept list, the sink and the output in that order.
 */
#include "stage/Audio.h"

#include <cmath>

namespace stage {

namespace {

float clampVolume(float volume) {
    if (!(volume > 0.f)) return 0.f;  // also NaN
    return volume > 1.f ? 1.f : volume;
}

}  // namespace

Audio& Audio::get() {
    static Audio instance;
    return instance;
}

void Audio::reset() {
    _music.clear();
    _playing = false;
    _paused = false;
    _loop = false;
    _musicVolume = 1.f;
    _effectsVolume = 1.f;
    // Effect ids start at 1 again, while the clock, sink and output stay set.
    _nextEffect = 1;
    _events.clear();
}

void Audio::record(const std::string& what, const std::string& file, float value) {
    const Event event{_clock ? _clock() : 0.0, what, file, value};
    if (_keep) _events.push_back(event);
    if (_sink) _sink(event);
    if (_output) _output->hear(what, file, value);
}

void Audio::preloadMusic(const std::string& file) { record("preload", file, 0.f); }

void Audio::playMusic(const std::string& file, bool loop) {
    _music = file;
    _loop = loop;
    _playing = true;
    _paused = false;
    record("playMusic", file, loop ? 1.f : 0.f);
}

void Audio::stopMusic() {
    _playing = false;
    _paused = false;
    record("stopMusic", _music, 0.f);
}

void Audio::pauseMusic() {
    // Nothing to pause when no music plays, yet the request is still recorded.
    if (_playing) _paused = true;
    record("pauseMusic", _music, 0.f);
}

void Audio::resumeMusic() {
    if (_playing) _paused = false;
    record("resumeMusic", _music, 0.f);
}

void Audio::setMusicVolume(float volume) {
    _musicVolume = clampVolume(volume);
    record("musicVolume", "", _musicVolume);
}

unsigned Audio::playEffect(const std::string& file, bool, float, float, float gain) {
    const unsigned id = _nextEffect++;
    // Records the effective gain: an effects volume of 0.5 and a gain of 3 give 0.5 * 1 = 0.5.
    record("playEffect", file, _effectsVolume * clampVolume(gain));
    return id;
}

void Audio::setEffectsVolume(float volume) {
    _effectsVolume = clampVolume(volume);
    record("effectsVolume", "", _effectsVolume);
}

}  // namespace stage
