// The hub room: turning between the walls, the close-ups its objects open,
// what it shows of the game's state, and its three animations.
#include <set>
#include <typeinfo>

#include "MiniGame/GameMachineLayer.h"
#include "ObjectLayer/BackWall/ArtInputLayer.h"
#include "ObjectLayer/BackWall/RoundTableLayer.h"
#include "ObjectLayer/FrontWall/CarrotClockLayer.h"
#include "ObjectLayer/FrontWall/ColorfulTeaCupLayer.h"
#include "ObjectLayer/FrontWall/ShelfViewLayer.h"
#include "ObjectLayer/LeftWall/BookLayer.h"
#include "ObjectLayer/LeftWall/DoorLayer.h"
#include "ObjectLayer/RightWall/BigRabbitLayer.h"
#include "ObjectLayer/RightWall/StairsLayer.h"
#include "scene_fixture.h"
#include "stage/Random.h"
#include "stage/Widgets.h"

namespace {

// Listed in the order in which RIGHT goes through them. The index is the wall number used in all
// the tests, and the text is the name of the wall's node.
const char* const WALLS[] = {"front", "right", "back", "left"};

// Adds lookups for the hub's walls and objects and flat lists of the clock hands. The lookups read
// the live nodes at each call, so they stay right after `openGame` has built another scene.
class HubTest : public GameSceneFixture {
protected:
    // Half as long again as the 0.1 s a closing view takes to fade.
    HubTest() { backSettle = 0.15; }
    // The walls are named children of the hub's first child. The index must be 0 to 3.
    stage::Node* wall(int index) const { return hub()->getChildren().front()->getChildByName(WALLS[index]); }
    // A wall name that is not in the list gives null.
    stage::Node* object(const std::string& wallName, const std::string& name) const {
        for (int i = 0; i < 4; ++i)
            if (wallName == WALLS[i]) return wall(i)->getChildByName(name);
        return nullptr;
    }
    // Goes through all four walls even after a hit, so that a second visible one is reported. It
    // gives -1 when none is visible, and is meant to be read once a turn has settled.
    int wallOnShow() const {
        int shown = -1;
        for (int i = 0; i < 4; ++i)
            if (wall(i)->isVisible()) {
                EXPECT_EQ(shown, -1) << "two walls on show";
                shown = i;
            }
        return shown;
    }
    void press(const char* button) {
        ASSERT_EQ(driver.tapPath(std::string("/footer/") + button), "");
        // Outlasts the 0.1 s slide and its blocker, so the next press is not swallowed.
        driver.wait(0.15);
    }
    // Turns only to the right, so going from 3 to 1 takes two presses by way of 0. The target must
    // be 0 to 3, or the loop would not end.
    void turnTo(int target) {
        while (wallOnShow() != target) press("right");
    }
    // The back wall carries its clocks under the tags 0 to 3, and each has a child "long" and a
    // child "short".
    stage::Node* hand(int clock, const char* which) const {
        return wall(2)->getChildByTag(clock)->getChildByName(which);
    }
    // Long and short hands alternate, so clock i has its long hand at 2i and its short one at 2i +
    // 1. The tests index the list that way.
    std::vector<float> hands() const {
        std::vector<float> out;
        for (int i = 0; i < 4; ++i) {
            out.push_back(hand(i, "long")->getRotation());
            out.push_back(hand(i, "short")->getRotation());
        }
        return out;
    }
    // Flattens the stored pairs into the same order as `hands`, so the two lists can be compared
    // entry by entry.
    std::vector<float> stored() const {
        std::vector<float> out;
        for (const auto& clock : ClocksLayer::rotateArray) out.insert(out.end(), clock.begin(), clock.end());
        return out;
    }
    std::set<int> carrotsShown(const char* wallName) const {
        std::set<int> shown;
        for (int n = 1; n <= 4; ++n)
            if (object(wallName, "carrot" + std::to_string(n))->isVisible()) shown.insert(n);
        return shown;
    }
};

// The sizes are asserted first, because the loop reads `b` at the indices of `a`.
void expectSame(const std::vector<float>& a, const std::vector<float>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_FLOAT_EQ(a[i], b[i]) << i;
}

}  // namespace

