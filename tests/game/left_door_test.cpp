// The left wall's door, played through the hub: the knob woken by the clock
// and opened by the mouse key, the door opening when the knob close-up goes,
// the colour lock and its chips behind it, the inner door, the ending and
// the bonus piece that floats behind the door after the first clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Common/BaseLayer.h"
#include "Constants/Constants.h"
#include "ObjectLayer/LeftWall/DoorEntranceLayer.h"
#include "ObjectLayer/LeftWall/DoorInputLayer.h"
#include "ObjectLayer/LeftWall/DoorKnobLayer.h"
#include "ObjectLayer/LeftWall/DoorLayer.h"
#include "Scene/ItemListLayer.h"
#include "Scene/ItemViewLayer.h"
#include "scene_fixture.h"
#include "stage/Audio.h"
#include "stage/Host.h"

namespace {

using Sound = SoundManager::fileName;
using Colors = std::vector<DoorInputLayer::ColorType>;
// One step of the 60-frames-a-second clock, in seconds. Checks set just before or after an event
// use it as their margin, since an event takes effect on a whole frame.
constexpr double FRAME = 1.0 / 60;

// Holds the shared steps. Each open helper builds on the one before it, from game to door to knob,
// or from door to entrance to lock, and checks that the expected view came out on top. The colours
// are a static of DoorInputLayer that outlives a test, so they are reset on both sides of each
// one.
class LeftDoorTest : public GameSceneFixture {
protected:
    // Each test starts its own game from the saved state it needs.
    void SetUp() override { DoorInputLayer::currentColorTypes = DoorInputLayer::DEFAULT_COLOR_TYPES; }
    void TearDown() override {
        DoorInputLayer::currentColorTypes = DoorInputLayer::DEFAULT_COLOR_TYPES;
        GameSceneFixture::TearDown();
    }

    // A saved game, then the door close-up opened from the hub's left wall.
    void openDoor(const std::function<void()>& saved = nullptr) {
        // The callback prepares the progress, items and colours the game starts with. It has to be
        // passed in here rather than run afterwards, because the views read that state as they are
        // built.
        openGame(true, saved);
        tap("/footer/left");
        tap("left/door");
        // ASSERT leaves this helper and not the test that called it. It also needs a function
        // returning void, which is why the open helpers return nothing.
        ASSERT_NE(topAs<DoorLayer>(), nullptr);
    }
    void openKnob(const std::function<void()>& saved = nullptr) {
        openDoor(saved);
        tap("knob");
        ASSERT_NE(topAs<DoorKnobLayer>(), nullptr);
    }
    // The door entrance, reached through the open door.
    void openEntrance(const std::function<void()>& saved = nullptr) {
        // With the mouse key used and LEFT_DOOR complete, the door is built already open and plays
        // no opening scene. The caller's own state is applied last, so it can add to these
        // settings or override them.
        openDoor([saved, this] {
            setItem(ItemManager::KEY_MOUSE, true, true);
            complete(ProgressManager::LEFT_DOOR);
            if (saved) saved();
        });
        tap("open");
        ASSERT_NE(topAs<DoorEntranceLayer>(), nullptr);
    }
    void openLock(const std::function<void()>& saved = nullptr) {
        openEntrance(saved);
        tap("input");
        ASSERT_NE(topAs<DoorInputLayer>(), nullptr);
    }

    // Taps without waiting; the tap's time.
    double tapNow(const std::string& path) {
        // An empty string means the tap went through; otherwise the text says why not. EXPECT is
        // used because ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(driver.tapPath(path), "");
        return driver.now();
    }
    // The close-up a caught piece opens.
    void closeItemView() {
        // Looks among the scene's direct children, because the item close-up is added there and
        // not inside the door view. With no close-up present the loop ends quietly, so callers
        // check the item itself afterwards.
        for (auto* added : scene->getChildren())
            if (auto* view = dynamic_cast<ItemViewLayer*>(added)) {
                auto* close = PlayDriver::findBelow(
                    view, [](stage::Node* n) { return n->getName() == Constants::ItemViewLayer::CLOSE; });
                ASSERT_NE(close, nullptr);
                ASSERT_EQ(driver.tapNode(close), "");
                // The close tap can change the child list this loop is walking, so the function
                // must return here without taking another step of the loop.
                driver.wait(0.5);
                return;
            }
    }
    template <class T>
    T* topAs() const {
        // The cast gives null when the top view is of another type, so one comparison with null
        // tells a test which view is showing.
        return dynamic_cast<T*>(top());
    }
    // A child of the top view.
    stage::Node* child(const std::string& path) const {
        // Paths start from the top view unless a test sets lookupRoot. A missing node is recorded
        // as a failure with the reason and null is returned, so a test that uses the result
        // directly relies on the path being right.
        std::string why;
        auto* found = driver.find(path, &why);
        EXPECT_NE(found, nullptr) << why;
        return found;
    }
    bool tappable(const std::string& path) const { return driver.whyNotTappable(child(path)).empty(); }

