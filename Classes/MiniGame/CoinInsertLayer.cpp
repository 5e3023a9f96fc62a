/*
 * Chains a tap on the slot to the closing of the view: the selected coin leaves the bar, its
 * picture fades in and out, and close() waits a second before leaving. Touches are ignored for the
 * whole chain, so a second tap cannot start it again.
 */
#include "MiniGame/CoinInsertLayer.h"

#include "Constants/ObjectConstants.h"
#include "Manager/GameManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Scene/GameScene.h"
#include "stage/Action.h"

const std::string CoinInsertLayer::LAYER_NAME = "CoinInsertLayer.csb";

CoinInsertLayer* CoinInsertLayer::create() { return stage::makeObject<CoinInsertLayer>(); }

bool CoinInsertLayer::init() {
    if (!initWithLayout(LAYER_NAME)) return false;
    setWidgetEvent(points.at(0), [this] {
        const auto selected = ItemManager::getInstance()->getCurrentItemType();
        if (selected == ItemManager::COIN1 || selected == ItemManager::COIN2) runAnimation(selected);
    });
    loadLayer();
    open(stage::Vec2(200, 450));
    return true;
}

void CoinInsertLayer::loadLayer() {}

void CoinInsertLayer::runAnimation(ItemManager::ItemType type) {
    // Both coin pictures hang on the first point and are told apart by tag, 1 or 2.
    auto* coin = points.at(0)->getChildByTag(type == ItemManager::COIN1 ? 1 : 2);
    ItemManager::getInstance()->removeItem(type);
    // Longer than the coin's way in and the closing delay together.
    GameManager::getInstance()->beginIgnoringInteractionEvents(2.7f);
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::INSERT_COIN, 0.8f, 1.4f);
    auto* done = stage::Call::create([this] { close(); });
    if (!coin) {
        // Without a picture the same 1.5 seconds pass, so the sound and the closing keep their
        // timing.
        runAction(stage::Sequence::create(stage::Delay::create(1.5f), done));
        return;
    }
    // Three half seconds, and the second in close(), make 2.5, inside the 2.7 of ignored touches.
    coin->runAction(stage::Sequence::create(stage::FadeIn::create(0.5f), stage::Delay::create(0.5f),
                                            stage::FadeOut::create(0.5f), done));
}

void CoinInsertLayer::close() {
    runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::Call::create([] {
        ObjectLayer::leaveTopView();
    })));
}
