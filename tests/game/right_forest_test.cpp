// The way behind the big rabbit: the forest entrance and road, the sign
// board that lets the sign fall, the party venue with its table, and the
// teapot and tea cup that free the mouse key.
#include <fstream>
#include <sstream>

#include "Common/FrameLayer.h"
#include "Constants/Constants.h"
#include "Constants/MessageConstants.h"
#include "ObjectLayer/LeftWall/DishwareShelfLayer.h"
#include "ObjectLayer/RightWall/ForestEntranceLayer.h"
#include "ObjectLayer/RightWall/ForestRoadLayer.h"
#include "ObjectLayer/RightWall/PartyRoomLayer.h"
#include "ObjectLayer/RightWall/PartyRoomViewLayer.h"
#include "ObjectLayer/RightWall/SignBoardLayer.h"
#include "ObjectLayer/RightWall/TeaCupLayer.h"
#include "ObjectLayer/RightWall/TeapotLayer.h"
#include "Scene/ItemListLayer.h"
#include "scene_fixture.h"
#include "stage/Files.h"

namespace {

using Sound = SoundManager::fileName;
using Cond = ProgressManager::ConditionType;
using It = ItemManager::ItemType;

// What a saved game holds before the scene is built.
struct Saved {
    std::vector<It> held;  // got, not used
    std::vector<It> used;  // got and used
    // Conditions that are already complete. Anything a view works out from the items alone is left
    // out, so the tests can see it being derived.
    std::vector<Cond> conditions;
};

// A test usually calls start() with a saved state, opens the view it needs straight on top of the
// scene, and then taps children by name. Helpers such as child() and press() act on the view that
// is on top, so they refer to something else after each opening or closing.
class ForestTest : public GameSceneFixture {
protected:
    void start(const Saved& saved) {
        // The state is set before the scene is built, because the views read items and conditions
        // as they are created. Starting anew also keeps the cases of a table apart from each
        // other.
        openGame(true, [&] {
            for (auto id : saved.held) setItem(id, true, false);
            for (auto id : saved.used) setItem(id, true, true);
            for (auto id : saved.conditions) complete(id);
        });
    }

