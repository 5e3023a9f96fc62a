// Plays the recorder's music and effects through SDL2_mixer, when the
// package holds the files.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "stage/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace stage::sdl {

class SdlSound : public SoundOutput {
public:
    // Null when no audio device can be opened.
    static std::unique_ptr<SdlSound> open();
    ~SdlSound() override;
    void hear(const std::string& what, const std::string& file, float value) override;
    // Effects read so far that the package holds, and channels sounding now.
    size_t effectsLoaded() const;
    int playing() const;

private:
    SdlSound() = default;
    Mix_Chunk* effect(const std::string& file);
    void unreadable(const std::string& file);
    Mix_Music* _music = nullptr;
    std::string _musicFile;
    float _musicVolume = 1.f;
    std::map<std::string, Mix_Chunk*> _effects;
    std::set<std::string> _unreadable;
};

}  // namespace stage::sdl
