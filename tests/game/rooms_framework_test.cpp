// The patterns every room view shares: entrances, the close, the wall turn,
// the short blocker, item and bonus pick-ups and the timed reveal, on probe
// views opened over the hub of a running game scene.
#include <algorithm>
#include <memory>

#include "Common/FrameLayer.h"
#include "scene_fixture.h"
#include "stage/Widgets.h"

namespace {

// The wiring helpers open a new probe on every call, so tests that loop over cases build a new
// game before they ask for the next knob. `dialog` only looks, and may be called at any point of a
// test.
class RoomFrameworkTest : public GameSceneFixture {
protected:
    // The knob of a probe close-up, wired by `wire`, once the probe has settled.
    stage::ImageView* knobWiredBy(const std::function<void(ProbeLayer*, stage::ImageView*)>& wire) {
        // The knob goes in with `false` and gets its behaviour from `wire`. The tests that read
        // the probe's own `taps` counter leave that argument out.
        auto* probe = openProbe();
        auto* knob = probe->addKnob("knob", stage::Vec2(320, 368), false);
        wire(probe, knob);
        // An entrance blocks input for 0.1 s. Waiting twice that long means the caller gets a knob
        // that can be tapped at once, and a later `blockersUp` count holds only what the tap
        // raised.
        driver.wait(0.2);
        return knob;
    }
    stage::ImageView* driverPickUp() {
        return knobWiredBy([](ProbeLayer* probe, stage::ImageView* knob) { probe->setItemEvent(ItemManager::DRIVER, knob); });
    }
    // The CLOCKS entry of the bonus list stands for the item BONUS_8, which is the one the bonus
    // tests then look up.
    stage::ImageView* bonusPickUp() {
        return knobWiredBy(
            [](ProbeLayer* probe, stage::ImageView* knob) { probe->setBonusGameItem(BonusListLayer::CLOCKS, knob); });
    }
    // Only direct children of the scene are searched and the first frame layer wins. Null means
    // that no dialog is up, which some tests expect.
    FrameLayer* dialog() const {
        for (auto* child : scene->getChildren())
            if (auto* frame = dynamic_cast<FrameLayer*>(child)) return frame;
        return nullptr;
    }
    // Items 1001 upwards held in the bar before the scene is built.
    void openHolding(int count) {
        // The cast relies on the item numbers being consecutive from COIN1. A count of 6 obtains
        // 1001 to 1006, and DRIVER has to lie outside that run, because tests go on to pick it up
        // as an item not yet got.
        openGame(true, [count] {
            for (int i = 0; i < count; ++i) {
                ItemManager::getInstance()->getItem(static_cast<ItemManager::ItemType>(ItemManager::COIN1 + i))->obtainItem();
            }
        });
        // A failed ASSERT in a helper returns from the helper alone, so the calling test is marked
        // as failed but still runs on.
        ASSERT_EQ(ItemManager::getInstance()->getCurrentItemCount(), count);
    }
};

}  // namespace

// Every state here is checked at three moments: at once, half way through the 0.1 s fade and at
// its end. Opacity, the touch flag and the blocker count have to change together.
TEST_F(RoomFrameworkTest, FadeEntranceTakesATenthAndDropsTapsMeanwhile) {
    auto* probe = openProbe();
    // The knob is placed at y 368 and tapped at y 568, so the driver's coordinates differ from the
    // point's by 200.
    probe->addKnob("knob", stage::Vec2(320, 368));
    probe->show();
    EXPECT_EQ(top(), probe) << "registered while it was set up";
    EXPECT_EQ(probe->point(0)->getOpacity(), 0);
    EXPECT_TRUE(GameManager::isTouch);
    EXPECT_EQ(blockersUp(), 1);
    driver.tap(320, 568);
    // Half of the fade, so the opacity must lie strictly between 0 and 255.
    driver.wait(0.05);
    EXPECT_GT(probe->point(0)->getOpacity(), 0);
    EXPECT_LT(probe->point(0)->getOpacity(), 255);
    driver.tap(320, 568);
    EXPECT_EQ(probe->taps, 0);
    driver.wait(0.05);
    EXPECT_EQ(probe->point(0)->getOpacity(), 255);
    EXPECT_FALSE(GameManager::isTouch);
    EXPECT_EQ(blockersUp(), 0);
    // The total is 1 after three taps, which shows that the two early ones were dropped and not
    // kept for later.
    driver.tap(320, 568);
    EXPECT_EQ(probe->taps, 1);
}

