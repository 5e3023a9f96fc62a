// The game machine with its coin slot and prizes, the host view, and the two
// mini-games it runs: the falling game and the memory game. The sessions
// start on the game scene with the machine open on the hub.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Common/FrameLayer.h"
#include "Constants/MessageConstants.h"
#include "Constants/ObjectConstants.h"
#include "Manager/GameManager.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "MiniGame/CoinInsertLayer.h"
#include "MiniGame/FirstGameLayer.h"
#include "MiniGame/GameLayer.h"
#include "MiniGame/GameMachineLayer.h"
#include "MiniGame/SecondGameLayer.h"
#include "Scene/ItemListLayer.h"
#include "scene_fixture.h"
#include "stage/Action.h"
#include "stage/Engine.h"
#include "stage/Node.h"
#include "stage/Physics.h"
#include "stage/Widgets.h"

namespace {

using Items = ItemManager;
using Progress = ProgressManager;

// Plays the game machine from saved state to prize. A test first sets items and conditions, then
// opens the scene with the machine on the hub, and from there a host view on the machine holds one
// of the two games. Items and conditions decide what the machine shows and how hard a game is; a
// won game writes its condition back, takes its host away and leaves the machine to redraw. Most
// helpers find their nodes by path through the driver, so they depend on which layer is on top.
// Tables of cases cover the variants, and exact frame counts and waits pin the timing.
class MiniGameTest : public GameSceneFixture {
protected:
    // Opens nothing yet: the saved state has to be set before the scene is built, and each test
    // passes its own through openMachine().
    void SetUp() override {}

    // A fresh game on the saved state `before` sets, the machine open.
    void openMachine(const std::function<void()>& before = nullptr) {
        openGame(true, before);
        hub()->addChild(GameMachineLayer::create());
        driver.wait(0.3);
        // A fatal check in a helper leaves the helper only, not the test, so the calling test
        // still runs on after a failure here.
        ASSERT_NE(machine(), nullptr);
    }
    // Reads the layer at index 1, not the top one, so it still finds the machine while a host or
    // the coin slot lies over it.
    GameMachineLayer* machine() const { return dynamic_cast<GameMachineLayer*>(scene->getObjectLayers().at(1)); }
    GameLayer* host() const { return dynamic_cast<GameLayer*>(top()); }
    template <class T>
    T* game() const {
        // Null both when no host is on top and when the host runs the other game. The tests use
        // that to tell which game was started.
        return host() ? dynamic_cast<T*>(host()->getGame()) : nullptr;
    }
    // The host view for a game, opened on the machine as its display does.
    void openHost(Items::ItemType type) {
        // Skips the tap on the display, so tests of the games themselves don't depend on which
        // panel is lit.
        machine()->addChild(GameLayer::createWithItemType(type));
        driver.wait(0.3);
        ASSERT_NE(host(), nullptr);
    }
    // The machine after its coin went in (and the first clear, for the hard
    // variant), and the host of that coin's game on it.
    template <class T>
    T* openGameOf(Items::ItemType coin, bool hard) {
        // Nothing here can stop the test, since a fatal check needs a function returning void; the
        // result may therefore be null.
        openMachine([&] {
            // Held and already used, as the coin is once the slot has taken it.
            setItem(coin, true, true);
            // Completing CLEAR before the scene opens is what makes the game start in its hard
            // variant.
            if (hard) complete(Progress::CLEAR);
        });
        openHost(coin);
        return game<T>();
    }
    // A missing node fails the test with the driver's reason but does not stop it, and null comes
    // back. Callers that dereference the result have to check it first.
    stage::Node* child(const std::string& path) const {
        std::string why;
        auto* found = driver.find(path, &why);
        EXPECT_NE(found, nullptr) << why;
        return found;
    }
    // False for a hidden node and for a missing one, but the missing one has also been reported by
    // child().
    bool visible(const std::string& path) const {
        auto* n = child(path);
        return n && n->isVisible();
    }
    bool touchable(const std::string& path) const {
        auto* w = dynamic_cast<stage::Widget*>(child(path));
        return w && w->isTouchEnabled();
    }
    std::string labelText() const {
        auto* label = dynamic_cast<stage::Text*>(child("label"));
        // The question mark keeps a missing label apart from an empty one, which is a state the
        // machine really has.
        return label ? label->getString() : "?";
    }
    // Fails with the driver's reason if the node can't be tapped, then lets time pass for the tap
    // to take effect. Tests that measure time from the tap call tapPath() themselves to avoid this
    // wait.
    void tap(const std::string& path, double settle = 0.3) {
        ASSERT_EQ(driver.tapPath(path), "") << "tapping " << path;
        driver.wait(settle);
    }
    // Taps the bar's slot of the item, as the player selects it.
    void select(Items::ItemType type) {
        // Searches the item bar alone and asks for a button as well as the tag, because other
        // nodes use small tags too: the panels on the machine's front carry 1 and 2.
        auto* slot = PlayDriver::findBelow(scene->getItemListLayer(), [type](stage::Node* n) {
            return n->getTag() == type && dynamic_cast<stage::Button*>(n);
        });
        ASSERT_NE(slot, nullptr);
        ASSERT_EQ(driver.tapNode(slot), "");
        driver.wait(0.2);
    }
    // Fills the bar with the first `count` items of the list, which may be 0 to 6. None of them is
    // a coin or a prize, so they change nothing on the machine except the room left for a prize.
    void holdItems(int count) {
        const Items::ItemType held[] = {Items::CLOCK,     Items::CARROT,      Items::HAMMER,
                                        Items::SWORD_RED, Items::SWORD_BLUE, Items::SWORD_YELLOW};
        for (int i = 0; i < count; ++i) setItem(held[i], true, false);
    }
};

// ------------------------------------------------------------ the machine

struct MachineCase {
    // Becomes the end of the test's name, so it is letters and digits only.
    const char* name;
    // `used` items are held and spent, `got` items are held and not yet spent.
    std::vector<Items::ItemType> used, got;
    std::vector<Progress::ConditionType> done;
    // The panels are the lit fronts for the two coins and the prizes the two objects waiting to be
    // taken. `displayLive` is about taking touches, not about being seen; `cleared` means the
    // cassettes and icon stand in for the display.
    bool panel1, panel2, prize1, prize2, displayLive, cleared;
    // Stands for the coin slot as well: the label's text and the slot's touch go together in every
    // case.
    bool labelShown;
};

// Runs the redraw check once per saved state.
class MachineRedrawTest : public MiniGameTest, public ::testing::WithParamInterface<MachineCase> {};

// Sets a state before the scene opens and compares every part of the machine with the table, so
// the first drawing alone is under test.
TEST_P(MachineRedrawTest, ShowsTheStateOfItemsAndConditions) {
    const auto& c = GetParam();
    openMachine([&] {
        for (auto type : c.got) setItem(type, true, false);
        for (auto type : c.used) setItem(type, true, true);
        for (auto type : c.done) complete(type);
    });
    EXPECT_EQ(visible("1"), c.prize1);
    EXPECT_EQ(visible("2"), c.prize2);
    auto* front = child("front");
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->getChildByTag(1)->isVisible(), c.panel1);
    EXPECT_EQ(front->getChildByTag(2)->isVisible(), c.panel2);
    EXPECT_EQ(visible("icon"), c.cleared);
    EXPECT_EQ(visible("cassette1"), c.cleared);
    EXPECT_EQ(visible("cassette2"), c.cleared);
    EXPECT_EQ(visible("display"), !c.cleared);
    EXPECT_EQ(touchable("display"), c.displayLive);
    EXPECT_EQ(labelText(), c.labelShown ? MessageConstants::GameMachine::INSERT_COIN : "");
    EXPECT_EQ(touchable("coin"), c.labelShown);
}

