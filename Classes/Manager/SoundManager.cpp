/*
 * Plays one music track at a time and single effects, setting the volume from the caller's factor
 * and the player's setting just before playing. Fades, track changes and delayed effects are
 * queued through later() on the current root layer, so they depend on that layer staying alive.
 * play() refuses to replace a running track, which is why a change of music has to fade and stop
 * the old one first.
 */
#include "Manager/SoundManager.h"

#include <algorithm>

#include "Common/KestScene.h"
#include "Manager/DataManager.h"
#include "Manager/SceneManager.h"
#include "stage/Action.h"
#include "stage/Audio.h"
#include "stage/Log.h"

// These strings are built during this file's static initialisation, so a static object in another
// file cannot count on them being ready. The code here reads them at run time, inside functions.
const std::string SoundManager::fileName::BGM_TITLE = "bgm_title.mp3";
const std::string SoundManager::fileName::BGM_GAME = "bgm_game.mp3";
const std::string SoundManager::fileName::BGM_MAGURO = "bgm_maguro.mp3";
const std::string SoundManager::fileName::BGM_STAGE_CLEAR = "stageclear.mp3";
const std::string SoundManager::fileName::BELL = "bell.mp3";
const std::string SoundManager::fileName::BREAK_GLASS = "glass-break4.mp3";
const std::string SoundManager::fileName::BTN_CUTE = "blink1.mp3";
const std::string SoundManager::fileName::CLAP = "clap.m4a";
const std::string SoundManager::fileName::CLOCK_BELL = "clock_bell.mp3";
const std::string SoundManager::fileName::CLOSE_BOOK = "bookclose.mp3";
const std::string SoundManager::fileName::COLLISION = "collision.mp3";
const std::string SoundManager::fileName::CORRECT = "correct.mp3";
const std::string SoundManager::fileName::CUSHION = "cushion.mp3";
const std::string SoundManager::fileName::DHUKUSHI = "dhukushi.mp3";
const std::string SoundManager::fileName::DOOR_CLOSE_LIGHT = "door_close_light.m4a";
const std::string SoundManager::fileName::DOOR_OPEN = "door_open.mp3";
const std::string SoundManager::fileName::DOOR_OPEN_LIGHT = "door_open_light.mp3";
const std::string SoundManager::fileName::DOOR_OPEN_OLD = "door_open_old.mp3";
const std::string SoundManager::fileName::DRAWER_OPEN = "drawer-open1.m4a";
const std::string SoundManager::fileName::FALL = "stone-rolls1.mp3";
const std::string SoundManager::fileName::GAME_PUSH = "decision3.mp3";
const std::string SoundManager::fileName::GHOST = "ghost.mp3";
const std::string SoundManager::fileName::GREATE = "greate.mp3";
const std::string SoundManager::fileName::HAMMER = "hammer.m4a";
const std::string SoundManager::fileName::INCORRECT = "incorrect.mp3";
const std::string SoundManager::fileName::INSERT_COIN = "insert_coin.mp3";
const std::string SoundManager::fileName::ITEM_GET = "itemGet.mp3";
const std::string SoundManager::fileName::ITEM_GET2 = "itemGet2.mp3";
const std::string SoundManager::fileName::JUMP = "jump.mp3";
const std::string SoundManager::fileName::KEY_FALL = "key_fall.mp3";
const std::string SoundManager::fileName::KNOCK = "knock.m4a";
const std::string SoundManager::fileName::NO_BTN = "no.mp3";
const std::string SoundManager::fileName::PAPER = "paper-take2.mp3";
const std::string SoundManager::fileName::POWER_DOWN = "powerdown07.mp3";
const std::string SoundManager::fileName::SCWREW = "screw.m4a";
const std::string SoundManager::fileName::SWITCHNG = "switching.mp3";
const std::string SoundManager::fileName::TITLE_BTN = "title_btn.mp3";
const std::string SoundManager::fileName::TRASH = "paper-round1.mp3";
const std::string SoundManager::fileName::VANITY_BTN = "vanity_btn.mp3";
const std::string SoundManager::fileName::WATER_DROP = "water-drop3.mp3";
const std::string SoundManager::fileName::YES_BTN = "yes.mp3";

namespace {

// Runs `fn` after `delay` seconds as an action of the running root layer,
// so it lasts through a scene fade and goes with that layer.
void later(float delay, const std::function<void()>& fn) {
    auto* root = SceneManager::getInstance()->currentLayer;
    // Without a root layer the request is dropped, so a fade or delayed effect asked for then does
    // not happen.
    if (!root) return;
    root->runAction(stage::Sequence::create(stage::Delay::create(delay), stage::Call::create(fn)));
}

}  // namespace

SoundManager* SoundManager::getInstance() {
    static SoundManager* instance = [] {
        auto* manager = new SoundManager();
        auto& audio = stage::Audio::get();
        audio.preloadMusic(fileName::BGM_STAGE_CLEAR);
        audio.preloadMusic(fileName::BGM_GAME);
        audio.preloadMusic(fileName::BGM_TITLE);
        return manager;
    }();
    return instance;
}

void SoundManager::play(const std::string& file, float factor) {
    // Kept before the early return below, so getDefaultBgmVolume gives the newest factor even when
    // no track is started.
    _musicFactor = factor;
    auto& audio = stage::Audio::get();
    if (audio.isMusicPlaying()) return;
    // A factor of 0.15 with the player's volume at 50 gives 0.075.
    audio.setMusicVolume(factor * (DataManager::getInstance()->getBgmVolume() / 100.0f));
    audio.preloadMusic(file);
    audio.playMusic(file, file != fileName::BGM_STAGE_CLEAR);
}

void SoundManager::stopMusic() { stopMusic(1.0f); }

void SoundManager::stopMusic(float seconds) {
    // A tenth of the volume at the time of the call. From 0.15 over one second, 0.015 is taken off
    // at 0, 0.1, 0.2 and so on up to 0.9 seconds.
    const float step = stage::Audio::get().getMusicVolume() * 0.1f;
    for (int i = 0; i < 10; ++i) {
        later(seconds * 0.1f * i, [step, i] {
            auto& audio = stage::Audio::get();
            // Overlapping fades would go below silence otherwise.
            const float volume = std::clamp(audio.getMusicVolume() - step, 0.0f, 1.0f);
            audio.setMusicVolume(volume);
            stage::log("%f", volume);
            // Stops by count and not by volume, so a remainder left by rounding, or by a volume
            // raised meanwhile, does not keep the track alive.
            if (i == 9) audio.stopMusic();
        });
    }
}

void SoundManager::changeBackGroundMusic(const std::string& file, float factor) {
    stopMusic();
    _musicFactor = factor;
    // The last fade step falls at 0.9 seconds, so the old track has been stopped before this runs;
    // were it still playing, play() would return without starting the new one. The file name is
    // captured by value because the caller's string may be gone by then.
    later(1.0f, [file, factor] { SoundManager::getInstance()->play(file, factor); });
}

void SoundManager::resumptionMusci() { stage::Audio::get().resumeMusic(); }

void SoundManager::soundEffect(const std::string& file, float factor) {
    auto& audio = stage::Audio::get();
    // A player's volume of 50 and a factor of 0.8 give 0.4. The volume is set on the shared audio
    // object, so the next effect sets it again for itself.
    audio.setEffectsVolume(DataManager::getInstance()->getSeVolume() * factor / 100.0f);
    audio.playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::soundEffect(const std::string& file, float factor, float delay) {
    // The player's volume is read when the delay ends, so a change made in between counts.
    later(delay, [file, factor] { SoundManager::getInstance()->soundEffect(file, factor); });
}
