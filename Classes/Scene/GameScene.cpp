#include "Scene/GameScene.h"

GameScene* GameScene::create() { return stage::makeObject<GameScene>(); }

bool GameScene::init() { return Kest::Scene::init(); }

void GameScene::setTouchBlockEnabled(bool) {}

void GameScene::handleContact(stage::PhysicsContact&) {}
