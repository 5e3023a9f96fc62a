#include "Manager/MemoManager.h"

#include "Common/KestScene.h"
#include "Manager/SceneManager.h"
#include "Scene/MemoLayer.h"

MemoManager* MemoManager::getInstance() {
    static MemoManager* instance = [] {
        auto* manager = new MemoManager();
        manager->initWithColor(stage::Color4B(0, 0, 0, 0));
        // Keeps itself for the life of the process; never placed in a scene.
        manager->retain();
        return manager;
    }();
    return instance;
}

void MemoManager::show() {
    auto* root = SceneManager::getInstance()->currentLayer;
    // Found again every time: a pad that left with its scene is never reused.
    _memoLayer = root ? dynamic_cast<MemoLayer*>(root->getChildByName("MemoLayer")) : nullptr;
    if (!enabled) return;
    if (_memoLayer) {
        _memoLayer->show();
        return;
    }
    if (!root) return;
    _memoLayer = MemoLayer::create();
    if (_memoLayer) root->addChild(_memoLayer, 200);
}
