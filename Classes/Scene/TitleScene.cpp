#include "Scene/TitleScene.h"

TitleScene* TitleScene::create() { return stage::makeObject<TitleScene>(); }

bool TitleScene::init() { return Kest::Scene::init(); }
