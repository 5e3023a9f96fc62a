// Builds every scene, replaces the running one with a fade, and keeps the
// root layer of the scene built last: the way the rest of the game reaches
// the running screen. Physics contacts enter the game here too.
#pragma once

#include "stage/Base.h"
#include "stage/RefPtr.h"

namespace stage {
class Scene;
class PhysicsContact;
}
namespace Kest {
class Scene;
}
class GameScene;

class SceneManager : public stage::Ref {
public:
    enum SceneType : int { TITLE = 0, GAME = 1, CLEAR = 2 };

    static SceneManager* getInstance();

    // Builds a scene of the type, on a physics world, without running it.
    stage::Scene* scene(SceneType type);
    // Builds and replaces the running scene through white (2 s unless given).
    void sceneWithFade(SceneType type);
    void sceneWithFade(SceneType type, float duration);
    SceneType getSceneType() const { return sceneType; }
    void setGravity(const stage::Vec2& gravity, float speed);

    // Root layer of the last scene built; null until the first build. Not
    // owned: the scene owns it. During a root layer's own set-up it still
    // names the previous one.
    Kest::Scene* currentLayer = nullptr;
    // currentLayer when it is the game scene, else null.
    GameScene* getGameScene() const;

    // Forgets the built scene (tests and the player, after an engine reset).
    void resetForTests();

private:
    SceneManager() = default;
    bool onContactBegin(stage::PhysicsContact& contact);

    stage::RefPtr<stage::Scene> physicsScene;  // the last scene built
    SceneType sceneType = TITLE;
};
