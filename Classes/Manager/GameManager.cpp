/*
 * Holds back input by putting unseen layers on the current root layer, in two kinds. The
 * ignore-input blocker is remembered in _blocker, so begin and end work on one object, while
 * createTouchBlockLayer makes independent ones that their own timed action removes. The timers run
 * as actions on the root layer, so without a current layer nothing is blocked.
 */
#include "Manager/GameManager.h"

#include "Common/BaseLayer.h"
#include "Common/KestScene.h"
#include "Manager/SceneManager.h"
#include "Scene/GameScene.h"
#include "stage/Action.h"

bool GameManager::isTouch = false;

GameManager* GameManager::getInstance() {
    static GameManager* instance = new GameManager();
    return instance;
}

BaseLayer* GameManager::makeBlocker(uint8_t red, uint8_t green) {
    auto* root = SceneManager::getInstance()->currentLayer;
    if (!root) return nullptr;
    // The callers pass (0, 100) and (100, 0), but the opacity of 0 below keeps either colour from
    // showing.
    auto* blocker = BaseLayer::create(stage::Color4B(red, green, 0, 0));
    blocker->setOpacity(0);
    blocker->setContentSize(stage::Size(2000, 2000));
    blocker->setPositionX(-500);
    blocker->setGlobalZOrder(1000);
    root->addChild(blocker, 1000);
    return blocker;
}

bool GameManager::isIgnoringInteractionEvents() const {
    // The reference can outlast the scene, so a blocker without a parent does not count as
    // blocking.
    return _blocker != nullptr && _blocker->getParent() != nullptr;
}

void GameManager::beginIgnoringInteractionEvents() {
    auto* root = SceneManager::getInstance()->currentLayer;
    if (_blocker) {
        // root is tested as well because a detached blocker's parent and a missing root are both
        // null and would compare equal.
        if (_blocker->getParent() == root && root) return;
        // Left behind on a scene that is gone or going: the new scene must be
        // able to put up its own.
        _blocker.reset();
    }
    _blocker.reset(makeBlocker(0, 100));
}

void GameManager::beginIgnoringInteractionEvents(float seconds) {
    beginIgnoringInteractionEvents();
    auto* root = SceneManager::getInstance()->currentLayer;
    if (!root) return;
    // A later begin does not cancel this timer: after calls with 1 and 3 seconds made together,
    // the blocker goes after 1 second and the second end finds nothing.
    root->runAction(stage::Sequence::create(stage::Delay::create(seconds), stage::Call::create([] {
        GameManager::getInstance()->endIgnoringInteractionEvents();
    })));
}

void GameManager::endIgnoringInteractionEvents() {
    if (!_blocker) return;
    // The local reference keeps the layer alive through its own removal.
    const auto blocker = std::move(_blocker);
    blocker->removeFromParent();
}

void GameManager::createTouchBlockLayer(float seconds) {
    auto* root = SceneManager::getInstance()->currentLayer;
    BaseLayer* blocker = makeBlocker(100, 0);
    if (!blocker) return;
    // Holds the blocker until the removal has run (or the action is dropped
    // with its layer), so the callback never reaches a freed node.
    const stage::RefPtr<BaseLayer> held(blocker);
    root->runAction(stage::Sequence::create(stage::Delay::create(seconds),
                                            stage::Call::create([held] { held->removeFromParent(); })));
}

void GameManager::setGameSceneTouchEnabled(bool enabled) {
    auto* scene = SceneManager::getInstance()->getGameScene();
    if (scene) scene->setTouchBlockEnabled(enabled);
}

void GameManager::resetForTests() {
    _itemViewLayer = _menuLayer = _tutorial = _hintView = false;
    _blocker.reset();
    isTouch = false;
}
