/*
 * Carries a mini-game from its title to its win and hosts it inside the room's view. The start
 * button fades the title and brings in the tutorial, taps on black turn the pages, and the last
 * page leads through finishTutorial to the game's own startFirstRound. coverAndSetup then serves
 * the game for opening a round and showClear for ending it, the latter reaching win by way of
 * close. Widgets are looked up once in initGame and may be null, so later steps test them before
 * use. The host passes touches and contacts on to the game it created.
 */
#include "MiniGame/GameLayer.h"

#include "Common/Common.h"
#include "Constants/ObjectConstants.h"
#include "Manager/GameManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "MiniGame/FirstGameLayer.h"
#include "MiniGame/SecondGameLayer.h"
#include "Model/Condition.h"
#include "Scene/GameScene.h"
#include "stage/Action.h"
#include "stage/Layout.h"
#include "stage/Widgets.h"
#include "ObjectLayer/RoomState.h"

namespace Name = ObjectConstants::ObjectName;

namespace {
constexpr int TUTORIAL_PAGES = 3;
}

// ------------------------------------------------------------- MiniGameLayer

bool MiniGameLayer::onContactBegin(stage::PhysicsContact&) { return true; }

bool MiniGameLayer::initGame(const std::string& layoutName) {
    if (!BaseLayer::initWithColor(stage::Color4B(255, 255, 255, 255))) return false;
    // The game fits the view, so the bar and BACK stay in reach.
    setContentSize(stage::Size(640, 736));
    layout = stage::LayoutLoader::load(layoutName);
    // An empty node stands in for a layout that failed to load, so the calls below have an object
    // to work on and the lookups simply find nothing.
    if (!layout) layout = stage::Node::create();
    addChild(layout);
    layout->setOpacity(0);
    layout->runAction(stage::FadeIn::create(0.2f));
    SceneManager::getInstance()->setGravity(stage::Vec2(0, 0), 1.0f);
    hard = RoomState::done(ProgressManager::CLEAR);
    title = child(Name::TITLE);
    clear = child(Name::CLEAR);
    black = child(Name::BLACK);
    frame = child(Name::FRAME);
    // Only children that are widgets are kept, so the list can hold fewer than two; code that
    // scrolls them has to check its size.
    for (int tag = 0; tag < 2; ++tag)
        if (auto* background = dynamic_cast<stage::Widget*>(layout->getChildByTag(tag)))
            backgrounds.push_back(background);
    // Pages are named with the numbers 1 to 3 but stored from index 0. A missing page closes the
    // gap, so tutorialPage counts pages found, not the numbers in their names.
    for (int i = 1; i <= TUTORIAL_PAGES; ++i)
        if (auto* page = child(Name::TUTORIAL_ + Kest::Common::to_string(i))) tutorials.push_back(page);
    return true;
}

stage::Widget* MiniGameLayer::child(const std::string& name) const {
    // The cast gives null both for a missing child and for one that is not a widget.
    return layout ? dynamic_cast<stage::Widget*>(layout->getChildByName(name)) : nullptr;
}

void MiniGameLayer::setupButtons() {
    auto* start = title ? dynamic_cast<stage::Widget*>(title->getChildByName(Name::START)) : nullptr;
    if (start)
        setWidgetEvent(start, [this, start] {
            start->setTouchEnabled(false);
            if (tutorialPage != 0) return;
            // Two seconds cover the 1 s delay and 1 s fade below, so taps return when the first
            // page is fully in.
            GameManager::getInstance()->beginIgnoringInteractionEvents(2.0f);
            SoundManager::getInstance()->soundEffect(SoundManager::fileName::GAME_PUSH, 0.7f);
            if (title) title->runAction(stage::FadeOut::create(1.0f));
            std::vector<stage::Widget*> shown{frame};
            if (!tutorials.empty()) shown.push_back(tutorials.front());
            for (auto* widget : shown)
                if (widget)
                    widget->runAction(
                        stage::Sequence::create(stage::Delay::create(1.0f), stage::FadeTo::create(1.0f, 255)));
            // Turns on black's touch. While the first page is still below full opacity, the call
            // does nothing more.
            tutorial();
        });
    if (black) setWidgetEvent(black, [this] { tutorial(); });
}

