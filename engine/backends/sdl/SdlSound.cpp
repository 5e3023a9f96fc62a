/*
 * Turns named sound events into SDL_mixer calls. open() brings up SDL's audio subsystem and then
 * the mixer, hear() picks a call by the event's name and ignores names it does not list, and the
 * destructor stops playback before freeing what was loaded and closing both. Effects are loaded on
 * first use and kept by name, while one music track is held at a time.
 */
#include "sdl/SdlSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "stage/Files.h"
#include "stage/Log.h"

namespace stage::sdl {

namespace {
// Scales 0..1 to the mixer's 0..128, rounding to the nearest step: 0.3 gives int(38.9) = 38.
int mixVolume(float v) { return int(v * float(MIX_MAX_VOLUME) + 0.5f); }
}  // namespace

std::unique_ptr<SdlSound> SdlSound::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("sound: %s", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("sound: %s", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlSound>(new SdlSound());
}

SdlSound::~SdlSound() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_music) Mix_FreeMusic(_music);
    for (auto& [name, chunk] : _effects)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

size_t SdlSound::effectsLoaded() const {
    size_t n = 0;
    for (const auto& [name, chunk] : _effects) n += chunk != nullptr;
    return n;
}

int SdlSound::playing() const { return Mix_Playing(-1); }

Mix_Chunk* SdlSound::effect(const std::string& file) {
    auto it = _effects.find(file);
    if (it != _effects.end()) return it->second;
    const std::string path = Files::get().fullPathForFilename(file);
    Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!path.empty() && !chunk) unreadable(file);
    // A null is stored too, so a missing or unreadable effect is looked up once, not on every
    // play.
    return _effects[file] = chunk;
}

// A file the package holds but the mixer cannot read, said once by name (a
// missing one is simply silent, as a missing picture is a placeholder).
void SdlSound::unreadable(const std::string& file) {
    if (_unreadable.insert(file).second) log("sound unreadable: %s: %s", file.c_str(), Mix_GetError());
}

void SdlSound::hear(const std::string& what, const std::string& file, float value) {
    if (what == "playMusic") {
        // The same track again reuses the loaded music and starts it over. The name is kept even
        // when loading fails, so repeating the request does not search the files again.
        if (file != _musicFile) {
            if (_music) Mix_FreeMusic(_music);
            const std::string path = Files::get().fullPathForFilename(file);
            _music = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
            if (!path.empty() && !_music) unreadable(file);
            _musicFile = file;
        }
        if (_music) {
            Mix_VolumeMusic(mixVolume(_musicVolume));
            // The mixer takes -1 as endless and 1 as a single play.
            Mix_PlayMusic(_music, value > 0.5f ? -1 : 1);
        }
    } else if (what == "stopMusic") {
        Mix_HaltMusic();
    } else if (what == "pauseMusic") {
        Mix_PauseMusic();
    } else if (what == "resumeMusic") {
        Mix_ResumeMusic();
    } else if (what == "musicVolume") {
        // Kept so that the next playMusic starts at this volume.
        _musicVolume = value;
        Mix_VolumeMusic(mixVolume(value));
    } else if (what == "playEffect") {
        // The recorded value is already the volume it plays at.
        if (Mix_Chunk* chunk = effect(file)) {
            // Gives -1 when every channel is busy, and the effect is dropped. Passing that -1 on
            // to Mix_Volume would change all channels.
            const int channel = Mix_PlayChannel(-1, chunk, 0);
            if (channel >= 0) Mix_Volume(channel, mixVolume(value));
        }
    }
}

}  // namespace stage::sdl