    // Times of the effect since `from`, relative to it.
    std::vector<double> effectTimes(const std::string& file, double from) const {
        // Keeps the order of the sound log. The tiny allowance lets a sound made at the very
        // moment of `from` count in spite of rounding. A sound logged at 12.75 with `from` at 11.0
        // is returned as 1.75.
        std::vector<double> out;
        for (const auto& e : driver.sounds())
            if (e.what == "playEffect" && e.file == file && e.time >= from - 1e-9) out.push_back(e.time - from);
        return out;
    }
    bool used(ItemManager::ItemType type) { return ItemManager::getInstance()->getItem(type)->isUse(); }
    // Waits until `seconds` after `from`.
    void waitUntil(double from, double seconds) { driver.wait(from + seconds - driver.now()); }
};

// ---------------------------------------------------------------- door knob

TEST_F(LeftDoorTest, TheKnobAnswersOnlyTheClockWhileAsleepAndOnlyTheKeyWhenAwake) {
    // Here `woken` and `unlocked` mean that this one tap does it. A knob that was awake from the
    // start therefore has clockUsed true and woken false.
    struct Case {
        const char* name;
        bool clockUsed;
        ItemManager::ItemType selected;
        bool woken, unlocked;
    };
    const Case cases[] = {
        {"asleep, nothing selected", false, ItemManager::NONE, false, false},
        {"asleep, key selected", false, ItemManager::KEY_MOUSE, false, false},
        {"asleep, clock selected", false, ItemManager::CLOCK, true, false},
        {"awake, nothing selected", true, ItemManager::NONE, false, false},
        {"awake, key selected", true, ItemManager::KEY_MOUSE, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openKnob([&c, this] {
            setItem(ItemManager::CLOCK, true, c.clockUsed);
            setItem(ItemManager::KEY_MOUSE, true, false);
        });
        if (c.selected != ItemManager::NONE) select(c.selected);
        const double at = tapNow("obj");
        // Two seconds is late enough for the first bell, which comes at 1.75, and early enough
        // that both scenes are still running: waking lasts six seconds and the key scene about
        // five. The input check below depends on that.
        driver.wait(2.0);
        // The clock counts as used either from the saved state or through this tap, so both flags
        // are joined.
        EXPECT_EQ(used(ItemManager::CLOCK), c.clockUsed || c.woken);
        EXPECT_EQ(used(ItemManager::KEY_MOUSE), c.unlocked);
        EXPECT_EQ(effectTimes(Sound::BELL, at).empty(), !c.woken);
        EXPECT_EQ(GameManager::getInstance()->isIgnoringInteractionEvents(), c.woken || c.unlocked);
    }
}

TEST_F(LeftDoorTest, TheClockRingsFromOneAndAHalfSecondsAndTheKnobWakesAtFour) {
    openKnob([this] { setItem(ItemManager::CLOCK, true, false); });
    select(ItemManager::CLOCK);
    auto* knob = child("obj");
    auto* surprise = child("odoroki");
    auto* placed = child("clock1");
    const double at = tapNow("obj");
    EXPECT_TRUE(used(ItemManager::CLOCK)) << "the clock leaves the bar at once";

    // These waits are all measured from the tap and not from each other, so small overruns do not
    // add up through the scene.
    waitUntil(at, 1.0 + FRAME);
    EXPECT_EQ(placed->getOpacity(), 255);
    EXPECT_FALSE(surprise->isVisible());
    // Just before four seconds the surprise mark is already up while the awake picture, shown by
    // the opacity of `obj`, is still at 0. This pins the order of the two.
    waitUntil(at, 3.95);
    EXPECT_TRUE(surprise->isVisible());
    EXPECT_EQ(knob->getOpacity(), 0) << "still asleep";
    waitUntil(at, 4.0 + 2 * FRAME);
    EXPECT_EQ(knob->getOpacity(), 255);
    // The bell sounds repeatedly, so the first and last times are checked instead of a count.
    const auto bells = effectTimes(Sound::BELL, at);
    ASSERT_FALSE(bells.empty());
    EXPECT_NEAR(bells.front(), 1.75, FRAME);
    EXPECT_LT(bells.back(), 4.0 + FRAME) << "the bell ends at four";
    EXPECT_EQ(child("clock2")->getOpacity(), 0);

    // The knob is awake from four seconds, but input stays blocked until six. The sleep marks,
    // tagged 0 to 2, must be dark by now.
    waitUntil(at, 5.95);
    EXPECT_TRUE(GameManager::getInstance()->isIgnoringInteractionEvents());
    EXPECT_FALSE(tappable("obj"));
    for (int mark = 0; mark < 3; ++mark) EXPECT_EQ(child("front")->getChildByTag(mark)->getOpacity(), 0);
    waitUntil(at, 6.0 + 2 * FRAME);
    EXPECT_FALSE(GameManager::getInstance()->isIgnoringInteractionEvents());
    EXPECT_FALSE(surprise->isVisible());
    const auto cheers = effectTimes(Sound::GREATE, at);
    ASSERT_EQ(cheers.size(), 1u);
    EXPECT_NEAR(cheers.front(), 6.0, FRAME);
    EXPECT_TRUE(tappable("obj"));
}

// Opening the knob close-up: the sleep marks blink from the start of their
// cycle while the clock is unused, and stay dark once it is.
TEST_F(LeftDoorTest, SleepMarksBlinkOnlyWhileTheKnobIsAsleep) {
    for (bool clockUsed : {false, true}) {
        SCOPED_TRACE(clockUsed ? "awake" : "asleep");
        openDoor([clockUsed, this] { setItem(ItemManager::CLOCK, true, clockUsed); });
        // The marks are timed from the opening tap, so it is made without waiting; a wait of
        // unknown length would shift every time below.
        const double at = tapNow("knob");
        auto* front = child("front");
        ASSERT_NE(front, nullptr);
        // Mark i comes on at 0.5 (i + 1) s and all fade out from 2.5 s.
        const double onAt[] = {0.5, 1.0, 1.5};
        // Each mark is sampled 0.05 s either side of its moment. Mark 1 must be dark at 0.95 and,
        // for a sleeping knob, fully lit at 1.05.
        for (int mark = 0; mark < 3; ++mark) {
            waitUntil(at, onAt[mark] - 0.05);
            EXPECT_EQ(front->getChildByTag(mark)->getOpacity(), 0) << "mark " << mark;
            waitUntil(at, onAt[mark] + 0.05);
            EXPECT_EQ(front->getChildByTag(mark)->getOpacity(), clockUsed ? 0 : 255) << "mark " << mark;
        }
        // The fade that starts at 2.5 s is over by now, and the next cycle has not yet lit its
        // first mark.
        waitUntil(at, 3.05);
        for (int mark = 0; mark < 3; ++mark) EXPECT_EQ(front->getChildByTag(mark)->getOpacity(), 0);
        EXPECT_EQ(child("obj")->getOpacity(), clockUsed ? 255 : 0);
    }
}

TEST_F(LeftDoorTest, TheKeySceneClosesTheKnobAndTheDoorOpensBelow) {
    openKnob([this] {
        setItem(ItemManager::CLOCK, true, true);
        setItem(ItemManager::KEY_MOUSE, true, false);
    });
    select(ItemManager::KEY_MOUSE);
    const double at = tapNow("obj");
    EXPECT_TRUE(used(ItemManager::KEY_MOUSE));

    // Just before five seconds the knob view is still on top with the scene's first picture
    // showing, and the door's progress has not been set.
    waitUntil(at, 4.95);
    EXPECT_NE(topAs<DoorKnobLayer>(), nullptr);
    EXPECT_FALSE(isComplete(ProgressManager::LEFT_DOOR));
    auto* frame1 = child("action_1");
    EXPECT_TRUE(frame1->isVisible());
    EXPECT_EQ(frame1->getOpacity(), 255);
    waitUntil(at, 5.0 + 2 * FRAME);
    EXPECT_TRUE(isComplete(ProgressManager::LEFT_DOOR)) << "the door redraws as the knob starts to close";
    // From here the top view is the door, so the child lookups below find the door's nodes and no
    // longer the knob's.
    waitUntil(at, 5.2);
    ASSERT_NE(topAs<DoorLayer>(), nullptr);
    const auto unlock = effectTimes(Sound::DOOR_OPEN_LIGHT, at);
    ASSERT_EQ(unlock.size(), 1u);
    EXPECT_NEAR(unlock.front(), 3.0, FRAME);

    // The knob is swapped for the doorway as soon as the door redraws, but the doorway starts
    // fully transparent. It is visible as a node before anything can be seen of it.
    auto* doorway = child("open");
    EXPECT_FALSE(child("knob")->isVisible());
    EXPECT_TRUE(doorway->isVisible());
    // The redraw comes at five seconds, the creak and the fade one second later, and the fade
    // takes two more. That puts the fully open door at eight seconds, when taps work again.
    waitUntil(at, 6.0 - FRAME);
    EXPECT_EQ(doorway->getOpacity(), 0);
    EXPECT_TRUE(effectTimes(Sound::DOOR_OPEN_OLD, at).empty());
    waitUntil(at, 7.9);
    const auto creak = effectTimes(Sound::DOOR_OPEN_OLD, at);
    ASSERT_EQ(creak.size(), 1u);
    EXPECT_NEAR(creak.front(), 6.0, 2 * FRAME);
    EXPECT_LT(doorway->getOpacity(), 255);
    EXPECT_FALSE(tappable("open")) << "taps blocked for three seconds";
    waitUntil(at, 8.1);
    EXPECT_EQ(doorway->getOpacity(), 255);
    tap("open");
    EXPECT_NE(topAs<DoorEntranceLayer>(), nullptr);
}

TEST_F(LeftDoorTest, TheDoorShowsTheItemsAndConditionsItIsBuiltWith) {
    // `opensNow` marks a door that is built with its key used but its progress not yet set, so it
    // runs the opening scene by itself.
    struct Case {
        const char* name;
        bool clockUsed, keyUsed, doorOpen;
        int objectOpacity;
        bool objectTakesTouches, opensNow;
    };
    const Case cases[] = {
        {"nothing used", false, false, false, 0, true, false},
        {"clock used", true, false, false, 255, true, false},
        {"key used, door not yet open", true, true, false, 255, false, true},
        {"door open", true, true, true, 255, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openDoor([&c, this] {
            setItem(ItemManager::CLOCK, true, c.clockUsed);
            setItem(ItemManager::KEY_MOUSE, true, c.keyUsed);
            if (c.doorOpen) complete(ProgressManager::LEFT_DOOR);
        });
        // Moves the start of the sound count back a little, so that the count reaches to around
        // the moment the door was built.
        const double built = driver.now() - 0.2;
        EXPECT_EQ(child("obj")->getOpacity(), c.objectOpacity);
        EXPECT_EQ(dynamic_cast<stage::Widget*>(child("obj"))->isTouchEnabled(), c.objectTakesTouches);
        // A door that opens now has its progress set already at this point, before the doorway has
        // faded in. The flag does not wait for the scene.
        EXPECT_TRUE(isComplete(ProgressManager::LEFT_DOOR) == (c.doorOpen || c.opensNow));
        EXPECT_EQ(child("knob")->isVisible(), !(c.doorOpen || c.opensNow));
        EXPECT_EQ(child("open")->getOpacity(), c.doorOpen ? 255 : 0);
        // Covers the one-second delay and the two-second fade of the opening. A door that was
        // already open stays at 255 and must not creak.
        driver.wait(3.0);
        EXPECT_EQ(child("open")->getOpacity(), c.doorOpen || c.opensNow ? 255 : 0);
        EXPECT_EQ(effectTimes(Sound::DOOR_OPEN_OLD, built).size(), c.opensNow ? 1u : 0u);
    }
}

// ---------------------------------------------------------------- colour lock

TEST_F(LeftDoorTest, EachTapMovesAButtonToTheNextColourAndSixTapsComeRound) {
    openLock();
    // Buttons are named from 1 and the colour list counts from 0, so button "3" is entry 2.
    auto* button = dynamic_cast<stage::Widget*>(child("3"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getColor(), DoorInputLayer::COLOR_VARIATIONS[DoorInputLayer::CREAM]);
    // A button's tag is its index in the colour table. Cream is 1, so six taps go 2, 3, 4, 5, wrap
    // to 0 and end on 1 again.
    const int expected[] = {2, 3, 4, 5, 0, 1};
    for (int next : expected) {
        tap("3");
        EXPECT_EQ(button->getTag(), next);
        EXPECT_EQ(button->getColor(), DoorInputLayer::COLOR_VARIATIONS[next]);
        EXPECT_EQ(DoorInputLayer::currentColorTypes[2], next);
    }
    // Comparing the whole list also shows that tapping one button left the other five alone.
    EXPECT_EQ(DoorInputLayer::currentColorTypes, DoorInputLayer::DEFAULT_COLOR_TYPES);
    // Counting from time 0 takes in the whole sound log, so the six taps must account for every
    // button sound.
    EXPECT_EQ(effectTimes(Sound::VANITY_BTN, 0).size(), 6u);
}

// BACK in the same frame gap as the sixth right colour: the lock goes with
// its answer standing, and BACK is usable again at once below it.
TEST_F(LeftDoorTest, BackTappedWithTheLastColourLeavesBackUsableBelow) {
    openLock([] {
        DoorInputLayer::currentColorTypes = DoorInputLayer::CORRECT_COLOR_TYPES;
        DoorInputLayer::currentColorTypes[5] = DoorInputLayer::BLUE;  // one tap short of cream
    });
    // Neither tap waits, so no frame runs between them. With a wait here the lock would notice the
    // answer and block BACK first.
    tapNow("6");
    ASSERT_EQ(driver.tapPath("/footer/back"), "");
    driver.wait(0.3);
    ASSERT_NE(topAs<DoorEntranceLayer>(), nullptr);
    // The right colours stay set, yet the lock is not solved, because it closed before the answer
    // had stood for half a second.
    EXPECT_EQ(DoorInputLayer::currentColorTypes, DoorInputLayer::CORRECT_COLOR_TYPES);
    EXPECT_FALSE(isComplete(ProgressManager::COLOR_LOCK));
    EXPECT_TRUE(backUsable());
    const size_t below = depth();
    tapNow("/footer/back");
    driver.wait(0.3);
    EXPECT_EQ(depth(), below - 1);
}

TEST_F(LeftDoorTest, TheLockShowsTheColoursLastSet) {
    openLock();
    tap("1");
    tap("6");
    tap("6");
    // This must be a copy. A reference would follow the live list, and the checks after reopening
    // would compare it with itself.
    const Colors set = DoorInputLayer::currentColorTypes;
    tap("/footer/back");
    tap("input");
    ASSERT_NE(topAs<DoorInputLayer>(), nullptr);
    // Both the tag and the colour are checked, since the tag decides which colour the next tap
    // leads to.
    for (int i = 0; i < DoorInputLayer::BUTTOM_NUM; ++i) {
        auto* button = child(std::to_string(i + 1));
        EXPECT_EQ(button->getTag(), set[i]);
        EXPECT_EQ(button->getColor(), DoorInputLayer::COLOR_VARIATIONS[set[i]]);
    }
}

// The sixth right colour locks BACK at once; the answer standing half a
// second solves the lock, which leaves by itself half a second later.
TEST_F(LeftDoorTest, TheAnswerSolvesTheLockAfterStandingHalfASecondAndTheLockLeaves) {
    // Set in the saved state: the new game before it puts the colours back.
    openLock([] {
        DoorInputLayer::currentColorTypes = DoorInputLayer::CORRECT_COLOR_TYPES;
        DoorInputLayer::currentColorTypes[5] = DoorInputLayer::BLUE;  // one tap short of cream
    });
    const double at = tapNow("6");
    // A single frame is enough for the lock to notice the answer and block BACK, well before it
    // counts as solved.
    driver.stepFrames(1);
    EXPECT_FALSE(backUsable());
    waitUntil(at, 0.45);
    EXPECT_FALSE(backUsable());
    EXPECT_FALSE(isComplete(ProgressManager::COLOR_LOCK));
    waitUntil(at, 0.5 + 2 * FRAME);
    ASSERT_TRUE(isComplete(ProgressManager::COLOR_LOCK));
    // Read up to two frames after the real moment. If the lock is solved at 0.5, this is about
    // 0.533, so the check at 0.45 after it falls about 0.483 s after the solve, still inside the
    // half second before the lock leaves.
    const double solved = driver.now();
    EXPECT_EQ(effectTimes(Sound::CORRECT, at).size(), 1u);
    EXPECT_FALSE(backUsable()) << "input is blocked after the solve";
    waitUntil(solved, 0.45);
    EXPECT_NE(topAs<DoorInputLayer>(), nullptr);
    waitUntil(solved, 0.65);
    EXPECT_NE(topAs<DoorEntranceLayer>(), nullptr) << "the lock leaves by itself";
    // The lock is gone by now but input must still be blocked, because the inner door is opening
    // in the view below.
    waitUntil(solved, 1.4);
    EXPECT_GE(blockersUp(), 1);
}

// Six right colours before the lock is opened solve it as soon as it opens.
TEST_F(LeftDoorTest, AnAnswerSetBeforeOpeningSolvesOnceItHasStood) {
    // No button is tapped in this test, so the lock has to compare the colours by itself and not
    // merely in answer to a tap.
    openLock([] { DoorInputLayer::currentColorTypes = DoorInputLayer::CORRECT_COLOR_TYPES; });
    driver.wait(0.5);
    EXPECT_TRUE(isComplete(ProgressManager::COLOR_LOCK));
}

// ---------------------------------------------------------------- door entrance

TEST_F(LeftDoorTest, TheChipsMirrorTheLockUntilItIsSolvedThenShowTheAnswer) {
    // Six different colours, so a chip that reads the wrong position shows. The last is yellow
    // where the answer has cream, so the two lists cannot be mistaken for each other.
    const Colors set = {DoorInputLayer::RED, DoorInputLayer::GREEN, DoorInputLayer::BLUE,
                        DoorInputLayer::BLACK, DoorInputLayer::CREAM, DoorInputLayer::YELLOW};
    for (bool solved : {false, true}) {
        SCOPED_TRACE(solved ? "solved" : "not solved");
        openEntrance([solved, set, this] {
            DoorInputLayer::currentColorTypes = set;
            // INNER_DOOR is set along with the lock, which gives the state left behind once the
            // inner door's opening scene has been played.
            if (solved) {
                complete(ProgressManager::COLOR_LOCK);
                complete(ProgressManager::INNER_DOOR);
            }
        });
        // In the solved case the live list still holds `set`, so chips showing the answer prove
        // that they no longer read it.
        const auto& shown = solved ? DoorInputLayer::CORRECT_COLOR_TYPES : set;
        for (int i = 0; i < DoorInputLayer::BUTTOM_NUM; ++i)
            EXPECT_EQ(child(std::to_string(i + 1))->getColor(), DoorInputLayer::COLOR_VARIATIONS[shown[i]]) << i;
        for (const char* clue : {"input", "book", "wall"}) EXPECT_EQ(child(clue)->isVisible(), !solved) << clue;
    }
}

TEST_F(LeftDoorTest, SolvingTheLockOpensTheInnerDoorAsTheLockCloses) {
    // The first button is left on cream, one tap before its right colour, so the single tap below
    // completes the answer.
    openLock([] {
        DoorInputLayer::currentColorTypes = DoorInputLayer::CORRECT_COLOR_TYPES;
        DoorInputLayer::currentColorTypes[0] = DoorInputLayer::CREAM;
    });
    tapNow("1");
    // The lock calls the door entrance's redraw as it starts to close.
    for (int frame = 0; frame < 600 && topAs<DoorInputLayer>() && !isComplete(ProgressManager::INNER_DOOR); ++frame)
        driver.stepFrames(1);
    // The loop ends within a frame of the redraw, which is where the inner door's scene starts.
    // Half a second of standing and half a second until the lock leaves make about 60 frames, so
    // the limit of 600 is there to stop a run that never gets this far.
    const double at = driver.now();
    ASSERT_TRUE(isComplete(ProgressManager::INNER_DOOR));
    // The closing lock is still the last layer at this moment, so the entrance is the one before
    // it.
    auto* entrance = dynamic_cast<DoorEntranceLayer*>(scene->getObjectLayers().at(scene->getObjectLayers().size() - 2));
    ASSERT_NE(entrance, nullptr);
    // Lookups would otherwise start from the top view, which is still the lock. This keeps them on
    // the entrance for the rest of the test.
    driver.lookupRoot = [entrance] { return entrance; };
    for (const char* clue : {"input", "book", "wall"}) EXPECT_FALSE(child(clue)->isVisible()) << clue;
    for (int i = 0; i < DoorInputLayer::BUTTOM_NUM; ++i)
        EXPECT_EQ(child(std::to_string(i + 1))->getColor(),
                  DoorInputLayer::COLOR_VARIATIONS[DoorInputLayer::CORRECT_COLOR_TYPES[i]]);
    auto* door = child("open");
    // The inner door keeps the same rhythm as the outer one: a second of nothing, a creak, then a
    // two-second fade during which it cannot be tapped.
    waitUntil(at, 1.0 - FRAME);
    EXPECT_EQ(door->getOpacity(), 0);
    EXPECT_TRUE(effectTimes(Sound::DOOR_OPEN_OLD, at).empty());
    waitUntil(at, 1.0 + FRAME);
    EXPECT_EQ(effectTimes(Sound::DOOR_OPEN_OLD, at).size(), 1u);
    waitUntil(at, 2.9);
    EXPECT_LT(door->getOpacity(), 255);
    EXPECT_FALSE(tappable("open"));
    waitUntil(at, 3.0 + 2 * FRAME);
    EXPECT_EQ(door->getOpacity(), 255);
    EXPECT_TRUE(tappable("open"));
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::GAME);
}

// A newly built door entrance always starts with the inner door closed: the
// first tap opens it, the next ends the game; before the lock nothing opens.
TEST_F(LeftDoorTest, TheFirstTapOpensTheInnerDoorAndTheNextEndsTheGame) {
    // `afterFirst` is the door's opacity straight after the first tap, and `ending` tells whether
    // the second tap starts the ending.
    struct Case {
        const char* name;
        bool lockSolved;
        uint8_t afterFirst;
        bool ending;
    };
    const Case cases[] = {
        {"lock not solved", false, 0, false},
        {"lock solved, door opened before", true, 255, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openEntrance([&c, this] {
            if (!c.lockSolved) return;
            complete(ProgressManager::COLOR_LOCK);
            complete(ProgressManager::INNER_DOOR);
        });
        auto* door = child("open");
        // Holds in both cases, even with INNER_DOOR complete in the saved state.
        EXPECT_EQ(door->getOpacity(), 0);
        const double at = tapNow("open");
        // No frame has run since the tap, so the value 255 shows that the door opens at once and
        // does not fade in.
        EXPECT_EQ(door->getOpacity(), c.afterFirst);
        EXPECT_EQ(effectTimes(Sound::DOOR_OPEN, at).size(), c.lockSolved ? 1u : 0u);
        driver.wait(0.3);
        // The first tap must leave input free. This separates merely opening the door from
        // starting the ending, which blocks input.
        EXPECT_FALSE(GameManager::getInstance()->isIgnoringInteractionEvents());
        tapNow("open");
        driver.stepFrames(1);
        EXPECT_EQ(GameManager::getInstance()->isIgnoringInteractionEvents(), c.ending);
    }
}

TEST_F(LeftDoorTest, TheEndingZoomsWhitensAndFadesToTheClearSceneAtFiveSeconds) {
    openEntrance([this] {
        complete(ProgressManager::COLOR_LOCK);
        complete(ProgressManager::INNER_DOOR);
    });
    tap("open");
    auto* front = child("front");
    auto* view = top();
    auto* door = child("open");
    // The middle of the close-up, on the screen.
    const auto middle = view->convertToWorldSpace(
        stage::Vec2(view->getContentSize().width / 2, view->getContentSize().height / 2));
    // The number of host calls and the set of scene children are noted before the tap, so that
    // what the ending adds can be told apart from what was there.
    const size_t callsBefore = driver.hostCalls().size();
    const std::set<stage::Node*> before(scene->getChildren().begin(), scene->getChildren().end());
    const double at = tapNow("open");

    std::vector<std::string> calls;
    for (size_t i = callsBefore; i < driver.hostCalls().size(); ++i) calls.push_back(driver.hostCalls()[i].method);
    // The search looks for these two calls next to each other and in this order; other calls may
    // come before or after them.
    const std::vector<std::string> banners = {"hideFooterBanner", "hideHeaderBanner"};
    EXPECT_TRUE(std::search(calls.begin(), calls.end(), banners.begin(), banners.end()) != calls.end());

    // The white cover: the one new layer below the blockers' global z.
    BaseLayer* cover = nullptr;
    for (auto* added : scene->getChildren())
        if (auto* layer = dynamic_cast<BaseLayer*>(added); layer && !before.count(added) && layer->getGlobalZOrder() == 0) {
            // Runs for each match, so a second new layer at this depth is reported as a failure.
            EXPECT_EQ(cover, nullptr) << "one cover";
            cover = layer;
        }
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getColor(), stage::Color3B(255, 255, 255));
    EXPECT_EQ(cover->getContentSize(), stage::Engine::get().getVisibleSize());
    // Both outlive the game scene's root by a fade.
    cover->retain();
    // Both are still read after the change of scene, so each needs its own reference. The checks
    // from here to the release are EXPECTs, so a failed one cannot leave the test early and skip
    // it.
    front->retain();

    // The cover is in the scene from the tap on but stays transparent for about the first second.
    waitUntil(at, 0.95);
    EXPECT_EQ(cover->getOpacity(), 0);
    waitUntil(at, 2.5);
    EXPECT_GT(front->getScale(), 1.0f);
    EXPECT_FALSE(tappable("open")) << "no tap counts during the ending";
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::GAME);
    // The last frame before the change of scene: the cover is nearly white, the zoom nearly
    // double, and the game scene is still there to be measured.
    waitUntil(at, 5.0 - FRAME);
    EXPECT_LT(cover->getOpacity(), 255);
    // The zoom goes into the doorway: the middle of the view stays on it.
    const auto onDoor = door->convertToNodeSpace(middle);
    EXPECT_GT(front->getScale(), 1.9f);
    // `middle` was taken in screen coordinates before the zoom. Turned into the door's own
    // coordinates now, it must lie between zero and the door's size on both axes.
    EXPECT_TRUE(onDoor.x > 0 && onDoor.x < door->getContentSize().width && onDoor.y > 0 &&
                onDoor.y < door->getContentSize().height)
        << onDoor.x << ", " << onDoor.y;
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::GAME);
    const auto& audio = stage::Audio::get();
    EXPECT_NEAR(audio.getMusicVolume(), 0.f, 1e-4) << "the music is silent by five seconds";
    // Passes the five-second mark. From here just the two retained nodes are read, as the rest of
    // the game scene may be gone.
    driver.stepFrames(2);
    EXPECT_EQ(cover->getOpacity(), 255);
    EXPECT_FLOAT_EQ(front->getScale(), 2.0f);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::CLEAR);
    EXPECT_FALSE(GameManager::getInstance()->isIgnoringInteractionEvents());
    // Gives back the two references taken above. The nodes may be freed here, so nothing may use
    // them afterwards.
    cover->release();
    front->release();
}

