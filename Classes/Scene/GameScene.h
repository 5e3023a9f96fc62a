// Root layer of the game scene.
#pragma once

#include "Common/KestScene.h"

namespace stage {
class PhysicsContact;
}

class GameScene : public Kest::Scene {
public:
    static GameScene* create();
    bool init() override;
    // Makes BACK touchable (true) or the blocker widget (false).
    void setTouchBlockEnabled(bool enabled);
    // A physics contact of the running scene, for the mini-game host.
    void handleContact(stage::PhysicsContact& contact);
};