// Two times overlap here: the blocker lasts 0.1 s and the zoom 0.2 s, so the second half of the
// zoom already lets taps through.
TEST_F(RoomFrameworkTest, ZoomEntranceGrowsFromThePointInAFifthAfterATenthOfBlocking) {
    auto* probe = openProbe();
    // Lets the probe's first blocker run out, so that the count of 1 below belongs to `open`
    // alone.
    driver.wait(0.2);
    probe->open(stage::Vec2(100, 150));
    auto* point = probe->point(0);
    EXPECT_EQ(point->getAnchorPoint(), stage::Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(point->getScale(), 0.01f);
    EXPECT_EQ(point->getPosition(), stage::Vec2(100, 150));
    EXPECT_EQ(blockersUp(), 1);
    driver.wait(0.1);
    EXPECT_EQ(blockersUp(), 0) << "the blocker ends before the zoom";
    // Half way through the zoom the scale is 0.01 + 0.99 / 2 = 0.505, and x is 100 + (320 - 100) /
    // 2 = 210.
    EXPECT_NEAR(point->getScale(), 0.505f, 0.01f);
    EXPECT_NEAR(point->getPositionX(), 210.f, 1.f);
    driver.wait(0.1);
    EXPECT_FLOAT_EQ(point->getScale(), 1.f);
    EXPECT_EQ(point->getPosition(), stage::Vec2(320, 368));
}

TEST_F(RoomFrameworkTest, CloseFadesThenRunsTheCallbackOnceWithoutRemovingTheView) {
    auto* probe = openProbe();
    probe->addKnob("knob", stage::Vec2(320, 368));
    driver.wait(0.2);
    // Any value other than -1000 would do. It shows that `close` itself overwrites the counter.
    probe->elapsed = 0.3f;
    int calls = 0;
    probe->close([&calls] { ++calls; });
    EXPECT_FLOAT_EQ(probe->elapsed, -1000.f);
    EXPECT_TRUE(GameManager::isTouch);
    EXPECT_EQ(blockersUp(), 1);
    driver.wait(0.05);
    EXPECT_EQ(calls, 0);
    driver.tap(320, 568);
    EXPECT_EQ(probe->taps, 0) << "a tap during the close fade is dropped";
    EXPECT_LT(probe->point(0)->getOpacity(), 255);
    driver.wait(0.05);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(probe->point(0)->getOpacity(), 0);
    EXPECT_FALSE(GameManager::isTouch);
    EXPECT_EQ(blockersUp(), 0);
    // Closing fades the view but leaves it in the tree, so taking it out is up to the code that
    // passed the callback.
    EXPECT_NE(probe->getParent(), nullptr);
    // Five more fade lengths, to catch a callback that would run a second time.
    driver.wait(0.5);
    EXPECT_EQ(calls, 1);
}

// The target index is taken round the four points: RIGHT from 3 leads to 0 and LEFT from 0 leads
// to 3. The incoming point starts one width of 640 to the side and both points slide together.
TEST_F(RoomFrameworkTest, WallTurnWrapsBothWaysAndSlidesInATenth) {
    struct Case {
        int from;
        ObjectLayer::Direction direction;
        int to;
        float startX;  // where the incoming point begins
    };
    // The last row passes the direction value 2 and expects the same turn as RIGHT: from 1 to 2,
    // coming in from 640.
    const Case cases[] = {
        {0, ObjectLayer::RIGHT, 1, 640},   {3, ObjectLayer::RIGHT, 0, 640},  {0, ObjectLayer::LEFT, 3, -640},
        {2, ObjectLayer::LEFT, 1, -640},   {1, static_cast<ObjectLayer::Direction>(2), 2, 640},
    };
    auto* probe = openProbe(4);
    driver.wait(0.2);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " turning " << c.direction);
        probe->currentPoint = c.from;
        // The turn before left its points shifted and hidden, so each case puts all four back to x
        // 0 with only the starting one visible.
        for (int i = 0; i < 4; ++i) {
            probe->point(i)->setVisible(i == c.from);
            probe->point(i)->setPositionX(0);
        }
        probe->switchThePoint(c.direction);
        // The index changes before the slide has moved anything, so code that reads it during the
        // slide already gets the new wall.
        EXPECT_EQ(probe->currentPoint, c.to) << "at once";
        EXPECT_TRUE(probe->point(c.to)->isVisible());
        EXPECT_FLOAT_EQ(probe->point(c.to)->getPositionX(), c.startX);
        EXPECT_EQ(blockersUp(), 1);
        driver.wait(0.1);
        EXPECT_EQ(blockersUp(), 0);
        EXPECT_FLOAT_EQ(probe->point(c.to)->getPositionX(), 0);
        // The outgoing point leaves on the opposite side. Turning RIGHT from 0, point 1 runs from
        // 640 to 0 while point 0 runs from 0 to -640, and it is hidden at the end.
        EXPECT_FLOAT_EQ(probe->point(c.from)->getPositionX(), -c.startX);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(probe->point(i)->isVisible(), i == c.to) << i;
    }
}

