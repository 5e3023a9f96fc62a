/*
 * Builds a physics scene around one root layer of the wanted type, remembers both, and passes that
 * scene's contacts to the mini-game on top. sceneWithFade goes through scene(), so currentLayer
 * names the new root as soon as the build ends, before the fade is even asked for. Code that
 * reaches the screen through currentLayer gets the new layer from then on.
 */
#include "Manager/SceneManager.h"

#include "Common/KestScene.h"
#include "MiniGame/GameLayer.h"
#include "Scene/ClearScene.h"
#include "Scene/GameScene.h"
#include "Scene/TitleScene.h"
#include "stage/Engine.h"
#include "stage/Event.h"
#include "stage/Log.h"
#include "stage/Node.h"
#include "stage/Physics.h"

SceneManager* SceneManager::getInstance() {
    static SceneManager* instance = new SceneManager();
    return instance;
}

stage::Scene* SceneManager::scene(SceneType type) {
    auto* built = stage::Scene::createWithPhysics();
    physicsScene.reset(built);

    // The root layer's whole set-up runs here, while currentLayer still
    // names the running scene's root.
    Kest::Scene* root = nullptr;
    switch (type) {
        case TITLE: root = TitleScene::create(); break;
        case GAME: root = GameScene::create(); break;
        case CLEAR: root = ClearScene::create(); break;
        default: stage::softAssert(false, "error::未定義のシーンです。"); break;
    }
    // A type without a case, or a root whose creation failed, leaves the scene without a root
    // layer and currentLayer null.
    if (root) built->addChild(root);

    sceneType = type;
    currentLayer = root;

    auto* listener = stage::ContactListener::create();
    listener->onContactBegin = [this](stage::PhysicsContact& contact) { return onContactBegin(contact); };
    stage::Engine::get().getEventDispatcher().addContactListener(listener, built);
    return built;
}

void SceneManager::sceneWithFade(SceneType type) { sceneWithFade(type, 2.0f); }

void SceneManager::sceneWithFade(SceneType type, float duration) {
    auto* next = scene(type);
    stage::Engine::get().replaceSceneWithFade(next, duration, stage::Color3B(255, 255, 255));
}

GameScene* SceneManager::getGameScene() const { return dynamic_cast<GameScene*>(currentLayer); }

void SceneManager::setGravity(const stage::Vec2& gravity, float speed) {
    // There is nothing to set before the first build or after resetForTests.
    if (!physicsScene || !physicsScene->getPhysicsWorld()) return;
    physicsScene->getPhysicsWorld()->setGravity(gravity);
    physicsScene->getPhysicsWorld()->setSpeed(speed);
}

bool SceneManager::onContactBegin(stage::PhysicsContact& contact) {
    // Only a running mini-game takes contacts, through its host view on top.
    if (auto* game = getGameScene()) {
        const auto views = game->getObjectLayers();
        // The last view is the top one; when it is not a GameLayer, the contact is passed to
        // nobody.
        if (auto* host = dynamic_cast<GameLayer*>(views.back())) host->onContactBegin(contact);
    }
    // Whatever happened, the bodies collide.
    return true;
}

void SceneManager::resetForTests() {
    physicsScene.reset();
    currentLayer = nullptr;
    sceneType = TITLE;
}