TEST_F(HubTest, RightAndLeftTurnThroughAllFourWallsAndWrap) {
    EXPECT_EQ(wallOnShow(), 0);
    struct Case {
        const char* button;
        int expected;
    };
    // Four presses each way, so both wraps are covered: RIGHT from 3 to 0 and LEFT from 0 to 3.
    for (const Case& c : {Case{"right", 1}, Case{"right", 2}, Case{"right", 3}, Case{"right", 0}, Case{"left", 3},
                          Case{"left", 2}, Case{"left", 1}, Case{"left", 0}}) {
        SCOPED_TRACE(c.button);
        press(c.button);
        EXPECT_EQ(wallOnShow(), c.expected);
        EXPECT_FLOAT_EQ(wall(c.expected)->getPositionX(), 0);
    }
}

TEST_F(HubTest, ASecondPressWithinTheSlideIsSwallowed) {
    ASSERT_EQ(driver.tapPath("/footer/right"), "");
    // A plain tap at the button's place, as the button itself cannot be reached while the blocker
    // is up. Had it counted, wall 2 would be on show below.
    driver.tap(560, 100);  // RIGHT again, under the turn's blocker
    driver.wait(0.15);
    EXPECT_EQ(wallOnShow(), 1);
}

TEST_F(HubTest, EveryObjectOpensItsCloseUpOnTheHubAndBackReturns) {
    struct Case {
        int wall;
        const char* path;
        // A reference is enough, because the objects `typeid` yields live until the program ends.
        const std::type_info& type;
    };
    const Case cases[] = {
        {0, "front/game", typeid(GameMachineLayer)},   {0, "front/cup", typeid(ColorfulTeaCupLayer)},
        {0, "front/shelf", typeid(ShelfViewLayer)},    {0, "front/clock", typeid(CarrotClockLayer)},
        {1, "right/rabbit", typeid(BigRabbitLayer)},   {1, "right/clock", typeid(CarrotClockLayer)},
        {1, "right/book", typeid(StairsLayer)},        {2, "back/clock", typeid(ClocksLayer)},
        {2, "back/table", typeid(RoundTableLayer)},    {2, "back/input", typeid(ArtInputLayer)},
        {3, "left/book", typeid(BookLayer)},           {3, "left/door", typeid(DoorLayer)},
        {3, "left/shelf", typeid(DishwareShelfLayer)},
    };
    // The rows are sorted by wall, so `turnTo` goes round the room just once.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        turnTo(c.wall);
        ASSERT_EQ(driver.tapPath(c.path), "");
        driver.wait(0.15);
        ASSERT_EQ(depth(), 2u);
        // This compares the exact dynamic type, so a view derived from the expected one would not
        // pass.
        EXPECT_TRUE(typeid(*top()) == c.type) << typeid(*top()).name();
        EXPECT_EQ(top()->getParent(), hub());
        back();
        EXPECT_EQ(depth(), 1u);
        EXPECT_EQ(top(), hub());
    }
}

TEST_F(HubTest, TransparentRabbitStillLeadsToItsCloseUp) {
    openGame(true, [this] { setItem(ItemManager::BOTTLE, true, true); });
    turnTo(1);
    // The picture is faded to 0 but not hidden, and a widget in that state still takes taps.
    EXPECT_EQ(object("right", "rabbit")->getOpacity(), 0);
    ASSERT_EQ(driver.tapPath("right/rabbit"), "");
    driver.wait(0.15);
    EXPECT_NE(dynamic_cast<BigRabbitLayer*>(top()), nullptr);
}