TEST_F(RoomFrameworkTest, AShortBlockerGoesAfterItsTimeWhateverBecameOfItsView) {
    struct Case {
        float extra;           // another blocker the view raises, 0 for none
        int closeAfterFrames;  // when BACK is asked for
    };
    // The first: the view leaves in the frame its own 0.1 s blocker ends.
    for (const Case& c : {Case{0, 0}, Case{0.3f, 0}, Case{0.3f, 12}}) {
        SCOPED_TRACE(testing::Message() << c.extra << " s, closed after " << c.closeAfterFrames << " frames");
        openGame(true);
        auto* probe = openProbe();
        if (c.extra > 0) probe->touchBlock(c.extra);
        // At 60 frames a second 12 frames are 0.2 s, by which time the view's own 0.1 s blocker
        // has ended and only the extra one is left.
        driver.stepFrames(c.closeAfterFrames);
        scene->removeObjectLayer();
        driver.wait(0.1);
        EXPECT_EQ(depth(), 1u);
        // Seconds since the probe opened, counting the 0.1 s close fade: 0.1 for the cases closed
        // at once, 12 / 60 + 0.1 = 0.3 for the last one.
        const double gone = c.closeAfterFrames / 60.0 + 0.1;
        // Only the middle case gets here, with 0.3 against 0.15. In the last case the extra
        // blocker ends at about the moment the view goes, too close to call.
        if (c.extra > gone + 0.05) {
            EXPECT_EQ(blockersUp(), 1) << "the longer one is still up";
        }
        // Waits out the rest of the longer blocker plus 0.05 s. The middle case waits 0.25 s, the
        // other two only the margin.
        driver.wait(std::max(0.0, c.extra - gone) + 0.05);
        EXPECT_EQ(blockersUp(), 0);
        driver.tap(470, 330);  // the front wall's tea cups
        EXPECT_EQ(depth(), 2u) << "taps reach the room again";
    }
}

