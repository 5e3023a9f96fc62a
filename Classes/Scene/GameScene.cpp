/*
 * Builds the playing scene and directs input to the room view on top. init gathers the layout's
 * parts, fills the header, pushes the hub as first view and only then wires the buttons and the
 * touch layer. Touches and the LEFT and RIGHT commands look up the last entry of `objectLayers`
 * when they happen, so pushing or erasing a view is enough to redirect them. Closing a view is
 * spread over time: it stays in the stack until its animation reports the end, and `closingLayer`
 * marks that span.
 */
#include "Scene/GameScene.h"

#include <initializer_list>

#include "Common/BaseLayer.h"
#include "Common/Interface.h"
#include "Constants/Constants.h"
#include "Manager/AdManager.h"
#include "Manager/CsvManager.h"
#include "Manager/GameManager.h"
#include "Manager/MemoManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SoundManager.h"
#include "Model/Condition.h"
#include "Native/NativeLauncher.h"
#include "ObjectLayer/HomeLayer.h"
#include "Scene/BonusListLayer.h"
#include "Scene/ItemListLayer.h"
#include "Scene/TutorialLayer.h"
#include "stage/Action.h"
#include "stage/Layout.h"
#include "stage/Widgets.h"

namespace Names = Constants::GameScene;

GameScene* GameScene::create() { return stage::makeObject<GameScene>(); }

// Counterpart of the enabling in openFirstPlay: the memo pad must not open by a swipe once this
// scene is gone.
GameScene::~GameScene() { MemoManager::getInstance()->enabled = false; }

bool GameScene::init() {
    if (!Kest::Scene::init()) return false;

    auto* root = stage::LayoutLoader::load(Names::NAME);
    if (!root) root = stage::Node::create();
    addChild(root);
    footer = root->getChildByName(Names::FOOTER);
    header = root->getChildByName(Names::HEADER);
    roomContainer = root->getChildByName(Names::LAYER);
    blocker = dynamic_cast<stage::Widget*>(root->getChildByTag(0));
    if (footer) {
        leftButton = dynamic_cast<stage::Button*>(footer->getChildByName(Names::LEFT));
        rightButton = dynamic_cast<stage::Button*>(footer->getChildByName(Names::RIGHT));
        backButton = dynamic_cast<stage::Button*>(footer->getChildByName(Names::BACK));
    }
    // A layout without them still gives a running scene, on empty stand-ins.
    for (stage::Node** part : {&header, &roomContainer}) {
        if (*part) continue;
        *part = stage::Node::create();
        root->addChild(*part);
    }

    itemListLayer = ItemListLayer::create();
    bonusListLayer = BonusListLayer::create();
    if (itemListLayer) header->addChild(itemListLayer);
    if (bonusListLayer) header->addChild(bonusListLayer);

    // While this scene is built the running root is still the previous
    // scene's, so the hub cannot register itself.
    if (auto* hub = getFirstRoom()) {
        addObjectLayer(hub);
        roomContainer->addChild(hub);
    }

    wireButtons();

    auto* touchLayer = Interface::create();
    touchLayer->setScene(this);
    touchLayer->setGlobalZOrder(255);
    addChild(touchLayer);

    // Actions of this layer: dropped if the scene is replaced first.
    runAction(stage::Sequence::create(stage::Delay::create(1.5f), stage::Call::create([] {
        NativeLauncher::showFooterBanner();
        NativeLauncher::showHeaderBanner();
    })));
    runAction(stage::Sequence::create(stage::Delay::create(2.0f), stage::Call::create([] {
        SoundManager::getInstance()->play(SoundManager::fileName::BGM_GAME, SoundManager::BMG_GAME_VOLUME);
    })));

    CsvManager::getInstance()->saveAll();
    // Comes after the hub and the touch layer are in place, as it decides between play with the
    // memo pad at once and the tutorial.
    openFirstPlay();
    return true;
}

