#include "Scene/ClearScene.h"

ClearScene* ClearScene::create() { return stage::makeObject<ClearScene>(); }

bool ClearScene::init() { return Kest::Scene::init(); }