TEST_F(HubTest, RedrawShowsTheStateOfTheGame) {
    using I = ItemManager;
    using P = ProgressManager;
    struct Case {
        const char* wall;
        const char* name;
        // Items in `got` are held and not yet used up; those in `used` are both got and used. The
        // hub tells the two apart.
        std::vector<ItemManager::ItemType> got, used;
        std::vector<ProgressManager::ConditionType> complete;
        bool shown;
        int opacity;  // -1: not looked at
    };
    // Rows for the same object mostly differ in one condition, so a failing row points at the rule
    // that broke. For instance, game1 shows once COIN1 is used and goes again when FALLING_GAME is
    // complete.
    const Case cases[] = {
        {"front", "game1", {}, {I::COIN1}, {}, true, -1},
        {"front", "game1", {}, {I::COIN1}, {P::FALLING_GAME}, false, -1},
        {"front", "game1", {I::COIN1}, {}, {}, false, -1},
        {"front", "game2", {}, {I::COIN2}, {}, true, -1},
        {"front", "game2", {}, {I::COIN2}, {P::MEMORY_GAME}, false, -1},
        {"right", "rabbit", {}, {}, {}, true, 255},
        {"right", "rabbit", {}, {I::BOTTLE}, {}, true, 0},
        {"right", "door", {}, {I::KEY_RABBIT}, {}, true, -1},
        {"right", "door", {I::KEY_RABBIT}, {}, {}, false, -1},
        {"right", "board", {}, {}, {}, true, -1},
        {"right", "board", {}, {I::DRIVER}, {}, false, -1},
        {"left", "door", {}, {}, {}, true, 0},
        {"left", "door", {}, {I::KEY_MOUSE}, {}, true, 255},
        {"back", "carrot", {}, {}, {}, true, -1},
        {"back", "carrot", {}, {I::HAMMER}, {}, false, -1},
        {"back", "carrot", {I::CARROT}, {}, {}, false, -1},
        {"back", "break", {}, {I::HAMMER}, {}, true, -1},
        {"back", "break", {I::CARROT}, {I::HAMMER}, {}, false, -1},
        {"back", "break", {}, {}, {}, false, -1},
        {"left", "rabbit", {}, {}, {P::RABBIT_LEFT}, true, -1},
        {"left", "rabbit", {}, {}, {P::RABBIT_LEFT, P::CLEAR}, false, -1},
        {"left", "carrot", {}, {I::CARROT}, {}, true, -1},
        {"left", "carrot", {I::CARROT}, {}, {}, false, -1},
        {"back", "coin", {}, {}, {P::COIN_FALLEN}, true, -1},
        {"back", "coin", {I::COIN2}, {}, {P::COIN_FALLEN}, false, -1},
        {"back", "coin", {}, {}, {}, false, -1},
        {"left", "open", {}, {}, {P::HAT_STACKS}, true, -1},
        {"left", "open", {}, {}, {}, false, -1},
        {"front", "driver", {}, {}, {P::FALLING_GAME}, true, -1},
        {"front", "driver", {I::DRIVER}, {}, {P::FALLING_GAME}, false, -1},
        {"front", "bottle", {}, {}, {P::MEMORY_GAME}, true, -1},
        {"front", "bottle", {I::BOTTLE}, {}, {P::MEMORY_GAME}, false, -1},
        {"front", "open", {}, {}, {P::LETTER_DIALS}, true, -1},
        {"front", "open", {}, {}, {}, false, -1},
        {"right", "empty", {}, {}, {P::CLEAR}, true, -1},
        {"left", "empty", {}, {}, {P::CLEAR}, true, -1},
        {"left", "empty", {}, {}, {}, false, -1},
        {"front", "rabbit", {}, {}, {P::CLEAR}, true, -1},
        {"front", "rabbit", {I::BONUS_5}, {}, {P::CLEAR}, false, -1},
        {"front", "rabbit", {}, {}, {}, false, -1},
        {"back", "rabbit", {}, {}, {P::CLEAR}, true, -1},
        {"back", "rabbit", {I::BONUS_8}, {}, {P::CLEAR}, false, -1},
        {"left", "bonus", {}, {}, {P::CLEAR}, true, -1},
        {"left", "bonus", {I::BONUS_6}, {}, {P::CLEAR}, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wall << "/" << c.name << ", row " << (&c - cases));
        // Every row starts a new game with its state set beforehand, so nothing carries over from
        // the row above.
        openGame(true, [&] {
            for (auto item : c.got) setItem(item, true, false);
            for (auto item : c.used) setItem(item, true, true);
            for (auto condition : c.complete) complete(condition);
        });
        auto* widget = object(c.wall, c.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->isVisible(), c.shown);
        // Only the rabbit on the right and the door on the left name an opacity. They stay visible
        // throughout and switch between 0 and 255 instead.
        if (c.opacity >= 0) {
            EXPECT_EQ(widget->getOpacity(), c.opacity);
        }
    }
}