// After the first clear the opened door shows the object and the piece,
// which rises every five seconds with a jump and can be caught only inside
// the band; once caught it stays away, and the door never ends the game
// again.
TEST_F(LeftDoorTest, AfterTheClearThePieceFloatsAndCanBeCaughtOnlyInsideTheBand) {
    openEntrance([this] {
        complete(ProgressManager::CLEAR);
        complete(ProgressManager::COLOR_LOCK);
        complete(ProgressManager::INNER_DOOR);
    });
    auto* piece = dynamic_cast<stage::Widget*>(child("bonus"));
    ASSERT_NE(piece, nullptr);
    EXPECT_FALSE(piece->isVisible()) << "hidden until the door is opened";
    const double at = tapNow("open");
    EXPECT_TRUE(child("obj")->isVisible());
    EXPECT_TRUE(piece->isVisible());

    // Both must turn true. Otherwise the loop could pass without having seen the piece on one side
    // of the band.
    bool inBandSeen = false, outOfBandSeen = false;
    while (driver.now() < at + 11.5) {
        driver.stepFrames(1);
        // The step may see the position of the frame before: a frame's rise
        // either side of the band's edges is left out.
        const float y = piece->getPositionY();
        // Positions from 94 to 106 and from 744 to 756 are skipped. At 300 the piece must take
        // touches, and at 60 it must not.
        const bool edge = std::abs(y - 100) < 6 || std::abs(y - 750) < 6;
        if (edge) continue;
        const bool inBand = y > 100 && y < 750;
        (inBand ? inBandSeen : outOfBandSeen) = true;
        // ASSERT stops at the first wrong frame; an EXPECT could repeat the same failure for
        // hundreds of frames.
        ASSERT_EQ(piece->isTouchEnabled(), inBand) << "y " << y << " at " << driver.now() - at;
    }
    EXPECT_TRUE(inBandSeen && outOfBandSeen);
    const auto jumps = effectTimes(Sound::JUMP, at);
    // The watch of 11.5 s takes in the jumps at 1, 6 and 11 seconds and ends well before the one
    // due at 16.
    ASSERT_EQ(jumps.size(), 3u);
    for (size_t i = 0; i < jumps.size(); ++i) EXPECT_NEAR(jumps[i], 1.0 + 5.0 * i, 2 * FRAME);

    // Without an earlier clear this second tap would start the ending and block input.
    tapNow("open");
    driver.stepFrames(1);
    EXPECT_FALSE(GameManager::getInstance()->isIgnoringInteractionEvents()) << "the ending runs once";

    while (!piece->isTouchEnabled() && driver.now() < at + 20) driver.stepFrames(1);
    // The loop above has waited until the piece takes touches, with a time limit so that a piece
    // that never does cannot hang the test.
    tap("bonus");
    driver.wait(0.3);
    closeItemView();
    EXPECT_TRUE(ItemManager::getInstance()->getItem(ItemManager::BONUS_7)->isGet());
    EXPECT_FALSE(piece->isTouchEnabled());
    // How many jumps were made depends on when the piece was caught, so the count is noted here
    // instead of being fixed.
    const size_t jumpsSoFar = effectTimes(Sound::JUMP, at).size();
    // Longer than the five seconds between jumps, so a piece still rising would be heard at least
    // once.
    driver.wait(6.0);
    EXPECT_EQ(effectTimes(Sound::JUMP, at).size(), jumpsSoFar) << "a caught piece makes no more jumps";

    // Leaving and coming back builds a new entrance with its door closed, so the door has to be
    // opened again before the piece's absence means anything.
    tap("/footer/back");
    tap("open");
    ASSERT_NE(topAs<DoorEntranceLayer>(), nullptr);
    tap("open");
    EXPECT_FALSE(child("bonus")->isVisible()) << "never shows again once caught";
}

TEST_F(LeftDoorTest, BeforeTheClearTheOpenedDoorHidesTheObjectAndThePieceStaysSilent) {
    openEntrance([this] {
        complete(ProgressManager::COLOR_LOCK);
        complete(ProgressManager::INNER_DOOR);
    });
    const double at = tapNow("open");
    // Long enough to take in the jumps that would come at 1 and 6 seconds if the piece were
    // active.
    driver.wait(6.5);
    EXPECT_FALSE(child("obj")->isVisible());
    EXPECT_FALSE(child("bonus")->isVisible());
    // Being hidden is not enough on its own: the piece must also refuse touches, so that it cannot
    // be caught unseen.
    EXPECT_FALSE(dynamic_cast<stage::Widget*>(child("bonus"))->isTouchEnabled());
    EXPECT_TRUE(effectTimes(Sound::JUMP, at).empty());
}

}  // namespace