    // Opens a close-up on the top view, as the object leading to it would.
    template <class T>
    T* openOnTop() {
        top()->addChild(T::create());
        driver.wait(0.3);
        // The new view is expected to have become the top one. When it has not, the failure is
        // recorded and null is returned, so a caller that uses the pointer should check it.
        auto* view = dynamic_cast<T*>(top());
        EXPECT_NE(view, nullptr);
        return view;
    }
    // A child of the top view.
    template <class T = stage::Widget>
    T* child(const std::string& path) const {
        std::string why;
        auto* found = dynamic_cast<T*>(driver.find(path, &why));
        // The driver's own reason goes into the message, which tells a missing child from one of
        // the wrong type when the cast gives null.
        EXPECT_NE(found, nullptr) << path << ": " << why;
        return found;
    }
    void press(int button) { tap("button" + std::to_string(button)); }
    void select(It id) {
        auto* bar = scene->getItemListLayer();
        // A slot carries the item's id as its tag. The cast to a button leaves out other nodes
        // that happen to have the same tag.
        auto* slot = PlayDriver::findBelow(
            bar, [id](stage::Node* n) { return n->getTag() == id && dynamic_cast<stage::Button*>(n); });
        ASSERT_NE(slot, nullptr) << "item " << id << " is not held";
        ASSERT_EQ(driver.tapNode(slot), "");
        driver.wait(0.2);
        // Confirms that the tap really selected the item, so that a later "nothing happened"
        // cannot be blamed on a failed selection.
        ASSERT_EQ(ItemManager::getInstance()->getCurrentItemType(), id);
    }
    bool used(It id) const { return ItemManager::getInstance()->getItem(id)->isUse(); }
    bool got(It id) const { return ItemManager::getInstance()->getItem(id)->isGet(); }
    // Reads the file on disk and not the manager's memory, so a condition shows up here once it
    // has been saved. A row looks like "2017,1", the id and then 1 for complete; a missing file
    // gives an empty string.
    std::string savedConditions() const {
        std::ifstream in(driver.writableDir() + "Condition.csv");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool dialogShown(const std::string& text) const {
        // Looks at the direct children of the scene and compares the whole text, so part of a
        // message does not count as a match.
        for (auto* n : scene->getChildren())
            if (auto* frame = dynamic_cast<FrameLayer*>(n))
                if (frame->getText() && frame->getText()->getString() == text) return true;
        return false;
    }

    // The way to the road, and to the board from it.
    ForestRoadLayer* openRoad() {
        openOnTop<ForestEntranceLayer>();
        driver.wait(0.2);  // the zoom entrance
        tap("front");
        // Null when the tap did not lead to the road. The same holds for openBoard(), whose result
        // the tests check where they rely on it.
        return dynamic_cast<ForestRoadLayer*>(top());
    }
    SignBoardLayer* openBoard() {
        openRoad();
        tap("obj");
        return dynamic_cast<SignBoardLayer*>(top());
    }
};

// The swords are used but the condition that belongs to them is not set, so a view that shows it
// complete must have found that out from the swords.
const Saved allSwordsUsed{{}, {ItemManager::SWORD_BLUE, ItemManager::SWORD_YELLOW, ItemManager::SWORD_RED}, {}};

}  // namespace

// ---------------------------------------------------------------- forest entrance and road

TEST_F(ForestTest, TheCushionGoesWithItsSoundAndIsBackNextTime) {
    start({});
    openOnTop<ForestEntranceLayer>();
    auto* cushion = child("obj");
    ASSERT_TRUE(cushion->isVisibleOnScreen());
    ASSERT_EQ(driver.tapNode(cushion), "");
    // The cushion disappears in the same step as the tap, while input stays held for a moment
    // longer; it is free again by 0.25 seconds.
    EXPECT_FALSE(cushion->isVisible());
    EXPECT_EQ(soundsNamed(Sound::CUSHION), 1);
    EXPECT_FLOAT_EQ(driver.sounds().back().value, 1.0f);
    EXPECT_TRUE(GameManager::getInstance()->isIgnoringInteractionEvents());
    driver.wait(0.25);
    EXPECT_FALSE(GameManager::getInstance()->isIgnoringInteractionEvents());
    EXPECT_NE(dynamic_cast<ForestEntranceLayer*>(top()), nullptr) << "the cushion's tap walks nowhere";
    back();
    openOnTop<ForestEntranceLayer>();
    // Its absence belongs to the view that was closed. A newly created entrance shows the cushion
    // again, as nothing about it is saved.
    EXPECT_TRUE(child("obj")->isVisible());
}

TEST_F(ForestTest, AnywhereButTheCushionWalksOnToTheRoad) {
    for (bool cushionGone : {false, true}) {
        SCOPED_TRACE(cushionGone ? "cushion gone" : "cushion there");
        start({});
        openOnTop<ForestEntranceLayer>();
        if (cushionGone) tap("obj");
        tap("front");
        EXPECT_NE(dynamic_cast<ForestRoadLayer*>(top()), nullptr);
        // Three views deep: the one the entrance was opened on, the entrance, and the road.
        EXPECT_EQ(depth(), 3u);
    }
}

// The fallen sign has opacity 0 but still takes taps. The same child "obj" leads to the board or
// to the venue, depending on whether the sign is down, so it must stay touchable when it cannot be
// seen.
TEST_F(ForestTest, TheSignOpensTheBoardUntilItHasFallen) {
    struct Case {
        const char* name;
        Saved saved;
        int opacity;
        bool opensVenue;
    };
    const Case cases[] = {
        {"standing", {}, 255, false},
        {"fallen", {{}, {}, {ProgressManager::SIGN_BOARD, ProgressManager::SIGN_FALLEN}}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.saved);
        openRoad();
        auto* sign = child("obj");
        EXPECT_EQ(sign->getOpacity(), c.opacity);
        tap("obj");
        EXPECT_EQ(dynamic_cast<PartyRoomViewLayer*>(top()) != nullptr, c.opensVenue);
        EXPECT_EQ(dynamic_cast<SignBoardLayer*>(top()) != nullptr, !c.opensVenue);
    }
}

TEST_F(ForestTest, BackFromAnUnsolvedBoardLeavesTheSignStanding) {
    start({});
    openBoard();
    press(2);
    back();
    // Two seconds are more than a fall needs after the road comes back, so a sign that fell by
    // mistake would have been caught.
    driver.wait(2);
    EXPECT_EQ(child("obj")->getOpacity(), 255);
    EXPECT_EQ(soundsNamed(Sound::FALL), 0);
    EXPECT_FALSE(isComplete(ProgressManager::SIGN_FALLEN));
}

// The whole solve: the answer stands half a second, the board plays its
// chime, holds input, closes a second later, and a second after that the
// sign on the road falls; its place then leads to the venue.
TEST_F(ForestTest, TheSolvedBoardClosesAndTheSignFalls) {
    start({});
    auto* board = openBoard();
    ASSERT_NE(board, nullptr);
    for (int b : {2, 4, 3}) press(b);
    // The last button is tapped without the wait that press() adds, since the times below are
    // counted from this tap. One frame then lets the board react.
    ASSERT_EQ(driver.tapPath("button1"), "");
    driver.stepFrames(1);
    EXPECT_EQ(board->getHistory(), SignBoardLayer::CORRECT_FORWARD);
    EXPECT_FALSE(backUsable());
    // With the 0.1 seconds further down this brackets the half second: nothing at about 0.47,
    // solved at about 0.57.
    driver.wait(0.45);
    EXPECT_FALSE(isComplete(ProgressManager::SIGN_BOARD));
    EXPECT_EQ(soundsNamed(Sound::CORRECT), 0);
    driver.wait(0.1);
    EXPECT_TRUE(isComplete(ProgressManager::SIGN_BOARD));
    EXPECT_NE(savedConditions().find("2017,1"), std::string::npos);
    EXPECT_EQ(soundsNamed(Sound::CORRECT), 1);
    EXPECT_FALSE(isComplete(ProgressManager::SIGN_FALLEN));
    const double solvedAt = driver.now();
    const int blockers = blockersUp();
    EXPECT_GE(blockers, 1);

    driver.wait(1.05);  // the board has begun to close; the road has redrawn
    // The fall is recorded as soon as the road redraws, about a second before it is seen or heard.
    // The condition alone therefore does not tell whether the sign is already gone from the
    // screen.
    EXPECT_TRUE(isComplete(ProgressManager::SIGN_FALLEN));
    EXPECT_EQ(soundsNamed(Sound::FALL), 0);
    driver.wait(0.2);
    auto* road = dynamic_cast<ForestRoadLayer*>(top());
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(child("obj")->getOpacity(), 255);
    // Waits until a fixed time after the solve and not for a fixed length, so the waits above do
    // not add up to an error. About 1.25 seconds have passed here, which leaves 0.8.
    driver.wait(solvedAt + 2.05 - driver.now());
    EXPECT_EQ(soundsNamed(Sound::FALL), 1);
    EXPECT_EQ(child("obj")->getOpacity(), 0);
    EXPECT_GE(blockersUp(), 1) << "input is held until half a second after the fall";
    driver.wait(0.5);
    // About 2.55 seconds after the solve, half a second after the fall, nothing may hold input any
    // more; otherwise the next tap would be swallowed.
    EXPECT_EQ(blockersUp(), 0);
    tap("obj");
    EXPECT_NE(dynamic_cast<PartyRoomViewLayer*>(top()), nullptr);
}

TEST_F(ForestTest, TheSignFallsOnTheNextVisitWhenTheSolveWasCutShort) {
    struct Case {
        const char* name;
        Saved saved;
        int falls;
    };
    const Case cases[] = {
        {"solved, not yet fallen", {{}, {}, {ProgressManager::SIGN_BOARD}}, 1},
        {"fallen already", {{}, {}, {ProgressManager::SIGN_BOARD, ProgressManager::SIGN_FALLEN}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.saved);
        openRoad();
        // True in both cases as soon as the road is built: the road marks a pending fall before it
        // plays it.
        EXPECT_TRUE(isComplete(ProgressManager::SIGN_FALLEN));
        driver.wait(0.6);  // 0.8 s after the road was built
        EXPECT_EQ(soundsNamed(Sound::FALL), 0);
        // The fall comes between 0.8 and 1.2 seconds after the road was built, the same one-second
        // delay as after a normal solve.
        driver.wait(0.4);
        EXPECT_EQ(soundsNamed(Sound::FALL), c.falls);
        EXPECT_EQ(child("obj")->getOpacity(), 0);
        // Going back and forward again builds a new road. It must find the fall recorded and stay
        // silent, so the count does not change.
        back();
        tap("front");
        driver.wait(2);
        EXPECT_EQ(soundsNamed(Sound::FALL), c.falls) << "a fallen sign falls no more";
    }
}

// ---------------------------------------------------------------- sign board

TEST_F(ForestTest, TheLastFivePressesSolveInEitherDirection) {
    struct Case {
        const char* name;
        std::vector<int> presses;
        Saved saved;
        bool solves;
    };
    // The board keeps the last five presses and starts with five zeros, so 2, 4, 3, 1 already
    // reads 0, 2, 4, 3, 1. In the longer run 3, 3, 1, 0, 2, 4, 3, 1 the first three drop out and
    // the same five remain. The last case enters the right answer with the sign already down,
    // where it must no longer count.
    const Case cases[] = {
        {"four presses after the leading zero", {2, 4, 3, 1}, {}, true},
        {"backwards", {1, 3, 4, 2, 0}, {}, true},
        {"a longer run ending in the answer", {3, 3, 1, 0, 2, 4, 3, 1}, {}, true},
        {"a longer run ending backwards", {2, 2, 1, 3, 4, 2, 0}, {}, true},
        {"two presses swapped", {0, 2, 4, 1, 3}, {}, false},
        {"the sign already down", {2, 4, 3, 1}, {{}, {}, {ProgressManager::SIGN_FALLEN}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.saved);
        // Straight to the board: with the sign down the road would not lead here.
        openRoad();
        openOnTop<SignBoardLayer>();
        // Presses 0.2 s apart: the answer stands no longer than that before the next.
        for (int b : c.presses) press(b);
        driver.wait(0.5);
        EXPECT_EQ(isComplete(ProgressManager::SIGN_BOARD), c.solves);
        EXPECT_EQ(soundsNamed(Sound::VANITY_BTN), static_cast<int>(c.presses.size()));
        // A wrong answer ends nothing: the board stays on top and BACK works, so the player can
        // simply go on pressing.
        if (!c.solves) {
            EXPECT_TRUE(backUsable());
            EXPECT_NE(dynamic_cast<SignBoardLayer*>(top()), nullptr);
        }
    }
}

TEST_F(ForestTest, APressWhileTheAnswerSettlesStartsTheWaitAgain) {
    start({});
    auto* board = openBoard();
    // The scene's blocker is meant to lock BACK only; here it covers the
    // footer alone, so that presses reach the board while the answer settles.
    node("blocker")->setContentSize(stage::Size(640, 200));
    for (int b : {2, 4, 3, 1}) press(b);
    // 0.2 s after the answer; one more press breaks it.
    press(0);
    // The extra press makes the history 2, 4, 3, 1, 0, which is the answer in neither direction,
    // so BACK is released at once.
    EXPECT_TRUE(backUsable());
    // Well past the half second that either press could have started. A check still pending from
    // the fourth press would have solved the board by now.
    driver.wait(1);
    EXPECT_FALSE(isComplete(ProgressManager::SIGN_BOARD));
    EXPECT_EQ(board->getHistory(), (std::vector<int>{2, 4, 3, 1, 0}));
}

// Taps go to screen positions through the driver and skip press(), whose pause would be longer
// than the rest being tested.
TEST_F(ForestTest, AButtonRestsForATenthOfASecondOthersDoNot) {
    start({});
    auto* board = openBoard();
    auto* button = child("button2");
    auto* light = child("3");
    auto centre = [](stage::Node* n) {
        const auto s = n->getContentSize();
        return n->convertToWorldSpace(stage::Vec2(s.width / 2, s.height / 2));
    };
    const auto at = centre(button);
    driver.tap(at.x, at.y);
    EXPECT_TRUE(light->isVisible());
    // Three frames are 0.05 seconds at 60 frames a second, inside the tenth of a second.
    driver.stepFrames(3);
    driver.tap(at.x, at.y);  // 0.05 s later: dead
    const auto other = centre(child("button4"));
    driver.tap(other.x, other.y);
    // The 2 appears once, so the second tap was dropped, while the 4 tapped in the same moment was
    // taken: the rest belongs to the single button, not to the board.
    EXPECT_EQ(board->getHistory(), (std::vector<int>{0, 0, 0, 2, 4}));
    driver.wait(0.1);
    // About 0.15 seconds after the first tap the light is off and the button is ready again. The
    // next 2 pushes out the oldest zero, which leaves 0, 0, 2, 4, 2.
    EXPECT_FALSE(light->isVisible());
    driver.tap(at.x, at.y);
    EXPECT_EQ(board->getHistory(), (std::vector<int>{0, 0, 2, 4, 2}));
}

TEST_F(ForestTest, LeavingTheBoardForgetsThePresses) {
    start({});
    openBoard();
    press(2);
    press(4);
    back();
    tap("obj");
    auto* board = dynamic_cast<SignBoardLayer*>(top());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getHistory(), std::vector<int>(SignBoardLayer::SIGNBOARD_NUM, 0));
    // With 2 and 4 pressed before leaving, these two would complete 0, 2, 4, 3, 1 if the history
    // had survived. From a fresh start they give 0, 0, 0, 3, 1.
    press(3);
    press(1);
    driver.wait(1);
    EXPECT_FALSE(isComplete(ProgressManager::SIGN_BOARD));
}

// Hats already standing in the answer before the gate opens must be set again.
TEST_F(ForestTest, TheSolvePutsBackHatsThatStandInTheAnswer) {
    struct Case {
        const char* name;
        std::vector<int> before;
        std::vector<int> after;
    };
    // The solve resets the hats when they stand exactly in the answer. Any other arrangement is
    // the player's own work and has to stay as it is.
    const Case cases[] = {
        {"in the answer", DishwareShelfLayer::CORRECT_HAT, DishwareShelfLayer::DEFAULT_HAT},
        {"one stack off", {2, 3, 5, 1}, {2, 3, 5, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start({});
        // The arrangement is static and not part of a view, so it can be set without opening the
        // shelf. It has to be set after start() and before the solve looks at it.
        DishwareShelfLayer::currentHat = c.before;
        openBoard();
        for (int b : {2, 4, 3, 1}) press(b);
        driver.wait(0.5);
        ASSERT_TRUE(isComplete(ProgressManager::SIGN_BOARD));
        EXPECT_EQ(DishwareShelfLayer::currentHat, c.after);
    }
}

// ---------------------------------------------------------------- party venue

TEST_F(ForestTest, TheVenueShowsItsRabbitUntilTheClearAndAlwaysLetsIn) {
    // The clear takes away the rabbit but not the way in: the tap on "obj" has to open the room in
    // both states.
    for (bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "cleared" : "not cleared");
        start({{}, {}, cleared ? std::vector<Cond>{ProgressManager::CLEAR} : std::vector<Cond>{}});
        openOnTop<PartyRoomViewLayer>();
        EXPECT_EQ(child("rabbit")->isVisible(), !cleared);
        tap("obj");
        EXPECT_NE(dynamic_cast<PartyRoomLayer*>(top()), nullptr);
    }
}

TEST_F(ForestTest, TheTableShowsHowFarTheTeapotHasCome) {
    struct Case {
        const char* name;
        Saved saved;
        bool swords[3];
        bool lid, mouse, key, figures;
    };
    // The swords show one by one, but the lid, the mouse and the key change only when all three
    // are in. The clear then puts the lid back and hides the figures, while the mouse stays.
    // Taking the key hides the key and nothing else.
    const Case cases[] = {
        {"nothing in", {}, {false, false, false}, true, false, false, true},
        {"the yellow sword in", {{}, {ItemManager::SWORD_YELLOW}, {}}, {false, true, false}, true, false, false, true},
        {"blue and red in",
         {{}, {ItemManager::SWORD_BLUE, ItemManager::SWORD_RED}, {}},
         {true, false, true},
         true,
         false,
         false,
         true},
        {"all three in", allSwordsUsed, {true, true, true}, false, true, true, true},
        {"the key taken",
         {{ItemManager::KEY_MOUSE}, allSwordsUsed.used, {}},
         {true, true, true},
         false,
         true,
         false,
         true},
        {"cleared once",
         {{}, allSwordsUsed.used, {ProgressManager::CLEAR}},
         {true, true, true},
         true,
         true,
         true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.saved);
        openOnTop<PartyRoomLayer>();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(child("sword" + std::to_string(i + 1))->isVisible(), c.swords[i]) << "sword " << i + 1;
        EXPECT_EQ(child("lid")->isVisible(), c.lid);
        EXPECT_EQ(child("mouse")->isVisible(), c.mouse);
        EXPECT_EQ(child("key")->isVisible(), c.key);
        for (const char* name : {"green", "yellow", "rabbit"}) EXPECT_EQ(child(name)->isVisible(), c.figures) << name;
    }
}

TEST_F(ForestTest, TheFiguresOpenTheirHatPictures) {
    const std::pair<const char*, const std::string*> cases[] = {
        {"green", &Constants::Expansions::HAT_BLUE},
        {"yellow", &Constants::Expansions::HAT_YELLOW},
    };
    start({});
    openOnTop<PartyRoomLayer>();
    for (const auto& [figure, picture] : cases) {
        SCOPED_TRACE(figure);
        tap(figure);
        // Takes the first picture found below the view that the tap opened. The type is enough to
        // find it, as the file name is what the test is about.
        auto* image = dynamic_cast<stage::ImageView*>(
            PlayDriver::findBelow(top(), [](stage::Node* n) { return dynamic_cast<stage::ImageView*>(n); }));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getFileName(), *picture);
        back();
        EXPECT_NE(dynamic_cast<PartyRoomLayer*>(top()), nullptr);
    }
}

// ---------------------------------------------------------------- teapot

TEST_F(ForestTest, OnlyASwordGoesIntoThePot) {
    for (It selected : {ItemManager::NONE, ItemManager::HAMMER}) {
        SCOPED_TRACE(selected);
        // The red sword is held in both rounds but never selected, so a pot that looked at what is
        // held and not at what is selected would use it and fail.
        start({{ItemManager::HAMMER, ItemManager::SWORD_RED}, {}, {}});
        openOnTop<TeapotLayer>();
        if (selected != ItemManager::NONE) select(selected);
        tap("obj");
        driver.wait(1);
        EXPECT_EQ(soundsNamed(Sound::DHUKUSHI), 0);
        EXPECT_FALSE(used(ItemManager::SWORD_RED));
        EXPECT_FALSE(used(ItemManager::HAMMER));
        // The slots are tagged 0, 1 and 2 in the order blue, yellow, red, so 2 is where the red
        // sword would have appeared.
        EXPECT_EQ(child("front")->getChildByTag(2)->getOpacity(), 0);
    }
}

TEST_F(ForestTest, EachSwordGoesIntoItsOwnSlot) {
    for (It sword : {ItemManager::SWORD_BLUE, ItemManager::SWORD_YELLOW, ItemManager::SWORD_RED}) {
        SCOPED_TRACE(sword);
        start({{sword}, {}, {}});
        openOnTop<TeapotLayer>();
        select(sword);
        tap("obj");
        EXPECT_EQ(soundsNamed(Sound::DHUKUSHI), 1);
        EXPECT_FLOAT_EQ(driver.sounds().back().value, 0.7f);
        EXPECT_TRUE(used(sword));
        EXPECT_TRUE(GameManager::getInstance()->isIgnoringInteractionEvents());
        // Input is ignored from the stab on and must be free again by 0.85 seconds, when the sword
        // is fully shown.
        driver.wait(0.85);
        EXPECT_FALSE(GameManager::getInstance()->isIgnoringInteractionEvents());
        for (int t = 0; t < TeapotLayer::SWORD_NUM; ++t)
            EXPECT_EQ(child("front")->getChildByTag(t)->getOpacity(), t == sword - ItemManager::SWORD_BLUE ? 255 : 0)
                << "slot " << t;
        // One sword is not enough: the condition stays open and the lid stays on, whichever colour
        // went in.
        EXPECT_FALSE(isComplete(ProgressManager::TEAPOT_SWORDS));
        EXPECT_TRUE(child("lid")->isVisible());
    }
}

// Whichever sword goes in last starts the mouse's jump.
TEST_F(ForestTest, TheThirdSwordStartsTheCutScene) {
    const It swords[] = {ItemManager::SWORD_BLUE, ItemManager::SWORD_YELLOW, ItemManager::SWORD_RED};
    for (It last : swords) {
        SCOPED_TRACE(last);
        Saved saved;
        saved.held = {last};
        // The other two swords are stored as used, so the pot starts with two slots filled and the
        // held one completes the set.
        for (It s : swords)
            if (s != last) saved.used.push_back(s);
        start(saved);
        openOnTop<TeapotLayer>();
        select(last);
        ASSERT_EQ(driver.tapPath("obj"), "");
        const double stabbed = driver.now();
        // Waits until t seconds after the stab. All the times below are measured from that one
        // moment, so they must be given in rising order.
        auto at = [&](double t) { driver.wait(stabbed + t - driver.now()); };
        auto* front = child("front");
        auto* picture1 = child("action_1");
        auto* picture2 = child("action_2");
        auto* jumper = child<stage::ImageView>("action_");
        auto* tagged = front->getChildByTag(-1);
        // The condition is complete right after the tap, long before the scene has played out, so
        // leaving the game halfway does not lose the solved pot.
        EXPECT_TRUE(isComplete(ProgressManager::TEAPOT_SWORDS));

        // Most checks sit 0.05 seconds after the step they look for. The first picture is there at
        // 2 seconds, the pot shakes from about 3 and is at rest again by 5.2, the lid comes off at
        // 6, the jump starts at 7 and the splash is heard at 10.
        at(2.05);
        EXPECT_EQ(picture1->getOpacity(), 255);
        at(3.15);
        EXPECT_NE(front->getRotation(), 0.f) << "the pot shakes";
        at(5.2);
        EXPECT_FLOAT_EQ(front->getRotation(), 0.f);
        EXPECT_TRUE(child("lid")->isVisible());
        at(6.05);
        EXPECT_FALSE(child("lid")->isVisible());
        EXPECT_FALSE(child("open")->isVisible());
        for (auto* n : {static_cast<stage::Node*>(picture2), static_cast<stage::Node*>(jumper), tagged})
            EXPECT_EQ(n->getOpacity(), 255);
        EXPECT_EQ(soundsNamed(Sound::DOOR_CLOSE_LIGHT), 1);
        at(7.05);
        EXPECT_EQ(soundsNamed(Sound::JUMP), 1);
        EXPECT_EQ(soundsNamed(Sound::WATER_DROP), 0);
        at(7.15);
        // The jumper switches between two pictures about every tenth of a second, so checks at
        // 7.15 and 7.25 see one and then the other.
        EXPECT_EQ(jumper->getFileName(), TeapotLayer::MOUSE2);
        at(7.25);
        EXPECT_EQ(jumper->getFileName(), TeapotLayer::MOUSE1);
        at(10.05);
        EXPECT_EQ(soundsNamed(Sound::WATER_DROP), 1);
        EXPECT_FLOAT_EQ(jumper->getRotation(), 800.f);
        EXPECT_EQ(jumper->getPosition(), stage::Vec2(320, 1000));
        at(12.9);
        // BACK is still locked at 12.9 and free at 13.05, once the cut scene's pictures have
        // faded. The jumper's own picture stays visible.
        EXPECT_FALSE(backUsable());
        at(13.05);
        for (auto* n : {picture1, picture2, static_cast<stage::Widget*>(tagged)}) EXPECT_EQ(n->getOpacity(), 0);
        EXPECT_EQ(jumper->getOpacity(), 255);
        EXPECT_TRUE(backUsable());
    }
}

TEST_F(ForestTest, AfterTheCutSceneTheTableAndTheCupShowTheMouse) {
    Saved saved;
    saved.held = {ItemManager::SWORD_RED};
    saved.used = {ItemManager::SWORD_BLUE, ItemManager::SWORD_YELLOW};
    start(saved);
    openOnTop<PartyRoomLayer>();
    EXPECT_FALSE(child("mouse")->isVisible());
    tap("teapot");
    select(ItemManager::SWORD_RED);
    tap("obj");
    // Longer than what remains of the cut scene after the tap, since BACK does nothing until the
    // scene has ended.
    driver.wait(13);
    back();
    // The table lay below the teapot all the time and was built with the mouse hidden, so it has
    // to redraw itself when it becomes the top view again.
    EXPECT_TRUE(child("mouse")->isVisible());
    EXPECT_TRUE(child("key")->isVisible());
    EXPECT_FALSE(child("lid")->isVisible());
    tap("teaCup");
    EXPECT_TRUE(child("mouse")->isVisible());
    tap("key");
    driver.wait(0.3);
    EXPECT_TRUE(got(ItemManager::KEY_MOUSE));
}

TEST_F(ForestTest, TheTeapotRedrawsFromTheSwordsAndTheClear) {
    struct Case {
        const char* name;
        Saved saved;
        bool lid, peek, rabbit;
    };
    const Case cases[] = {
        {"before the swords", {}, true, true, true},
        {"all three in", allSwordsUsed, false, false, true},
        {"cleared once", {{}, allSwordsUsed.used, {ProgressManager::CLEAR}}, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.saved);
        openOnTop<TeapotLayer>();
        for (int t = 0; t < TeapotLayer::SWORD_NUM; ++t)
            EXPECT_EQ(child("front")->getChildByTag(t)->getOpacity(), c.saved.used.empty() ? 0 : 255);
        EXPECT_EQ(child("lid")->isVisible(), c.lid);
        // The peek at "open" is possible while the lid is on. With the swords in and no clear yet,
        // the lid is gone and the peek is switched off; the clear brings both back.
        EXPECT_EQ(child("open")->isTouchEnabled(), c.peek);
        EXPECT_EQ(child("rabbit")->isVisible(), c.rabbit);
        EXPECT_FALSE(child("bonus")->isVisible());
    }
}

TEST_F(ForestTest, ThePeekShowsTheMouseOrAfterTheClearTheBonusPiece) {
    struct Case {
        const char* name;
        Saved saved;
        bool mouse, bonus;
    };
    // Before the clear the peek shows the mouse, after it the bonus piece, and once that piece has
    // been taken it shows neither.
    const Case cases[] = {
        {"before the clear", {}, true, false},
        {"cleared, piece there", {{}, allSwordsUsed.used, {ProgressManager::CLEAR}}, false, true},
        {"cleared, piece found", {{ItemManager::BONUS_4}, allSwordsUsed.used, {ProgressManager::CLEAR}}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.saved);
        openOnTop<TeapotLayer>();
        auto* open = child("open");
        ASSERT_EQ(driver.tapNode(open), "");
        EXPECT_EQ(open->getOpacity(), 255);
        EXPECT_FALSE(child("lid")->isVisible());
        EXPECT_EQ(child("mouse")->isVisible(), c.mouse);
        EXPECT_EQ(child("bonus")->isVisible(), c.bonus);
        EXPECT_EQ(soundsNamed(Sound::DOOR_CLOSE_LIGHT), 1);
        driver.wait(0.5);
        // The driver can deliver the tap, but the pot ignores it. The unchanged sound count shows
        // that, and not the return value.
        ASSERT_EQ(driver.tapNode(open), "");
        EXPECT_EQ(soundsNamed(Sound::DOOR_CLOSE_LIGHT), 1) << "a second peek within 1.5 s";
        // About 1.05 seconds after the peek began, the lid is back on with a second sound. The
        // third tap follows at about 1.55, just past the 1.5 seconds during which another peek is
        // refused.
        driver.wait(0.55);
        EXPECT_EQ(open->getOpacity(), 0);
        EXPECT_TRUE(child("lid")->isVisible());
        EXPECT_FALSE(child("mouse")->isVisible());
        EXPECT_FALSE(child("bonus")->isVisible());
        EXPECT_EQ(soundsNamed(Sound::DOOR_CLOSE_LIGHT), 2);
        driver.wait(0.5);
        EXPECT_EQ(driver.tapNode(open), "");
        EXPECT_EQ(soundsNamed(Sound::DOOR_CLOSE_LIGHT), 3);
        if (c.bonus) {
            // The piece can be taken while the peek is open, so the tap has to follow the third
            // opening at once, before the lid closes again.
            tap("bonus");
            driver.wait(0.3);
            EXPECT_TRUE(got(ItemManager::BONUS_4));
        }
    }
}

// ---------------------------------------------------------------- tea cup

TEST_F(ForestTest, TheMouseAndItsKeySitInTheCupOnceAllSwordsAreIn) {
    struct Case {
        const char* name;
        Saved saved;
        bool mouse, key, rabbit;
    };
    const Case cases[] = {
        {"two swords in", {{}, {ItemManager::SWORD_BLUE, ItemManager::SWORD_RED}, {}}, false, false, true},
        {"all three in", allSwordsUsed, true, true, true},
        {"key taken", {{ItemManager::KEY_MOUSE}, allSwordsUsed.used, {}}, true, false, true},
        {"cleared once", {{}, allSwordsUsed.used, {ProgressManager::CLEAR}}, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.saved);
        openOnTop<TeaCupLayer>();
        EXPECT_EQ(child("mouse")->isVisible(), c.mouse);
        EXPECT_EQ(child("key")->isVisible(), c.key);
        EXPECT_EQ(child("rabbit")->isVisible(), c.rabbit);
        // No case stores this condition, so opening the cup must have set it from the three used
        // swords. With two swords in, it has to stay open.
        EXPECT_EQ(isComplete(ProgressManager::TEAPOT_SWORDS), c.mouse);
    }
}

// The limit counts what is held now, not what was ever found: with five held items and three used
// swords, eight have been found, yet the key can still be taken. With a sixth in the bar it is
// refused.
TEST_F(ForestTest, TheKeyObeysTheSixItemRule) {
    for (bool six : {false, true}) {
        SCOPED_TRACE(six ? "six held" : "five held");
        Saved saved = allSwordsUsed;
        saved.held = {ItemManager::COIN1, ItemManager::COIN2, ItemManager::CLOCK, ItemManager::CARROT,
                      ItemManager::HAMMER};
        if (six) saved.held.push_back(ItemManager::DRIVER);
        start(saved);
        openOnTop<TeaCupLayer>();
        tap("key");
        driver.wait(0.3);
        EXPECT_EQ(got(ItemManager::KEY_MOUSE), !six);
        EXPECT_EQ(dialogShown(MessageConstants::FrameLayer::ITEM_MAX), six);
        if (six) {
            // A refused key has to stay where it is and stay touchable; otherwise a player with a
            // full bar could never come back for it.
            EXPECT_TRUE(child("key")->isVisible());
            EXPECT_TRUE(child("key")->isTouchEnabled());
        }
    }
}

// Every visit with the three swords in marks 2019 again, and saves it.
TEST_F(ForestTest, OpeningThePotOrTheCupWithAllSwordsInSavesTheirCondition) {
    for (bool cup : {false, true}) {
        SCOPED_TRACE(cup ? "tea cup" : "teapot");
        start(allSwordsUsed);
        // Checked before the view is opened, so that finding the row afterwards proves the visit
        // wrote it and not the setup.
        ASSERT_EQ(savedConditions().find("2019,1"), std::string::npos);
        if (cup)
            openOnTop<TeaCupLayer>();
        else
            openOnTop<TeapotLayer>();
        EXPECT_NE(savedConditions().find("2019,1"), std::string::npos);
    }
}

// The teapot's redraw looks at the swords twice, once for the lid and once for
// the peek, and each look saves 2019 again: a save lost to a full disk on the
// first look is made good by the second.
TEST_F(ForestTest, TheTeapotsSecondLookAtTheSwordsSavesAgain) {
    start(allSwordsUsed);
    ASSERT_EQ(savedConditions().find("2019,1"), std::string::npos);
    // Set after start() and directly before the pot is opened, so that the failing write is the
    // pot's own first save and not one made while the game was being built.
    stage::Files::get().failNextWriteAfter(0);
    openOnTop<TeapotLayer>();
    stage::Files::get().failNextWriteAfter(-1);
    EXPECT_NE(savedConditions().find("2019,1"), std::string::npos);
    // What is shown follows the swords and not the file, so the lid and the peek have to be right
    // although the first save failed.
    EXPECT_FALSE(child("lid")->isVisible());
    EXPECT_FALSE(child("open")->isTouchEnabled());
}