void GameScene::openFirstPlay() {
    if (ProgressManager::getInstance()->getCondition(ProgressManager::TUTORIAL)->isComplate()) {
        MemoManager::getInstance()->enabled = true;
        return;
    }
    // The tutorial enables the memo pad when it ends.
    GameManager::getInstance()->createTouchBlockLayer(2.0f);
    // The tutorial comes in after 1 second, halfway through the 2-second touch block, so no room
    // can be tapped before it is there.
    runAction(stage::Sequence::create(stage::Delay::create(1.0f), stage::Call::create([this] {
        if (auto* tutorial = TutorialLayer::create()) addChild(tutorial);
    })));
}

void GameScene::wireButtons() {
    // `fn` is copied into the listener, since this helper and its arguments are gone by the time a
    // button is tapped. The command runs first and the switch sound follows, even when the command
    // had nothing to do.
    auto command = [this](stage::Widget* button, std::function<void()> fn) {
        setWidgetEvent(button, [fn] {
            fn();
            SoundManager::getInstance()->soundEffect(SoundManager::fileName::SWITCHNG, 0.5f);
        });
    };
    command(backButton, [this] { removeObjectLayer(); });
    command(leftButton, [this] {
        if (auto* top = objectLayers.back()) top->switchThePoint(ObjectLayer::LEFT);
    });
    command(rightButton, [this] {
        if (auto* top = objectLayers.back()) top->switchThePoint(ObjectLayer::RIGHT);
    });
}

void GameScene::setWidgetEvent(stage::Widget* button, const std::function<void()>& callback) {
    BaseLayer::setWidgetEvent(button, callback);
}

ObjectLayer* GameScene::getFirstRoom() { return HomeLayer::create(); }

// Only puts the view on the stack and sets the buttons; it does not add it to the node tree. For
// the hub, init does that itself.
void GameScene::addObjectLayer(ObjectLayer* view) {
    if (!view) return;
    objectLayers.pushBack(view);
    setBtnVisble(view);
}

void GameScene::removeObjectLayer() {
    if (objectLayers.size() < 2) return;
    ObjectLayer* top = objectLayers.back();
    if (top == closingLayer) return;
    // Set before close() is called, so a further tap on BACK during the animation ends at the test
    // above.
    closingLayer = top;
    AdManager::getInstance()->hideNativeMovie();
    // Runs when the view has finished closing: it leaves the tree, the mark is lifted, and it is
    // erased from the stack before the buttons are set, so that back() is the view now on top.
    top->close([this, top] {
        top->removeFromParent();
        if (closingLayer == top) closingLayer = nullptr;
        objectLayers.eraseObject(top);
        AdManager::getInstance()->showPanelView();
        setBtnVisble(objectLayers.back());
    });
    // The view below redraws now, while the top one is still fading out.
    objectLayers.at(objectLayers.size() - 2)->loadLayer();
}

void GameScene::setBtnVisble(ObjectLayer* view) {
    // Decided by the view's type and not by the depth of the stack. The cast turns null into null,
    // which therefore counts as no hub.
    const bool hub = dynamic_cast<HomeLayer*>(view) != nullptr;
    if (leftButton) leftButton->setVisible(hub);
    if (rightButton) rightButton->setVisible(hub);
    if (backButton) backButton->setVisible(!hub);
}

void GameScene::setTouchBlockEnabled(bool enabled) {
    if (backButton) backButton->setTouchEnabled(enabled);
    if (blocker) blocker->setTouchEnabled(!enabled);
}

void GameScene::touch(const stage::Vec2& location) {
    if (auto* top = objectLayers.back()) top->touch(location);
    touchStart = location;
}

// The top view gets the move first, then the swipe is measured from where the touch began. From x
// = 630 to 585 is 45 points, more than 40, and 630 lies beyond 600, so the pad is shown; a start
// at exactly 600 does not qualify. Further moves that still qualify call show() again.
void GameScene::touchMoved(const stage::Vec2& location) {
    if (auto* top = objectLayers.back()) top->touchMoved(location);
    // Only from the rightmost 40 points, and only leftwards.
    if (touchStart.x - location.x > 40 && touchStart.x > 600) MemoManager::getInstance()->show();
}

void GameScene::touchEnded(const stage::Vec2& location) {
    if (auto* top = objectLayers.back()) top->touchEnded(location);
    // With x back at 0 the swipe test cannot pass until the next touch has set a new start.
    touchStart = stage::Vec2(0, 0);
}