// The item is obtained before the scene is built, so `setItemEvent` finds it already got when it
// decides whether the knob shows.
TEST_F(RoomFrameworkTest, ItemPickUpShowsOnlyWhileNotGot) {
    for (bool got : {false, true}) {
        SCOPED_TRACE(got);
        openGame(true, [got] {
            if (got) ItemManager::getInstance()->getItem(ItemManager::DRIVER)->obtainItem();
        });
        EXPECT_EQ(driverPickUp()->isVisible(), !got);
    }
}

TEST_F(RoomFrameworkTest, ItemPickUpFadesAndPutsTheItemIntoTheBar) {
    // Five items leave one place free, since the bar takes six.
    openHolding(5);
    auto* knob = driverPickUp();
    ASSERT_EQ(driver.tapPath("knob"), "");
    EXPECT_FALSE(knob->isTouchEnabled());
    EXPECT_EQ(blockersUp(), 1);
    // Half of the 0.2 s fade. The item must not count as got until the fade is over.
    driver.wait(0.1);
    EXPECT_GT(knob->getOpacity(), 0);
    EXPECT_FALSE(ItemManager::getInstance()->getItem(ItemManager::DRIVER)->isGet()) << "not before the fade ends";
    driver.wait(0.1);
    EXPECT_EQ(knob->getOpacity(), 0);
    EXPECT_TRUE(ItemManager::getInstance()->getItem(ItemManager::DRIVER)->isGet());
    EXPECT_EQ(ItemManager::getInstance()->getCurrentItemCount(), 6);
    EXPECT_EQ(soundsNamed("itemGet.mp3"), 1);
    EXPECT_NE(knob->getParent(), nullptr) << "stays in the view, faded out";
}

TEST_F(RoomFrameworkTest, ItemPickUpWithSixItemsShowsTheDialogAndLeavesTheWidget) {
    openHolding(6);
    auto* knob = driverPickUp();
    ASSERT_EQ(driver.tapPath("knob"), "");
    // Well past the 0.2 s a pick-up takes, so full opacity afterwards means that no fade was
    // started, not that one is still running.
    driver.wait(0.5);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getType(), FrameLayer::OK);
    // The text tells the player that the item bar is full.
    EXPECT_EQ(dialog()->getText()->getString(), "道具栏满啦。");
    EXPECT_EQ(dialog()->getLocalZOrder(), 100);
    // The knob stays visible and tappable, so the item can still be picked up once a place in the
    // bar is free.
    EXPECT_TRUE(knob->isVisible());
    EXPECT_TRUE(knob->isTouchEnabled());
    EXPECT_EQ(knob->getOpacity(), 255);
    EXPECT_FALSE(ItemManager::getInstance()->getItem(ItemManager::DRIVER)->isGet());
}

TEST_F(RoomFrameworkTest, ItemPickUpWithARequiredItemAnswersOnlyWhileItIsSelected) {
    struct Case {
        bool selectClock;  // the required item is 1003, in slot 3
        bool taken;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.selectClock);
        // The bar is full on purpose. A pick-up without a required item would answer with the
        // dialog here, while this one goes through.
        openHolding(6);
        if (c.selectClock) {
            ASSERT_EQ(driver.tapPath("/item3"), "");
            ASSERT_EQ(ItemManager::getInstance()->getCurrentItemType(), ItemManager::CLOCK);
        }
        // Starts as true, the opposite of what is expected, so that false can only come from the
        // callback having looked at the item.
        bool gotWhenCalled = true;
        int calls = 0;
        // The probe keeps the callback and runs it during the wait below, so the two locals it
        // captures by reference must outlive that wait.
        knobWiredBy([&](ProbeLayer* probe, stage::ImageView* knob) {
            probe->setItemEvent(ItemManager::DRIVER, knob, ItemManager::CLOCK, [&] {
                ++calls;
                gotWhenCalled = ItemManager::getInstance()->getItem(ItemManager::DRIVER)->isGet();
            });
        });
        ASSERT_EQ(driver.tapPath("knob"), "");
        // Without the clock selected the tap raises no blocker, so the pick-up does not even
        // begin.
        EXPECT_EQ(blockersUp(), c.taken ? 1 : 0);
        driver.wait(0.3);
        EXPECT_EQ(calls, c.taken ? 1 : 0);
        EXPECT_EQ(dialog(), nullptr) << "no six-item rule with a required item";
        EXPECT_EQ(ItemManager::getInstance()->getItem(ItemManager::DRIVER)->isGet(), c.taken);
        if (c.taken) {
            EXPECT_FALSE(gotWhenCalled) << "runs before the item is added";
        }
    }
}