TEST_F(HubTest, TheHubRedrawsAsSoonAsTheCloseUpAboveStartsClosing) {
    ASSERT_EQ(driver.tapPath("front/cup"), "");
    driver.wait(0.2);
    // Changed behind the hub's back while a close-up covers it, so the hub goes on showing the old
    // state until something makes it redraw.
    complete(ProgressManager::LETTER_DIALS);
    EXPECT_FALSE(object("front", "open")->isVisible());
    ASSERT_EQ(driver.tapPath("/footer/back"), "");
    EXPECT_TRUE(object("front", "open")->isVisible()) << "before the fade ends";
    // The close-up is still registered, which shows that the redraw came with the tap and not with
    // the end of the fade.
    EXPECT_EQ(depth(), 2u);
}

TEST_F(HubTest, CardsShowTheAnswerOnceTheRabbitKeyIsGot) {
    // Has to differ from the correct order, or the two passes could not be told apart.
    const std::vector<std::string> shuffled = {"trump_king.png", "trump_jack.png", "trump_ace.png",
                                               "trump_queen.png", "trump_king.png", "trump_jack.png"};
    for (bool keyGot : {false, true}) {
        SCOPED_TRACE(keyGot);
        openGame(true, [&] {
            if (keyGot) setItem(ItemManager::KEY_RABBIT, true, false);
        });
        // Set after the scene was built, so the hub has to be loaded again before it shows these
        // cards.
        ShelfTrumpLayer::currentTrumps = shuffled;
        hub()->loadLayer();
        const auto& expected = keyGot ? ShelfTrumpLayer::CORRECT_TRUMPS : shuffled;
        for (int i = 0; i < 6; ++i) {
            auto* card = dynamic_cast<stage::ImageView*>(object("front", "trump" + std::to_string(i + 1)));
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->getFileName(), expected[i]) << i;
        }
    }
}

TEST_F(HubTest, HatStacksMirrorTheShelfOrTheAnswerOnceSolved) {
    for (bool solved : {false, true}) {
        SCOPED_TRACE(solved);
        openGame(true, [&] {
            if (solved) complete(ProgressManager::HAT_STACKS);
        });
        // There are four entries but the wall has three stacks, so the last value, 5, is not seen
        // in the heights below.
        DishwareShelfLayer::currentHat = {1, 4, 2, 5};
        hub()->loadLayer();
        const std::vector<int> heights = solved ? std::vector<int>{2, 3, 5} : std::vector<int>{1, 4, 2};
        for (int s = 0; s < 3; ++s) {
            auto* stack = wall(3)->getChildByTag(s);
            ASSERT_NE(stack, nullptr);
            // A stack of height h shows hat1 up to hat h. Height 4 leaves only hat5 hidden.
            for (int j = 0; j < 5; ++j)
                EXPECT_EQ(stack->getChildByName("hat" + std::to_string(j + 1))->isVisible(), j < heights[s])
                    << "stack " << s << ", hat " << j + 1;
        }
    }
}

TEST_F(HubTest, ShelfChangesEveryHundredFramesNeverToTheSameShelf) {
    // A fixed seed makes the drawn shelves the same in every run.
    stage::seedRandom(7);
    // The hundred frames are counted from this redraw.
    hub()->loadLayer();
    const size_t sounds = driver.sounds().size();
    std::set<int> seen;
    int previous = ShelfLayer::currentIndex;
    for (int change = 0; change < 30; ++change) {
        // The shelf must still be the old one after 99 frames and a different one after the
        // hundredth, which pins the period to the exact frame.
        driver.stepFrames(99);
        EXPECT_EQ(ShelfLayer::currentIndex, previous) << change;
        driver.stepFrames(1);
        const int now = ShelfLayer::currentIndex;
        EXPECT_NE(now, previous) << change;
        ASSERT_GE(now, 0);
        ASSERT_LT(now, 8);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(object("front", "shelf" + std::to_string(i + 1))->isVisible(), i == now) << change;
        seen.insert(now);
        previous = now;
    }
    // Five out of eight in 30 changes is a loose bound. It rules out a shelf that merely swaps
    // between a few pictures.
    EXPECT_GE(seen.size(), 5u) << "drawn from all eight";
    EXPECT_EQ(driver.sounds().size(), sounds) << "the change is silent";
}

