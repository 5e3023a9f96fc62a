// The player's two volume settings and the first-start flag, kept in the
// engine's key-value store.
#pragma once

#include "stage/Base.h"

class DataManager : public stage::Ref {
public:
    static constexpr const char* INITIAL_SETTING = "initialSetting";
    static constexpr const char* SE = "se";
    static constexpr const char* BGM = "bgm";

    // Makes the first-start setting on first use.
    static DataManager* getInstance();

    void initialSetting();
    bool isInitialSetting() const;
    int getSeVolume() const;
    int getBgmVolume() const;
    void saveSeVolume(int volume);
    void saveBgmVolume(int volume);

    // Forgets the singleton (tests and the player start a fresh process).
    static void resetForTests();

private:
    DataManager() = default;
};