TEST_F(RoomFrameworkTest, BonusPickUpShowsAfterTheFirstClearWhileItsPieceIsNotGot) {
    struct Case {
        bool cleared, pieceGot, shown;
    };
    // All four combinations of the two flags. Only a cleared game whose piece is still missing
    // shows the knob.
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false},
                          Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "cleared " << c.cleared << ", got " << c.pieceGot);
        openGame(true, [&c, this] {
            if (c.cleared) complete(ProgressManager::CLEAR);
            if (c.pieceGot) setItem(ItemManager::BONUS_8, true, true);
        });
        EXPECT_EQ(bonusPickUp()->isVisible(), c.shown);
    }
}

TEST_F(RoomFrameworkTest, BonusPickUpGoesToTheCounterEvenWithSixItemsHeld) {
    openHolding(6);
    // This comes after the scene is built but before the knob is wired, and the wiring is what
    // decides whether the knob is visible.
    complete(ProgressManager::CLEAR);
    auto* knob = bonusPickUp();
    ASSERT_TRUE(knob->isVisible());
    ASSERT_EQ(driver.tapPath("knob"), "");
    EXPECT_FALSE(knob->isTouchEnabled());
    EXPECT_EQ(blockersUp(), 1);
    driver.wait(0.1);
    EXPECT_FALSE(ItemManager::getInstance()->getItem(ItemManager::BONUS_8)->isGet());
    driver.wait(0.1);
    EXPECT_TRUE(ItemManager::getInstance()->getItem(ItemManager::BONUS_8)->isGet());
    EXPECT_EQ(soundsNamed("itemGet.mp3"), 1);
    // The fade has finished and no other action is left running on the knob.
    EXPECT_EQ(knob->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(ItemManager::getInstance()->getCurrentItemCount(), 6) << "pieces never enter the bar";
}

TEST_F(RoomFrameworkTest, TimedRevealShowsTheNumberedRunTwoSecondsApartAndHoldsInput) {
    struct Case {
        std::vector<int> numbers;  // children "action_<n>" of the first point
        bool hideAtEnd;
        int shown;                 // the unbroken run from 1
    };
    // The run stops at the first missing number: 1, 2, 4 shows two pictures because 3 is missing,
    // and 2, 3 shows none because there is no 1.
    const Case cases[] = {{{1, 2, 4}, false, 2}, {{}, false, 0}, {{2, 3}, false, 0}, {{1, 2, 3}, true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.numbers.size() << " pictures, hide " << c.hideAtEnd);
        openGame(true);
        auto* probe = openProbe();
        std::vector<stage::Node*> pictures;
        for (int n : c.numbers) {
            auto* picture = stage::Sprite::create();
            picture->setName("action_" + std::to_string(n));
            picture->setVisible(false);
            probe->point(0)->addChild(picture);
            pictures.push_back(picture);
        }
        driver.wait(0.2);
        const float delay = 0.5f;
        probe->runActions(delay, c.hideAtEnd);
        // With all three pictures this is 6 + 1 + 1 = 8 s. With none it is still 2 s, so input is
        // held even when there is nothing to show.
        const double total = 2.0 * c.shown + 2.0 * delay + 1.0;
        for (size_t i = 0; i < pictures.size(); ++i) {
            // The numbers are listed in ascending order, so the pictures of the unbroken run are
            // the first `shown` entries.
            const bool inRun = static_cast<int>(i) < c.shown;
            EXPECT_EQ(pictures[i]->isVisible(), inRun) << i;
            if (inRun) {
                EXPECT_EQ(pictures[i]->getOpacity(), 0);
                // The order rises from 100, so a later picture covers the ones before it.
                EXPECT_EQ(pictures[i]->getLocalZOrder(), 100 + static_cast<int>(i));
            }
        }
        EXPECT_TRUE(GameManager::getInstance()->isIgnoringInteractionEvents());
        // Picture i is fully in 2i + delay + 1 s after the call.
        for (int i = 0; i < c.shown; ++i) {
            // The waits straddle each moment by 0.05 s. Picture 0 is due at 1.5 s and is read at
            // 1.45 and 1.55; picture 1 is due at 3.5 s and is read at 3.45 and 3.55.
            driver.wait(i == 0 ? delay + 0.95 : 1.9);
            EXPECT_LT(pictures[i]->getOpacity(), 255) << i;
            driver.wait(0.1);
            EXPECT_EQ(pictures[i]->getOpacity(), 255) << i;
        }
        // The time the loop above has used up: 2 + 0.5 + 1.05 = 3.55 s for two pictures, and 0
        // when the loop did not run.
        const double now = c.shown == 0 ? 0 : 2.0 * (c.shown - 1) + delay + 1.05;
        // Stops 0.05 s before the total, where input is still held. The next wait ends 0.05 s
        // after it.
        driver.wait(total - 0.05 - now);
        EXPECT_TRUE(GameManager::getInstance()->isIgnoringInteractionEvents());
        driver.wait(0.1);
        EXPECT_FALSE(GameManager::getInstance()->isIgnoringInteractionEvents());
        for (int i = 0; i < c.shown; ++i) EXPECT_EQ(pictures[i]->getOpacity(), c.hideAtEnd ? 0 : 255) << i;
    }
}

namespace {

// A puzzle whose answer stands while `matched` is set; counts its solves.
class PollingProbe : public ProbeLayer {
public:
    static PollingProbe* create() { return stage::makeObject<PollingProbe>(1); }
    // Each frame hands the current flag to `pollAnswer`, so a test changes the answer by setting
    // `matched` between two frames. A true result is counted as one solve.
    void update(float dt) override {
        if (pollAnswer(dt, matched)) ++solves;
    }
    using ObjectLayer::inputTurned;
    bool matched = false;
    int solves = 0;
};

}  // namespace

TEST_F(RoomFrameworkTest, PollAndSolveLocksBackWhileTheAnswerStandsAndSolvesOnceAfterHalfASecond) {
    auto* parent = top();  // before the probe registers as the new top view
    auto* probe = PollingProbe::create();
    parent->addChild(probe);
    // Without this the probe's `update` would not run, and the answer would not be looked at.
    probe->scheduleUpdate();
    driver.wait(0.2);
    auto* back = dynamic_cast<stage::Widget*>(node("footer/back"));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isTouchEnabled());

    probe->matched = true;
    probe->inputTurned();
    EXPECT_EQ(soundsNamed("vanity_btn.mp3"), 1);
    driver.wait(0.3);
    EXPECT_FALSE(back->isTouchEnabled()) << "BACK is locked while the answer stands";
    probe->inputTurned();  // another turn restarts the half second
    // By now 0.75 s have passed since the first turn but only 0.45 s since the second, so no solve
    // yet means that the second turn did restart the time.
    driver.wait(0.45);
    EXPECT_EQ(probe->solves, 0);
    driver.wait(0.1);
    EXPECT_EQ(probe->solves, 1);
    EXPECT_TRUE(back->isTouchEnabled());
    // Solving also stops the polling, which is why `matched` can stay true without a second solve.
    EXPECT_FALSE(probe->isUpdateScheduled());
    driver.wait(1);
    EXPECT_EQ(probe->solves, 1) << "solved once";

    // A second probe whose flag stays false, as the counterpart: it polls for 2 s, four times the
    // half second, and neither solves nor locks BACK.
    auto* waiting = PollingProbe::create();
    parent->addChild(waiting);
    waiting->scheduleUpdate();
    driver.wait(2);
    EXPECT_EQ(waiting->solves, 0) << "an answer that does not stand solves nothing";
    EXPECT_TRUE(back->isTouchEnabled());
}