TEST_F(HubTest, ClockHandsTurnAtFourSpeedsPerFrame) {
    const auto start = hands();
    // How far each clock's long hand turns in a frame. The short hand does a twelfth of it: 25.6 a
    // frame makes 768 in 30 frames for the long hand and 64 for the short one.
    const float longPerFrame[] = {0.4f, 3.2f, 10.8f, 25.6f};
    const int frames = 30;
    driver.stepFrames(frames);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The angle is a float added to frame by frame, so its rounding error grows with its size.
        // The tolerance is a thousandth of the final angle.
        const float tolerance = 1e-3f * (start[2 * i] + frames * longPerFrame[i]);
        EXPECT_NEAR(hand(i, "long")->getRotation() - start[2 * i], frames * longPerFrame[i], tolerance);
        EXPECT_NEAR(hand(i, "short")->getRotation() - start[2 * i + 1], frames * longPerFrame[i] / 12, tolerance);
    }
}

TEST_F(HubTest, ClocksHandOverBothWaysAndOtherCloseUpsLeaveTheHandsWhereTheyStopped) {
    turnTo(2);
    driver.stepFrames(20);
    ASSERT_EQ(driver.tapPath("back/clock"), "");
    // The hub stores its hands at the tap itself, before a frame runs, so the close-up can start
    // from them.
    expectSame(stored(), hands());
    // The hub pauses 0.2 s after the tap, so its hands are at rest from here on.
    driver.wait(0.3);
    const auto paused = hands();
    driver.wait(0.3);
    expectSame(hands(), paused);

    // The clocks close-up writes its own hands back when it closes, and the
    // hub's redraw takes them over.
    ASSERT_EQ(driver.tapPath("/footer/back"), "");
    expectSame(hands(), stored());
    driver.wait(0.2);

    driver.stepFrames(10);
    ASSERT_EQ(driver.tapPath("back/table"), "");
    driver.wait(0.3);
    const auto stopped = hands();
    // A full second under the close-up. Hands that kept running would gain 60 x 25.6 = 1536 on the
    // fastest clock, far above the bound below.
    driver.wait(1);
    back();
    driver.stepFrames(1);
    const auto resumed = hands();
    for (size_t i = 0; i < resumed.size(); ++i) {
        EXPECT_GT(resumed[i], stopped[i]) << i;
        // Allows about ten frames at a little over the fastest speed of 25.6, which covers the
        // time since the hub was redrawn.
        EXPECT_LT(resumed[i] - stopped[i], 0.5f + 26.f * 10) << "no jump back: " << i;
    }
}

TEST_F(HubTest, TheRabbitMovesOnlyWhileTheLeftWallIsNotOnShow) {
    press("left");
    ASSERT_EQ(wallOnShow(), 3);
    // Using the carrot is what sends the rabbit off, but not while the player is looking at its
    // wall.
    setItem(ItemManager::CARROT, true, true);
    driver.stepFrames(30);
    EXPECT_FALSE(isComplete(ProgressManager::RABBIT_LEFT));
    EXPECT_FALSE(object("left", "rabbit")->isVisible());

    ASSERT_EQ(driver.tapPath("/footer/right"), "");
    // The wall index changes as soon as the turn begins, so the first frame of the slide already
    // counts as looking elsewhere.
    driver.stepFrames(1);
    EXPECT_TRUE(isComplete(ProgressManager::RABBIT_LEFT));
    EXPECT_FALSE(object("left", "rabbit")->isVisible());
    // The condition is complete at once but the picture comes later: still hidden about 0.17 s
    // after the tap, visible at about 0.27 s.
    driver.wait(0.15);
    EXPECT_FALSE(object("left", "rabbit")->isVisible());
    driver.wait(0.1);
    EXPECT_TRUE(object("left", "rabbit")->isVisible());
}

