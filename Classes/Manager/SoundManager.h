// The one music track, with fades, and sound effects, both scaled by the
// player's volume settings. Delayed steps run as actions of the root layer
// that was running when they were asked for.
#pragma once

#include <string>

#include "stage/Base.h"

class SoundManager : public stage::Ref {
public:
    // "BMG" is misspelled (BGM), but callers know these names (BMG_GAME_VOLUME too); keep them.
    static constexpr float BMG_TITLE_VOLUME = 0.1f;
    static constexpr float BMG_GAME_VOLUME = 0.15f;
    static constexpr float BMG_MINI_GAME_VOLUME = 0.25f;
    static constexpr float BMG_CLEAR_VOLUME = 1.0f;

    struct fileName {
        // Music.
        static const std::string BGM_TITLE;
        static const std::string BGM_GAME;
        static const std::string BGM_MAGURO;
        static const std::string BGM_STAGE_CLEAR;
        // Effects.
        static const std::string BELL;
        static const std::string BREAK_GLASS;
        static const std::string BTN_CUTE;
        static const std::string CLAP;
        static const std::string CLOCK_BELL;
        static const std::string CLOSE_BOOK;
        static const std::string COLLISION;
        static const std::string CORRECT;
        static const std::string CUSHION;
        static const std::string DHUKUSHI;
        static const std::string DOOR_CLOSE_LIGHT;
        static const std::string DOOR_OPEN;
        static const std::string DOOR_OPEN_LIGHT;
        static const std::string DOOR_OPEN_OLD;
        static const std::string DRAWER_OPEN;
        static const std::string FALL;
        static const std::string GAME_PUSH;
        static const std::string GHOST;
        static const std::string GREATE;
        static const std::string HAMMER;
        static const std::string INCORRECT;
        static const std::string INSERT_COIN;
        static const std::string ITEM_GET;
        static const std::string ITEM_GET2;
        static const std::string JUMP;
        static const std::string KEY_FALL;
        static const std::string KNOCK;
        static const std::string NO_BTN;
        static const std::string PAPER;
        static const std::string POWER_DOWN;
        static const std::string SCWREW;
        static const std::string SWITCHNG;
        static const std::string TITLE_BTN;
        static const std::string TRASH;
        static const std::string VANITY_BTN;
        static const std::string WATER_DROP;
        static const std::string YES_BTN;
    };

    // Preloads the three main tracks on first use.
    static SoundManager* getInstance();

    // Starts the music unless music is already playing; the factor is kept either way.
    void play(const std::string& file, float factor);
    void stopMusic();
    // Lowers the volume in ten steps, seconds/10 apart, and stops at the tenth.
    void stopMusic(float seconds);
    void changeBackGroundMusic(const std::string& file, float factor);
    void resumptionMusci();
    void soundEffect(const std::string& file, float factor);
    void soundEffect(const std::string& file, float factor, float delay);
    float getDefaultBgmVolume() const { return _musicFactor; }

private:
    SoundManager() = default;
    float _musicFactor = 0.f;
};