// BACK tapped in the same frame gap as the tap that completes the answer
// closes the puzzle with the answer standing; the lock must go with it.
TEST_F(RoomFrameworkTest, APuzzleClosedWhileItsAnswerStandsLeavesTheFooterFree) {
    struct Case {
        const char* name;
        bool overCloseUp;  // else straight over the hub
    };
    for (const Case& c : {Case{"over a close-up", true}, Case{"over the hub", false}}) {
        SCOPED_TRACE(c.name);
        openGame(true);
        if (c.overCloseUp) openProbe();
        driver.wait(0.2);
        const size_t below = depth();
        // Taken before the new probe registers, because from then on `top` would name the probe
        // and not the view it is to stand on.
        auto* parent = top();
        auto* probe = PollingProbe::create();
        parent->addChild(probe);
        // Held, to count its solves after it has gone.
        probe->retain();
        // The deleter gives back the `retain` above on every way out, including an ASSERT that
        // leaves the test early.
        const std::unique_ptr<PollingProbe, void (*)(PollingProbe*)> held(probe, [](PollingProbe* p) { p->release(); });
        probe->scheduleUpdate();
        driver.wait(0.2);

        probe->matched = true;
        probe->inputTurned();
        ASSERT_EQ(driver.tapPath("/footer/back"), "") << "no frame has seen the answer yet";
        // Two frames with the answer standing and the view already closing, in which a poll could
        // have locked BACK.
        driver.stepFrames(2);
        auto* back = dynamic_cast<stage::Widget*>(node("footer/back"));
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->isTouchEnabled()) << "a closing view locks nothing";
        driver.wait(0.3);
        ASSERT_EQ(depth(), below);
        EXPECT_EQ(probe->solves, 0);
        // Over a close-up BACK must go on to shut that close-up. Over the hub the footer's two
        // turn buttons must answer instead.
        if (c.overCloseUp) {
            EXPECT_EQ(driver.tapPath("/footer/back"), "") << "BACK works at once";
            driver.wait(0.3);
            EXPECT_EQ(depth(), below - 1);
        } else {
            for (const char* button : {"/footer/left", "/footer/right"})
                EXPECT_EQ(driver.whyNotTappable(node(button)), "") << button;
            EXPECT_EQ(driver.tapPath("/footer/right"), "");
            // The slide takes 0.1 s, so the turn from the front wall to the right one is complete.
            driver.wait(0.15);
            EXPECT_TRUE(hub()->getChildren().front()->getChildByName("right")->isVisible()) << "the hub turned";
        }
    }
}

TEST_F(RoomFrameworkTest, APuzzleThatGoesWithoutItsCloseFreesBack) {
    openProbe();
    driver.wait(0.2);
    auto* parent = top();
    auto* probe = PollingProbe::create();
    parent->addChild(probe);
    probe->scheduleUpdate();
    driver.wait(0.2);
    probe->matched = true;
    // One frame is enough for the poll to see the answer and lock BACK.
    driver.stepFrames(1);
    auto* back = dynamic_cast<stage::Widget*>(node("footer/back"));
    ASSERT_NE(back, nullptr);
    ASSERT_FALSE(back->isTouchEnabled());
    // As when the view it stands on is taken away.
    parent->removeFromParent();
    // No close has run here, so the lock can only have been lifted by the probe leaving the tree
    // along with its parent.
    EXPECT_TRUE(back->isTouchEnabled());
}