TEST_F(HubTest, TheRabbitWaitsWhileACloseUpCoversTheHub) {
    ASSERT_EQ(driver.tapPath("front/cup"), "");
    // Past the hub's pause at 0.2 s, so no update is left running that could notice the carrot.
    driver.wait(0.3);
    setItem(ItemManager::CARROT, true, true);
    driver.wait(1);
    EXPECT_FALSE(isComplete(ProgressManager::RABBIT_LEFT));
    back();
    EXPECT_TRUE(isComplete(ProgressManager::RABBIT_LEFT));
}

TEST_F(HubTest, CarrotsComeOneASecondInTheClockOrderAndTheCycleRepeats) {
    // The last argument is 0 so that the test starts near the moment of building, before the first
    // reading at 0.95 s.
    openGame(true, nullptr, 0);
    struct Case {
        double at;  // seconds after the scene was built
        std::set<int> shown;
    };
    // Carrots 2, 4, 1 and 3 come at 1, 2, 3 and 4 s and all go at 5 s. The next round starts at
    // 5.5 s, so carrot 2 is back at 6.5 s. Readings lie 0.05 s either side of a change.
    const Case cases[] = {{0.95, {}},        {1.05, {2}},          {2.05, {2, 4}},      {3.05, {1, 2, 4}},
                          {4.05, {1, 2, 3, 4}}, {4.95, {1, 2, 3, 4}}, {5.05, {}},       {6.45, {}},
                          {6.55, {2}},       {7.55, {2, 4}}};
    for (const auto& c : cases) {
        // Waits up to an absolute time since the build, so the rounding of single waits does not
        // add up over the rows.
        driver.wait(c.at - (driver.now() - builtAt));
        SCOPED_TRACE(c.at);
        EXPECT_EQ(carrotsShown("front"), c.shown);
        EXPECT_EQ(carrotsShown("right"), c.shown);
    }
}

TEST_F(HubTest, AnimationsPauseAFifthAfterATapAndRestartOnTheRedraw) {
    ASSERT_EQ(driver.tapPath("front/cup"), "");
    // The hub is still running at 0.15 s and has stopped at 0.25 s, on either side of the pause at
    // 0.2 s.
    driver.wait(0.15);
    EXPECT_TRUE(hub()->isUpdateScheduled());
    EXPECT_NE(hub()->getActionByTag(0), nullptr);
    driver.wait(0.1);
    EXPECT_FALSE(hub()->isUpdateScheduled());
    EXPECT_EQ(hub()->getActionByTag(0), nullptr) << "the carrot cycle";
    const auto paused = hands();
    // Longer than a whole carrot round of 5.5 s, so a cycle still running would have had time to
    // show.
    driver.wait(6);
    expectSame(hands(), paused);
    EXPECT_EQ(carrotsShown("front"), std::set<int>{});

    ASSERT_EQ(driver.tapPath("/footer/back"), "");
    EXPECT_TRUE(hub()->isUpdateScheduled());
    EXPECT_NE(hub()->getActionByTag(0), nullptr);
    // Carrot 2 comes one second after the redraw, so the cycle starts from the beginning and does
    // not resume where it stopped.
    driver.wait(1.05);
    EXPECT_EQ(carrotsShown("front"), std::set<int>{2});
}

TEST_F(HubTest, ACloseUpShutWithinTheFifthDoesNotLeaveTheHubPaused) {
    ASSERT_EQ(driver.tapPath("front/cup"), "");
    // After the 0.1 s blocker has gone, so BACK can be tapped, but before the pause at 0.2 s is
    // due.
    driver.wait(0.12);
    ASSERT_EQ(driver.tapPath("/footer/back"), "");
    const double closedAt = driver.now();
    // Carries the test past the moment at which the pause set off by the first tap would have
    // struck the reopened hub.
    driver.wait(0.3);
    EXPECT_EQ(depth(), 1u);
    EXPECT_TRUE(hub()->isUpdateScheduled());
    EXPECT_NE(hub()->getActionByTag(0), nullptr);
    const auto before = hands();
    driver.stepFrames(1);
    EXPECT_GT(hands()[0], before[0]);
    // One carrot cycle, counted from the redraw: between its hiding at 5 s
    // and its next carrot at 6.5 s none shows (the cycle begun when the
    // scene opened would show its second carrot by then).
    driver.wait(5.5 - (driver.now() - closedAt));
    EXPECT_EQ(carrotsShown("front"), std::set<int>{});
}