// A coin lights its panel until its game is won. The win then puts out the panel and shows the
// prize, and the coin label stays away until that prize is taken. With both prizes taken there is
// nothing left to insert and the label stays empty. After CLEAR the display still takes touches
// but is hidden, so it can't be tapped.
INSTANTIATE_TEST_SUITE_P(
    States, MachineRedrawTest,
    ::testing::Values(
        MachineCase{"Fresh", {}, {}, {}, false, false, false, false, false, false, true},
        MachineCase{"Coin1In", {Items::COIN1}, {}, {}, true, false, false, false, true, false, true},
        MachineCase{"BothCoinsIn", {Items::COIN1, Items::COIN2}, {}, {}, true, true, false, false, true, false, true},
        MachineCase{"FallingWonPrizeWaits", {Items::COIN1}, {}, {Progress::FALLING_GAME},
                    false, false, true, false, false, false, false},
        MachineCase{"FallingWonPrizeTaken", {Items::COIN1}, {Items::DRIVER}, {Progress::FALLING_GAME},
                    false, false, false, false, false, false, true},
        MachineCase{"BothWonBothTaken", {Items::COIN1, Items::COIN2}, {Items::DRIVER, Items::BOTTLE},
                    {Progress::FALLING_GAME, Progress::MEMORY_GAME}, false, false, false, false, false, false, false},
        MachineCase{"ClearedNoCoin", {}, {}, {Progress::CLEAR}, false, false, false, false, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct DisplayCase {
    const char* name;
    std::vector<Items::ItemType> used;
    std::vector<Progress::ConditionType> done;
    // True when the falling game is expected, false for the memory game.
    bool falling;
};

// Runs the display check once per set of coins and wins.
class MachineDisplayTest : public MiniGameTest, public ::testing::WithParamInterface<DisplayCase> {};

// Taps the display and checks from both sides, one game present and the other absent, so a host
// without any game fails too.
TEST_P(MachineDisplayTest, StartsTheGameOfTheLitPanel) {
    const auto& c = GetParam();
    openMachine([&] {
        for (auto type : c.used) setItem(type, true, true);
        for (auto type : c.done) complete(type);
    });
    tap("display");
    ASSERT_NE(host(), nullptr);
    EXPECT_EQ(game<FirstGameLayer>() != nullptr, c.falling);
    EXPECT_EQ(game<SecondGameLayer>() != nullptr, !c.falling);
}

// With both coins in, the falling game goes first; once it is won the same display starts the
// memory game.
INSTANTIATE_TEST_SUITE_P(Panels, MachineDisplayTest,
                         ::testing::Values(DisplayCase{"Coin1", {Items::COIN1}, {}, true},
                                           DisplayCase{"BothCoinsPanel1First", {Items::COIN1, Items::COIN2}, {}, true},
                                           DisplayCase{"Coin2", {Items::COIN2}, {}, false},
                                           DisplayCase{"BothCoinsFallingWon",
                                                       {Items::COIN1, Items::COIN2},
                                                       {Progress::FALLING_GAME},
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiniGameTest, CassettesStartEitherGameAfterTheFirstClear) {
    openMachine([&] { complete(Progress::CLEAR); });
    // The driver gives a reason when a node can't be tapped and an empty string when it can, so a
    // non-empty answer means that the display is out of reach.
    EXPECT_NE(driver.whyNotTappable(child("display")), "");
    tap("cassette2");
    EXPECT_NE(game<SecondGameLayer>(), nullptr);
    // Goes back to the machine, since the second cassette lies under the host until it is gone.
    ASSERT_EQ(driver.tapPath("/footer/back"), "");
    driver.wait(0.5);
    EXPECT_EQ(top(), machine());
    tap("cassette1");
    EXPECT_NE(game<FirstGameLayer>(), nullptr);
}

// The used coin takes no room in the bar, but six held items fill it. The prize must then neither
// be handed over nor vanish, and has to stay touchable for a later try.
TEST_F(MiniGameTest, APrizeWithSixItemsHeldStaysAndShowsTheFullBarDialog) {
    openMachine([&] {
        setItem(Items::COIN1, true, true);
        complete(Progress::FALLING_GAME);
        holdItems(6);
    });
    tap("1");
    EXPECT_FALSE(ItemManager::getInstance()->getItem(Items::DRIVER)->isGet());
    EXPECT_TRUE(visible("1"));
    EXPECT_TRUE(touchable("1"));
    // The dialog is looked for among the scene's own children, not among the object layers.
    bool shown = false;
    for (auto* node : scene->getChildren())
        if (dynamic_cast<FrameLayer*>(node)) shown = true;
    EXPECT_TRUE(shown);
}

// Five held items leave one free place, so the prize goes in. Taking it makes the machine redraw,
// and that brings back the label and the coin slot for the second coin.
TEST_F(MiniGameTest, TakingAPrizeWithFiveHeldBringsTheCoinLabelBack) {
    openMachine([&] {
        setItem(Items::COIN1, true, true);
        complete(Progress::FALLING_GAME);
        holdItems(5);
    });
    EXPECT_EQ(labelText(), "");
    EXPECT_FALSE(touchable("coin"));
    tap("1", 0.5);
    EXPECT_TRUE(ItemManager::getInstance()->getItem(Items::DRIVER)->isGet());
    EXPECT_FALSE(visible("1"));
    EXPECT_EQ(labelText(), MessageConstants::GameMachine::INSERT_COIN);
    EXPECT_TRUE(touchable("coin"));
}

TEST_F(MiniGameTest, TheLabelBlinksThreeTimesAfterEveryRedraw) {
    openMachine();
    auto* label = child("label");
    // Lets the blinking from the opening finish, so that only the redraw below is counted.
    driver.wait(1.0);
    machine()->loadLayer();
    driver.wait(0.15);
    // Still fully opaque 0.15 s after the redraw, so counting starts before the first dip.
    EXPECT_EQ(label->getOpacity(), 255);
    // Each blink: out over 0.1 s, in over 0.1 s.
    int dips = 0;
    // Remembers whether the last frame was already low, so a blink that stays dark for several
    // frames counts once. A fade over six frames loses about 42 of 255 a frame, which leaves at
    // least one frame under 60 in each blink.
    bool low = false;
    // Sixty frames are one second, enough for three blinks of 0.2 s and for a fourth to show if
    // there were one.
    for (int frame = 0; frame < 60; ++frame) {
        driver.stepFrames(1);
        if (label->getOpacity() < 60 && !low) ++dips;
        low = label->getOpacity() < 60;
    }
    EXPECT_EQ(dips, 3);
    EXPECT_EQ(label->getOpacity(), 255);
}

// Tapping the slot with nothing selected must not spend the coin, even though the player holds it.
// With the coin selected it is spent within a frame, input is held, and the coin view closes by
// itself between 2.4 s and 2.6 s after the tap.
TEST_F(MiniGameTest, TheCoinSlotTakesTheSelectedCoinAndLightsItsPanel) {
    openMachine([&] { setItem(Items::COIN2, true, false); });
    tap("coin");
    ASSERT_NE(dynamic_cast<CoinInsertLayer*>(top()), nullptr);
    // Nothing selected: the slot takes nothing.
    tap("front");
    EXPECT_FALSE(ItemManager::getInstance()->getItem(Items::COIN2)->isUse());
    select(Items::COIN2);
    ASSERT_EQ(ItemManager::getInstance()->getCurrentItemType(), Items::COIN2);
    // Taken before the tap, so the wait below can subtract the time that the tap and the extra
    // frame used up.
    const double at = driver.now();
    ASSERT_EQ(driver.tapPath("front"), "");
    driver.stepFrames(1);
    EXPECT_TRUE(ItemManager::getInstance()->getItem(Items::COIN2)->isUse());
    EXPECT_TRUE(GameManager::getInstance()->isIgnoringInteractionEvents());
    driver.wait(2.4 - (driver.now() - at));
    EXPECT_NE(dynamic_cast<CoinInsertLayer*>(top()), nullptr);
    driver.wait(0.2);
    EXPECT_EQ(top(), machine());
    EXPECT_TRUE(child("front")->getChildByTag(2)->isVisible());
    // Exactly one, so the earlier tap without a coin made no sound either.
    EXPECT_EQ(soundsNamed(SoundManager::fileName::INSERT_COIN), 1);
}

// ------------------------------------------------------------- the win

struct WinCase {
    const char* name;
    Items::ItemType game;
    Progress::ConditionType condition;
    // True for a repeated win, which brings no prize and no long block.
    bool wonBefore;
};

// Runs the win check for each game, won for the first time and won again.
class MiniGameWinTest : public MiniGameTest, public ::testing::WithParamInterface<WinCase> {};

// Closes the game directly instead of playing it, so only what follows a win is tested: the
// condition, the host's removal, the blocker, the prize and the return of the game's music.
TEST_P(MiniGameWinTest, CompletesItsConditionPopsTheHostAndBlocksForItsTime) {
    const auto& c = GetParam();
    openMachine([&] {
        setItem(c.game, true, true);
        // A second win: the prize was taken after the first.
        if (c.wonBefore) {
            complete(c.condition);
            // Hands over the prize that belongs to the coin; without it the machine would still be
            // showing the first win's prize.
            setItem(c.game == Items::COIN1 ? Items::DRIVER : Items::BOTTLE, true, false);
        }
    });
    openHost(c.game);
    host()->getGame()->close();
    EXPECT_TRUE(isComplete(c.condition));
    driver.wait(0.3);
    EXPECT_EQ(top(), machine());
    // The 0.1 s blockers of the close are gone by now; only a first win's
    // 1 s blocker remains.
    EXPECT_EQ(blockersUp(), c.wonBefore ? 0 : 1);
    // Now 1.1 s after the close, just past the end of the 1 s blocker.
    driver.wait(0.8);
    EXPECT_EQ(blockersUp(), 0);
    const bool prize = !c.wonBefore;
    EXPECT_EQ(visible(c.game == Items::COIN1 ? "1" : "2"), prize);
    EXPECT_EQ(driver.sounds().back().file, SoundManager::fileName::BGM_GAME);
}

INSTANTIATE_TEST_SUITE_P(Games, MiniGameWinTest,
                         ::testing::Values(WinCase{"FallingFirst", Items::COIN1, Progress::FALLING_GAME, false},
                                           WinCase{"FallingAgain", Items::COIN1, Progress::FALLING_GAME, true},
                                           WinCase{"MemoryFirst", Items::COIN2, Progress::MEMORY_GAME, false},
                                           WinCase{"MemoryAgain", Items::COIN2, Progress::MEMORY_GAME, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------- the falling game

class FallingGameTest : public MiniGameTest {
protected:
    // The hard variant is reached through a completed CLEAR, not by a setting on the game.
    FirstGameLayer* openFalling(bool hard = false) { return openGameOf<FirstGameLayer>(Items::COIN1, hard); }
    stage::ImageView* me() const { return dynamic_cast<stage::ImageView*>(child("me")); }
    stage::Node* floor() const { return child("floor"); }
    stage::Node* cakes() const { return child("obj"); }
    // One frame with no cake left to catch.
    void frameWithoutCakes() {
        // The step comes first, so a cake spawned in it is removed before the next frame can bring
        // it into contact with Alice.
        driver.stepFrames(1);
        cakes()->removeAllChildren();
    }
    // A catchable cake right on Alice.
    void cakeOnAlice() {
        auto* cake = stage::ImageView::create();
        cake->setName(ObjectConstants::ObjectName::CAKE);
        cake->setContentSize(stage::Size(60, 60));
        // A radius of 30 fits the 60 by 60 box. The three masks below have to be those of a cake,
        // or the physics reports no contact with her.
        auto* body = stage::PhysicsBody::createCircle(30);
        body->setCategoryBitmask(FirstGameLayer::Category::CAKE);
        body->setCollisionBitmask(FirstGameLayer::Collision::CAKE);
        body->setContactTestBitmask(FirstGameLayer::Contact::CAKE);
        cake->setPhysicsBody(body);
        // Alice and the cakes live under different parents, so her position goes through world
        // space into the cakes' own. Copying it directly would be right only while both parents
        // share an origin.
        cake->setPosition(cakes()->convertToNodeSpace(me()->getParent()->convertToWorldSpace(me()->getPosition())));
        cakes()->addChild(cake);
    }
    // Starts a fall with `caught` cakes caught and runs it to the landing, no
    // other cake caught; returns the frames the floor took to rise.
    int land(FirstGameLayer* g, int caught = 1) {
        // Starts the fall. The score is set after it and before the landing frame, because a fall
        // that reaches that frame without a catch does not land.
        g->setup();
        g->setScore(caught);
        while (g->getFrameCount() < FirstGameLayer::LANDING_FRAME) frameWithoutCakes();
        int rising = 0;
        // The game stops its update once the floor has arrived, and that ends the loop. The limit
        // of 1000 frames keeps a floor that never arrives from hanging the test.
        while (g->isUpdateScheduled() && rising < 1000) {
            frameWithoutCakes();
            ++rising;
        }
        // Alice walks to her place; input is held for 2 s.
        driver.wait(2.1);
        return rising;
    }
};

struct VariantCase {
    const char* name;
    bool hard;
    // Speed is points a frame; shrink is the scale lost for each cake eaten.
    float speed, shrink;
    // Follows from the speed over a rise of 600 points: 600 / 7.5 = 80 frames, and 600 / 12.75 =
    // 47.06, rounded up to 48.
    int risingFrames;
};

// Runs the same fall at the easy and the hard pace.
class FallingVariantTest : public FallingGameTest, public ::testing::WithParamInterface<VariantCase> {};

// Stops one frame short of the landing to show that nothing has landed yet, then takes that one
// frame and counts how long the floor rises. Afterwards a single tap feeds the single cake caught,
// which takes the score to 0 and shrinks Alice by one step.
TEST_P(FallingVariantTest, ScrollsLandsAndShrinksAtItsOwnPace) {
    const auto& c = GetParam();
    auto* g = openFalling(c.hard);
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->getSpeed(), c.speed);
    g->setup();
    g->setScore(1);
    while (g->getFrameCount() < FirstGameLayer::LANDING_FRAME - 1) frameWithoutCakes();
    EXPECT_FALSE(floor()->isVisible());
    // A tap before the landing feeds nothing.
    driver.tap(320, 500);
    // During the fall the score is the number of cakes caught; after the landing each tap spends
    // one.
    EXPECT_EQ(g->getScore(), 1);
    frameWithoutCakes();
    EXPECT_TRUE(floor()->isVisible());
    // The landing frame puts the floor at -600, from where it starts to rise.
    EXPECT_FLOAT_EQ(floor()->getPositionY(), -600);
    int rising = 0;
    while (g->isUpdateScheduled() && rising < 1000) {
        frameWithoutCakes();
        ++rising;
    }
    EXPECT_EQ(rising, c.risingFrames);
    driver.wait(2.1);
    EXPECT_TRUE(child("message")->isVisible());
    const float before = me()->getScale();
    driver.tap(320, 500);
    EXPECT_EQ(g->getScore(), 0);
    // The last cake sends Alice running, with input held.
    EXPECT_TRUE(GameManager::getInstance()->isIgnoringInteractionEvents());
    driver.wait(1.2);
    EXPECT_NEAR(me()->getScale(), before - c.shrink, 1e-5);
    EXPECT_EQ(soundsNamed(SoundManager::fileName::BTN_CUTE), 1);
}

INSTANTIATE_TEST_SUITE_P(Variants, FallingVariantTest,
                         ::testing::Values(VariantCase{"Easy", false, 7.5f, 0.01f, 80},
                                           VariantCase{"Hard", true, 12.75f, 0.005f, 48}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same overlap is made twice, before and after setup(). Before it, the contact neither scores
// nor makes a sound.
TEST_F(FallingGameTest, ACatchCountsOnlyOnceTheFallHasStarted) {
    auto* g = openFalling();
    cakeOnAlice();
    driver.stepFrames(2);
    EXPECT_EQ(g->getScore(), 0);
    EXPECT_EQ(soundsNamed(SoundManager::fileName::ITEM_GET2), 0);
    g->setup();
    // Takes away the cake already lying on Alice, so the next contact comes from a fresh cake and
    // not from an old overlap.
    cakes()->removeAllChildren();
    cakeOnAlice();
    // The cake added last is the one just placed on Alice.
    auto* cake = cakes()->getChildren().back();
    driver.stepFrames(2);
    EXPECT_EQ(g->getScore(), 1);
    EXPECT_EQ(soundsNamed(SoundManager::fileName::ITEM_GET2), 1);
    // Caught once: the cake fades and reports no more contacts.
    EXPECT_EQ(cake->getPhysicsBody()->getCategoryBitmask(), 0u);
    EXPECT_LT(cake->getOpacity(), 255);
}

// A caught cake rises on, faded; Alice steering out of it and back in must
// not catch it a second time.
TEST_F(FallingGameTest, ACaughtCakeMetAgainCountsNoMore) {
    auto* g = openFalling();
    g->setup();
    cakes()->removeAllChildren();
    cakeOnAlice();
    auto* cake = cakes()->getChildren().back();
    // Ten points a second is slow enough to keep the cake beside Alice through the few frames of
    // steering, while it still moves as a caught cake does.
    cake->runAction(stage::MoveBy::create(3.f, stage::Vec2(0, 30)));
    driver.stepFrames(2);
    ASSERT_EQ(g->getScore(), 1);

    // Radii 50 and 30: 90 points apart they part, back at 320 they meet.
    auto apart = [&] { return std::abs(me()->getPositionX() - cake->getPositionX()); };
    // A full tilt moves Alice 30 points a frame, so three frames take her from 320 to 410, beyond
    // the 80 at which the circles touch. Three frames back return her to 320, and neither end
    // reaches the screen's limits.
    driver.tilt(1.0, 3 / 60.0);
    ASSERT_GT(apart(), 80);
    driver.tilt(-1.0, 3 / 60.0);
    ASSERT_LT(apart(), 10);
    driver.stepFrames(2);
    // A second contact did take place here, so a score of 2 would mean that the caught cake was
    // still live.
    EXPECT_EQ(g->getScore(), 1);
    EXPECT_EQ(soundsNamed(SoundManager::fileName::ITEM_GET2), 1);
}

TEST_F(FallingGameTest, AContactReachesNobodyWhileAViewCoversTheHost) {
    auto* g = openFalling();
    g->setup();
    cakes()->removeAllChildren();
    // The cake is placed before the probe covers the host, and met after.
    cakeOnAlice();
    // Covers the host, so it is no longer the top layer when the contact comes.
    openProbe();
    driver.stepFrames(2);
    EXPECT_EQ(g->getScore(), 0);
}

// With the score at 0 the landing frame passes without a floor and the fall goes on, but no
// further cakes appear.
TEST_F(FallingGameTest, AFallWithoutACatchNeverLandsAndStopsTheCakes) {
    auto* g = openFalling();
    g->setup();
    while (g->getFrameCount() < FirstGameLayer::LANDING_FRAME + 200) {
        frameWithoutCakes();
        if (g->getFrameCount() > FirstGameLayer::LANDING_FRAME) {
            // A step without the clearing that frameWithoutCakes() does, so a cake spawned now
            // would still be there to be counted.
            driver.stepFrames(1);
            EXPECT_EQ(cakes()->getChildrenCount(), 0u) << "frame " << g->getFrameCount();
        }
    }
    EXPECT_FALSE(floor()->isVisible());
    EXPECT_TRUE(g->isUpdateScheduled());
}

// No cake before the landing frame, one after: the floor was never shown,
// so it must not rise and Alice must not land on it.
TEST_F(FallingGameTest, AFirstCatchAfterTheLandingFrameNeverLands) {
    auto* g = openFalling();
    g->setup();
    while (g->getFrameCount() < FirstGameLayer::LANDING_FRAME + 10) frameWithoutCakes();
    cakeOnAlice();
    driver.stepFrames(1);
    ASSERT_EQ(g->getScore(), 1);
    // Far more than the 80 frames an easy floor needs to rise, so a rise begun late would show.
    for (int i = 0; i < 200; ++i) frameWithoutCakes();
    EXPECT_FALSE(floor()->isVisible());
    // Never moved to the -600 where a landing starts it.
    EXPECT_FLOAT_EQ(floor()->getPositionY(), -300);
    EXPECT_TRUE(g->isUpdateScheduled());
    EXPECT_EQ(me()->getPosition(), stage::Vec2(320, 540));
    driver.wait(2.1);
    driver.tap(320, 500);
    // The cake caught can't be fed either, because Alice has not landed.
    EXPECT_EQ(g->getScore(), 1);
}

struct DoorCase {
    const char* name;
    // The scale set just before the one remaining cake, which takes another 0.01 in the easy game.
    float scaleBeforeLastCake;
    bool wins;
};

// Runs the door once with Alice just small enough and once a step too large.
class FallingDoorTest : public FallingGameTest, public ::testing::WithParamInterface<DoorCase> {};

// One cake is fed at a chosen size, and the run to the door decides. At 0.4 she passes, the clear
// picture follows and the machine gets its win. Above that she bumps, and a new fall begins at the
// size she has reached, not at the size the layout gave her.
TEST_P(FallingDoorTest, AliceSmallEnoughPassesElseFallsAgainAtHerSize) {
    const auto& c = GetParam();
    auto* g = openFalling();
    land(g);
    // Replaces the size from the layout so that one cake is enough to reach the limit.
    me()->setScale(c.scaleBeforeLastCake);
    driver.tap(320, 500);
    // The cake, the 2 s wait and the 2 s run.
    driver.wait(4.2);
    if (c.wins) {
        // The run is over but the clear picture has not begun to show.
        EXPECT_EQ(child("clear")->getOpacity(), 0);
        driver.wait(10);
        EXPECT_TRUE(isComplete(Progress::FALLING_GAME));
        EXPECT_EQ(top(), machine());
        return;
    }
    EXPECT_EQ(soundsNamed(SoundManager::fileName::COLLISION), 1);
    driver.wait(4);
    EXPECT_FALSE(isComplete(Progress::FALLING_GAME));
    EXPECT_TRUE(g->isUpdateScheduled());
    // The count has started again, which sets a new fall apart from the old one carrying on.
    EXPECT_LT(g->getFrameCount(), 60);
    EXPECT_FALSE(floor()->isVisible());
    EXPECT_FALSE(GameManager::getInstance()->isIgnoringInteractionEvents());
    // 0.42 less one cake of 0.01: the failed try keeps what she has lost.
    EXPECT_NEAR(me()->getScale(), 0.41f, 1e-5);
}

// 0.41 - 0.01 = 0.40 passes, and 0.42 - 0.01 = 0.41 does not, so the limit itself still counts as
// small enough.
INSTANTIATE_TEST_SUITE_P(Scales, FallingDoorTest,
                         ::testing::Values(DoorCase{"ExactlyPointFour", 0.41f, true},
                                           DoorCase{"PointFourOne", 0.42f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// From the layout's 0.45 by real cakes: the sums of float steps land a
// hair above 0.4f, and must still pass the door.
struct ShrinkCase {
    const char* name;
    bool hard;
    // One entry for each fall, giving the cakes caught and fed in it.
    std::vector<int> cakesPerFall;  // every fall but the last fails
};

// Runs the whole way down to 0.4 in one fall or two, in both variants.
class FallingShrinkTest : public FallingGameTest, public ::testing::WithParamInterface<ShrinkCase> {};

// Uses no setScale(), so the rounding of repeated float steps is the real one. For {3, 2} the
// first fall ends at 0.45 - 0.03 = 0.42 and bumps, and the second at 0.42 - 0.02 = 0.40 and
// passes.
TEST_P(FallingShrinkTest, AliceFedDownToPointFourPassesTheDoor) {
    const auto& c = GetParam();
    auto* g = openFalling(c.hard);
    ASSERT_FLOAT_EQ(me()->getScale(), 0.45f);
    // Five steps of 0.01 or ten of 0.005 cover the 0.05 from 0.45 to 0.4.
    const double shrink = c.hard ? 0.005 : 0.01;
    int fed = 0;
    for (size_t fall = 0; fall < c.cakesPerFall.size(); ++fall) {
        SCOPED_TRACE(::testing::Message() << "fall " << fall + 1);
        land(g, c.cakesPerFall[fall]);
        // Feeds exactly as many cakes as land() set as the score; the last one sends Alice
        // running.
        for (int i = 0; i < c.cakesPerFall[fall]; ++i) {
            driver.tap(320, 500);
            driver.wait(0.1);
        }
        fed += c.cakesPerFall[fall];
        // The last cake, the 2 s wait and the 2 s run.
        driver.wait(4.2);
        EXPECT_NEAR(me()->getScale(), 0.45 - fed * shrink, 1e-5);
        if (fall + 1 < c.cakesPerFall.size()) {
            // The sound is counted over the whole test, so it rises by one with each failed fall.
            ASSERT_EQ(soundsNamed(SoundManager::fileName::COLLISION), static_cast<int>(fall + 1));
            // Time for the bump to play out and the next fall to begin, which hides the floor
            // again.
            driver.wait(4);
            ASSERT_FALSE(floor()->isVisible());
        }
    }
    driver.wait(10);
    EXPECT_TRUE(isComplete(Progress::FALLING_GAME));
    EXPECT_EQ(top(), machine());
}

INSTANTIATE_TEST_SUITE_P(Steps, FallingShrinkTest,
                         ::testing::Values(ShrinkCase{"EasyFiveCakes", false, {5}},
                                           ShrinkCase{"HardTenCakes", true, {10}},
                                           ShrinkCase{"EasyThreeThenTwo", false, {3, 2}},
                                           ShrinkCase{"HardFourThenSix", true, {4, 6}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TiltCase {
    const char* name;
    double tilt;
    int frames;
    // The movement is 30 points a frame times the tilt: 0.05 gives 1.5 and so 321.5, and 0.5 gives
    // 15 and so 335.
    float x, rotation;
};

// Runs one steady tilt for each row.
class FallingTiltTest : public FallingGameTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(FallingTiltTest, SteersAliceWithinTheScreen) {
    const auto& c = GetParam();
    openFalling();
    ASSERT_FLOAT_EQ(me()->getPositionX(), 320);
    // The driver takes seconds, so the frames are divided by the 60 in a second.
    driver.tilt(c.tilt, c.frames / 60.0);
    EXPECT_NEAR(me()->getPositionX(), c.x, 1e-3);
    EXPECT_FLOAT_EQ(me()->getRotation(), c.rotation);
}

// A tilt of 0.05 moves Alice without turning her, while 0.5 also leans her by 15 degrees to its
// side. Held for 60 frames, a full tilt would carry her 1800 points, so the last two rows show the
// stops at 600 and 40.
INSTANTIATE_TEST_SUITE_P(Readings, FallingTiltTest,
                         ::testing::Values(TiltCase{"SlightLeavesTheLean", 0.05, 1, 321.5f, 0},
                                           TiltCase{"RightLeans", 0.5, 1, 335, 15},
                                           TiltCase{"LeftLeans", -0.5, 1, 305, -15},
                                           TiltCase{"StopsAtTheRightEdge", 1.0, 60, 600, 15},
                                           TiltCase{"StopsAtTheLeftEdge", -1.0, 60, 40, -15}),
                         [](const auto& info) { return std::string(info.param.name); });

// -------------------------------------------------------- the memory game

class MemoryGameTest : public MiniGameTest {
protected:
    // The second coin selects the memory game; `hard` again comes from a completed CLEAR.
    SecondGameLayer* openMemory(bool hard = false) { return openGameOf<SecondGameLayer>(Items::COIN2, hard); }
    // Through the title and the three pages; the first stage is set up
    // 1.2 s after the last tap.
    void passTutorial() {
        // Each wait lets one change of page finish before the next tap. The last, 1.3 s, ends just
        // after the first stage is set up.
        tap("start", 2.1);
        tap("black", 1.6);
        tap("black", 1.6);
        tap("black", 1.3);
    }
    // Works on the pattern and on the tree alike, as in both a rose counts as painted by its
    // colour.
    static int redIn(const std::vector<stage::Widget*>& roses) {
        return static_cast<int>(std::count_if(roses.begin(), roses.end(), [](stage::Widget* rose) {
            return rose->getColor() == SecondGameLayer::RED;
        }));
    }
    // Waits until the cover of the think time has lifted.
    void waitForPainting() {
        // Needs the input block to be up already, since without one it returns at once. The limit
        // of 1800 frames is 30 s, after which the check below fails instead of the loop hanging.
        for (int i = 0; i < 60 * 30 && GameManager::getInstance()->isIgnoringInteractionEvents(); ++i)
            driver.stepFrames(1);
        ASSERT_FALSE(GameManager::getInstance()->isIgnoringInteractionEvents());
    }
    void tapRose(SecondGameLayer* g, size_t index) {
        ASSERT_EQ(driver.tapNode(g->getTreeRoses().at(index)), "");
        // Lets the painting of this rose finish before the next tap.
        driver.wait(0.6);
    }
    // Paints the pattern's red roses, last first.
    void solveStage(SecondGameLayer* g) {
        // Input is held while the pattern is being shown, so no rose can be tapped before this
        // returns.
        waitForPainting();
        // The test and the decrement in one keep the unsigned index from wrapping: with n roses it
        // runs from n - 1 down to 0. The same index means the same rose in the pattern and on the
        // tree.
        for (size_t i = g->getPatternRoses().size(); i-- > 0;)
            if (g->getPatternRoses()[i]->getColor() == SecondGameLayer::RED) tapRose(g, i);
    }
    // Gives a rose that is wrong to paint. It returns 0 as well when the pattern has no white
    // rose, so it is of use only while one exists.
    size_t firstWhite(SecondGameLayer* g) const {
        const auto& pattern = g->getPatternRoses();
        for (size_t i = 0; i < pattern.size(); ++i)
            if (pattern[i]->getColor() != SecondGameLayer::RED) return i;
        return 0;
    }
};

// The pattern has two more red roses at each stage, and each solved stage adds one correct sound.
// After the last stage the counter goes to one past LAST_STAGE while the six painted roses stay on
// the tree; the clear picture then shows, and the win goes back to the machine with its prize.
TEST_F(MemoryGameTest, ThreeStagesOfTwoFourAndSixRosesWinTheGame) {
    auto* g = openMemory();
    ASSERT_NE(g, nullptr);
    passTutorial();
    auto* label = dynamic_cast<stage::Text*>(child("score/label"));
    ASSERT_NE(label, nullptr);
    for (int stage = 1; stage <= SecondGameLayer::LAST_STAGE; ++stage) {
        ASSERT_EQ(g->getStage(), stage);
        EXPECT_EQ(redIn(g->getPatternRoses()), 2 * stage);
        EXPECT_EQ(label->getString(), std::to_string(stage));
        solveStage(g);
        EXPECT_EQ(soundsNamed(SoundManager::fileName::CORRECT), stage);
        // The next stage comes after the rabbit's cheer and the cover.
        driver.wait(5.9);
    }
    EXPECT_EQ(g->getStage(), SecondGameLayer::LAST_STAGE + 1);
    EXPECT_EQ(redIn(g->getTreeRoses()), 6);
    EXPECT_GT(child("clear")->getOpacity(), 0);
    driver.wait(5);
    EXPECT_TRUE(isComplete(Progress::MEMORY_GAME));
    EXPECT_EQ(top(), machine());
    driver.wait(0.5);
    // The game went with its host and took the win's input block along.
    EXPECT_FALSE(GameManager::getInstance()->isIgnoringInteractionEvents());
    EXPECT_TRUE(visible("2"));
}

// One right rose comes first, to show that it counts no mistake and can't be tapped twice. The
// wrong one is judged at once, without waiting for the second red rose.
TEST_F(MemoryGameTest, AWhiteRoseIsAMistakeAtOnceAndRepeatsTheStage) {
    auto* g = openMemory();
    passTutorial();
    waitForPainting();
    size_t red = 0;
    while (g->getPatternRoses()[red]->getColor() != SecondGameLayer::RED) ++red;
    tapRose(g, red);
    EXPECT_FALSE(g->getTreeRoses()[red]->isTouchEnabled());
    EXPECT_EQ(g->getMistakes(), 0);
    tapRose(g, firstWhite(g));
    EXPECT_EQ(g->getMistakes(), 1);
    EXPECT_EQ(soundsNamed(SoundManager::fileName::INCORRECT), 1);
    driver.wait(3.3);
    EXPECT_EQ(g->getStage(), 1);
    EXPECT_EQ(g->getMistakes(), 1);
    // The repeat wipes the right rose as well, and the pattern again shows the two reds of stage
    // 1. The mistake count is kept.
    EXPECT_EQ(redIn(g->getTreeRoses()), 0);
    EXPECT_EQ(redIn(g->getPatternRoses()), 2);
}

struct ThinkCase {
    const char* name;
    bool hard;
    int mistakes;
    // Seconds from the moment the thought bubble starts to show.
    double clockAt, coverAt;
};

// Runs the timing for both variants, with and without an earlier mistake.
class MemoryThinkTest : public MemoryGameTest, public ::testing::WithParamInterface<ThinkCase> {};

// Steps frame by frame and notes the first time each sign appears: the bubble, then the clock,
// then the cover. A mistake made beforehand lengthens the time before the clock.
TEST_P(MemoryThinkTest, ShowsTheClockAndCoversThePatternOnTime) {
    const auto& c = GetParam();
    auto* g = openMemory(c.hard);
    passTutorial();
    for (int m = 0; m < c.mistakes; ++m) {
        waitForPainting();
        tapRose(g, firstWhite(g));
    }
    auto* bubble = child("fukidashi");
    auto* clock = child("rabbit/clock");
    auto* black = child("black");
    // -1 means not seen yet. Each moment is stored once and waited for only after the one before
    // it.
    double began = -1, clockShown = -1, covered = -1;
    for (int i = 0; i < 60 * 30 && covered < 0; ++i) {
        driver.stepFrames(1);
        if (began < 0 && bubble->getOpacity() > 0) began = driver.now();
        // Tested in the same frame as the bubble, so a clock that is there from the start gives a
        // difference of 0, as the hard variant expects.
        if (began >= 0 && clockShown < 0 && clock->isVisible()) clockShown = driver.now();
        // The black cover also served the tutorial pages, so it counts only once the clock has
        // been seen.
        if (clockShown >= 0 && black->getOpacity() > 0) covered = driver.now();
    }
    ASSERT_GE(began, 0);
    EXPECT_NEAR(clockShown - began, c.clockAt, 0.05);
    EXPECT_NEAR(covered - began, c.coverAt, 0.05);
}

// The cover comes 5 s after the clock in every row. Easy has 4 s before the clock and hard has
// none, and one mistake adds 1 s to either.
INSTANTIATE_TEST_SUITE_P(ThinkTimes, MemoryThinkTest,
                         ::testing::Values(ThinkCase{"Easy", false, 0, 4, 9}, ThinkCase{"Hard", true, 0, 0, 5},
                                           ThinkCase{"EasyAfterAMistake", false, 1, 5, 10},
                                           ThinkCase{"HardAfterAMistake", true, 1, 1, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
