// Opens the memo pad when the player swipes for it, once it is enabled.
#pragma once

#include "Common/BaseLayer.h"

class MemoLayer;

class MemoManager : public BaseLayer {
public:
    static MemoManager* getInstance();

    // Finds the memo pad on the running root layer, or makes one, and shows
    // it; nothing while not enabled.
    void show();

    // Set by the game scene, the tutorial and the settings panel.
    bool enabled = false;

private:
    MemoManager() = default;
    MemoLayer* _memoLayer = nullptr;  // the one last found or made; not owned
};