TEST_F(HubTest, ANewGamePutsTheHatsBackButLeavesTheClocksAndTheShelf) {
    turnTo(3);
    ASSERT_EQ(driver.tapPath("left/shelf"), "");  // the dishware shelf registers its reset
    driver.wait(0.2);
    back();
    // All three states get values unlike their defaults, so that a reset, or the lack of one, can
    // be seen.
    DishwareShelfLayer::currentHat = {1, 2, 3, 4};
    ClocksLayer::rotateArray = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    ShelfLayer::currentIndex = 5;
    ProgressManager::getInstance()->resetAllData();
    EXPECT_EQ(DishwareShelfLayer::currentHat, DishwareShelfLayer::DEFAULT_HAT);
    // Spelled out as numbers too, since the comparison above would also hold if the default itself
    // were changed.
    EXPECT_EQ(DishwareShelfLayer::currentHat, (std::vector<int>{5, 5, 5, 5}));
    expectSame(stored(), {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(ShelfLayer::currentIndex, 5);
}

// Whenever the hub is on top again its hands run on from where they stood:
// another close-up leaves them as they were, the clocks close-up hands its
// own over, shut before the hub's pause after the tap or after it.
TEST_F(HubTest, TheHandsNeverJumpWhenTheHubIsOnTopAgain) {
    struct Case {
        const char* name;
        const char* path;
        // The entrance blocker ends at 0.1 s, so 0.12 is a time at which BACK already works and
        // the pause has not yet come.
        double shutAfter;  // seconds after the tap; the pause comes at 0.2
        bool clocks;
    };
    const Case cases[] = {
        {"table, shut before the pause", "back/table", 0.12, false},
        {"table, shut after the pause", "back/table", 0.5, false},
        {"clocks, shut before the pause", "back/clock", 0.12, true},
        {"clocks, shut after the pause", "back/clock", 0.5, true},
    };
    const float longPerFrame[] = {0.4f, 3.2f, 10.8f, 25.6f};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openGame(true);  // the stored hands are 0, as in a new process
        turnTo(2);
        // Lets the hands move away from 0, so that falling back to the stored start values would
        // show up as a jump.
        driver.stepFrames(20);
        ASSERT_EQ(driver.tapPath(c.path), "");
        driver.wait(c.shutAfter);
        // Read just before BACK is tapped. For the table this is where the hub's hands stand,
        // whether still running at 0.12 s or stopped since 0.2 s.
        std::vector<float> expected = hands();
        if (c.clocks) {
            // The clocks close-up turns hands of its own, so the values the hub must take over are
            // read from that view and replace the hub's.
            auto* clocks = dynamic_cast<ClocksLayer*>(top());
            ASSERT_NE(clocks, nullptr);
            expected.clear();
            const auto front = clocks->getChildren().front()->getChildByName("front");
            // The pairs come in clock order with the long hand first, which gives the same layout
            // as `hands`.
            for (const auto& [longHand, shortHand] : ClocksLayer::findHands(front)) {
                expected.push_back(longHand->getRotation());
                expected.push_back(shortHand->getRotation());
            }
        }
        ASSERT_EQ(driver.tapPath("/footer/back"), "");
        // Checked before any frame has run, so the hub must have the right angles from the redraw
        // itself.
        expectSame(hands(), expected);
        driver.stepFrames(1);
        const auto next = hands();
        for (int i = 0; i < 4; ++i) {
            // One frame must add exactly one step, which rules out both a hub that stays paused
            // and one that runs its update twice.
            EXPECT_NEAR(next[2 * i] - expected[2 * i], longPerFrame[i], 1e-3f * next[2 * i]) << "runs on " << i;
            // The short hand uses the tolerance of its clock's long hand, again a thousandth of
            // that angle.
            EXPECT_NEAR(next[2 * i + 1] - expected[2 * i + 1], longPerFrame[i] / 12, 1e-3f * next[2 * i]) << i;
        }
    }
}