void MiniGameLayer::tutorial() {
    if (black) black->setTouchEnabled(true);
    const int count = static_cast<int>(tutorials.size());
    // A page still fading is not at 255, so quick taps cannot skip one. Once the last page is
    // turned, tutorialPage equals count and further calls end here too.
    if (tutorialPage >= count || tutorials[tutorialPage]->getOpacity() != 255) return;
    tutorials[tutorialPage]->runAction(stage::FadeOut::create(1.0f));
    ++tutorialPage;
    if (tutorialPage >= count) {
        finishTutorial();
        return;
    }
    // The next page is full after 1.5 s, and only then does another tap count.
    tutorials[tutorialPage]->runAction(stage::Sequence::create(stage::Delay::create(0.5f), stage::FadeIn::create(1.0f)));
}

void MiniGameLayer::finishTutorial() {
    runAction(stage::FadeOut::create(0.5f));
    if (frame) frame->runAction(stage::FadeOut::create(1.0f));
    startFirstRound();
}

void MiniGameLayer::coverAndSetup() {
    // The cover is fully black from 1.0 s to 1.5 s, so running setup at 1.2 s hides the change of
    // scene. It is scheduled before the test for black because the round must start without a
    // cover too.
    runAction(stage::Sequence::create(stage::Delay::create(1.2f), stage::Call::create([this] { setup(); })));
    if (!black) return;
    black->setTouchEnabled(false);
    black->setLocalZOrder(100);
    black->runAction(stage::Sequence::create(stage::FadeIn::create(1.0f), stage::Delay::create(0.5f),
                                             stage::FadeOut::create(1.0f)));
}

void MiniGameLayer::showClear() {
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::CLAP, 1.0f, 4.0f);
    auto finish = stage::Call::create([this] { close(); });
    if (!clear) {
        // Without a picture the wait is still 10 s, the same as 4 + 2 + 4 in the sequence below.
        runAction(stage::Sequence::create(stage::Delay::create(10.0f), finish));
        return;
    }
    clear->runAction(stage::Sequence::create(stage::Delay::create(4.0f), stage::FadeIn::create(2.0f),
                                             stage::Delay::create(4.0f), finish));
}

void MiniGameLayer::win(ProgressManager::ConditionType condition) {
    auto* progress = ProgressManager::getInstance();
    // A second win only needs to cover the host's close.
    GameManager::getInstance()->createTouchBlockLayer(progress->getCondition(condition)->isComplate() ? 0.2f : 1.0f);
    // Completed only after the block time above has been chosen, because that choice depends on
    // whether the condition was already complete.
    progress->complateCondition(condition);
    if (auto* scene = SceneManager::getInstance()->getGameScene()) scene->removeObjectLayer();
}

// ----------------------------------------------------------------- GameLayer

const std::string GameLayer::LAYER_NAME = "GameLayer.csb";

GameLayer* GameLayer::createWithItemType(ItemManager::ItemType type) { return stage::makeObject<GameLayer>(type); }

GameLayer::GameLayer() {
    // Music changes on construction, before init has picked a game; close is the counterpart that
    // brings back BGM_GAME.
    SoundManager::getInstance()->changeBackGroundMusic(SoundManager::fileName::BGM_MAGURO,
                                                       SoundManager::BMG_MINI_GAME_VOLUME);
}

bool GameLayer::init(ItemManager::ItemType type) {
    if (!initWithLayout(LAYER_NAME)) return false;
    if (type == ItemManager::COIN2)
        game = SecondGameLayer::create();
    else
        game = FirstGameLayer::create();
    show();
    if (game) addChild(game);
    return true;
}

void GameLayer::loadLayer() {}

void GameLayer::close(std::function<void()> fn) {
    ObjectLayer::close(fn);
    // Runs alongside the base class's closing; the 0.2 s fade and shrink go together, not one
    // after the other.
    if (game)
        game->runAction(stage::Spawn::create(stage::FadeOut::create(0.2f), stage::ScaleTo::create(0.2f, 0.0f)));
    SoundManager::getInstance()->changeBackGroundMusic(SoundManager::fileName::BGM_GAME,
                                                       SoundManager::BMG_GAME_VOLUME);
}

void GameLayer::touch(const stage::Vec2& location) {
    if (game) game->touch(location);
}
void GameLayer::touchMoved(const stage::Vec2& location) {
    if (game) game->touchMoved(location);
}
void GameLayer::touchEnded(const stage::Vec2& location) {
    if (game) game->touchEnded(location);
}

bool GameLayer::onContactBegin(stage::PhysicsContact& contact) { return game ? game->onContactBegin(contact) : true; }
