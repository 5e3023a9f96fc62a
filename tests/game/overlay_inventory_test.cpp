// The inventory bar, the item close-up and its two interactive items, on the
// running game scene.
#include <set>

#include "Common/BaseLayer.h"
#include "Scene/ItemLayer.h"
#include "overlay_fixture.h"

namespace {

using overlaytest::OverlayTest;
using Type = ItemManager::ItemType;

// Ids 1001 to 1006 in order, exactly enough to fill the bar.
constexpr Type SIX[] = {ItemManager::COIN1,  ItemManager::COIN2,  ItemManager::CLOCK,
                        ItemManager::CARROT, ItemManager::BOTTLE, ItemManager::HAMMER};

TEST_F(OverlayTest, BarStartsWithSixDimEmptySlotsThatIgnoreTaps) {
    EXPECT_EQ(tags(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    // 64 is the opacity of a slot that is not selected, whether empty or filled; a selected slot
    // has 255.
    EXPECT_EQ(opacities(), (std::vector<int>{64, 64, 64, 64, 64, 64}));
    EXPECT_EQ(bar->getContentSize(), itemList()->getContentSize());
    driver.wait(0.5);
    stage::Audio::get().clearEvents();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(driver.tapPath("/item" + std::to_string(i + 1)), "") << i;
    EXPECT_EQ(effectCount("yes.mp3"), 0);
    EXPECT_EQ(opacities(), (std::vector<int>{64, 64, 64, 64, 64, 64}));
    EXPECT_EQ(ItemManager::getInstance()->getCurrentItemType(), ItemManager::NONE);
    EXPECT_TRUE(closeUps().empty());
}

// Each case builds a bar from held and removed, adds one item through the path that opens no
// close-up, then compares slots, flags, saved row and item count.
TEST_F(OverlayTest, AddingFillsTheFirstFreeSlotUnlessASlotHoldsTheItem) {
    struct Case {
        const char* name;
        std::vector<Type> held;
        // Taken out after everything in held has gone in, so a removal leaves a gap and the later
        // items keep their slots.
        std::vector<Type> removed;
        Type added;
        // Expected item id per slot from left to right, 0 for an empty one.
        std::vector<int> tags;
    };
    // In the second case 1001, 1002 and 1003 go in and 1002 comes out, so the hammer (1006) lands
    // in the second slot and not in the fourth.
    const Case cases[] = {
        {"empty bar", {}, {}, ItemManager::HAMMER, {1006, 0, 0, 0, 0, 0}},
        {"the gap a removal left",
         {ItemManager::COIN1, ItemManager::COIN2, ItemManager::CLOCK},
         {ItemManager::COIN2},
         ItemManager::HAMMER,
         {1001, 1006, 1003, 0, 0, 0}},
        {"held already", {ItemManager::COIN1, ItemManager::DRIVER}, {}, ItemManager::DRIVER, {1001, 1007, 0, 0, 0, 0}},
        // A scan that stops at the first empty slot would add a second copy.
        {"held beyond an empty slot",
         {ItemManager::COIN1, ItemManager::DRIVER},
         {ItemManager::COIN1},
         ItemManager::DRIVER,
         {0, 1007, 0, 0, 0, 0}},
        {"six held",
         {std::begin(SIX), std::end(SIX)},
         {},
         ItemManager::KEY_MOUSE,
         {1001, 1002, 1003, 1004, 1005, 1006}},
    };
    auto* items = ItemManager::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the bar left by the previous case; a tag of 0 is an empty slot with nothing to
        // remove.
        for (int tag : tags())
            if (tag) bar->removeItem(static_cast<Type>(tag), false);
        // Comes after the bar is emptied, so that removals cannot leave marks for the case about
        // to start.
        clearItemFlags();
        for (auto item : c.held) bar->addItem(item, false);
        for (auto item : c.removed) bar->removeItem(item, true);
        // Not got any more, to see the addition mark it again.
        itemTable()->setValue(std::to_string(c.added), "isGet", "0");
        // Setting up the bar may have saved the items already. Without the old file, savedRow()
        // below can find only what the addition under test writes.
        std::filesystem::remove(savedItems());

        bar->addItem(c.added, false);

        EXPECT_EQ(tags(), c.tags);
        // Holds for the full bar too: KEY_MOUSE gets no slot there, yet it is marked as got and
        // saved.
        EXPECT_TRUE(items->getItem(c.added)->isGet());
        EXPECT_EQ(savedRow(c.added), std::to_string(c.added) + ",1,0");
        // Six minus the empty slots: {1001, 1006, 1003, 0, 0, 0} has three zeros, so the count is
        // 3.
        EXPECT_EQ(items->getCurrentItemCount(), 6 - std::count(c.tags.begin(), c.tags.end(), 0));
    }
    EXPECT_TRUE(closeUps().empty()) << "the rebuild path opens no close-up";
}

TEST_F(OverlayTest, PickUpOpensTheCloseUpWithTheItemGetSoundUnlessOneIsOpen) {
    auto* items = ItemManager::getInstance();
    stage::Audio::get().clearEvents();
    items->addItem(ItemManager::HAMMER);
    ASSERT_EQ(closeUps().size(), 1u);
    EXPECT_EQ(closeUps()[0]->getItemType(), ItemManager::HAMMER);
    EXPECT_EQ(itemOf(closeUps()[0])->getFileName(), "hammer.jpg");
    EXPECT_EQ(effects(), (std::vector<std::string>{"itemGet.mp3 1"}));
    EXPECT_TRUE(GameManager::getInstance()->isItemViewLayer());
    // The new item sits in its slot with its picture but at the unselected opacity.
    EXPECT_EQ(opacities()[0], 64);
    EXPECT_EQ(slotPicture(0)->getFileName(), "hammer.jpg");

    // The hammer's close-up is left open on purpose. The driver must still reach the bar, with no
    // second close-up and no second sound.
    items->addItem(ItemManager::DRIVER);
    EXPECT_EQ(tags(), (std::vector<int>{1006, 1007, 0, 0, 0, 0}));
    EXPECT_EQ(closeUps().size(), 1u) << "with a close-up open the item lands silently";
    EXPECT_EQ(effects().size(), 1u);
    EXPECT_EQ(items->getCurrentItemType(), ItemManager::NONE) << "adding selects nothing";
}

TEST_F(OverlayTest, RemovingEmptiesTheSlotMarksItUsedAndDropsTheSelection) {
    hold({ItemManager::COIN1, ItemManager::HAMMER, ItemManager::DRIVER});
    driver.wait(0.5);
    // Selects the hammer first, so that the removal has a selection to drop.
    ASSERT_EQ(driver.tapPath("/item2"), "");
    auto* items = ItemManager::getInstance();
    ASSERT_EQ(items->getCurrentItemType(), ItemManager::HAMMER);

    items->removeItem(ItemManager::HAMMER);
    EXPECT_EQ(tags(), (std::vector<int>{1001, 0, 1007, 0, 0, 0}));
    // An emptied slot goes to opacity 0, unlike a slot that was never filled, which stays at 64.
    EXPECT_EQ(opacities(), (std::vector<int>{64, 0, 64, 64, 64, 64}));
    EXPECT_EQ(slotPicture(1)->getFileName(), "black.jpg");
    EXPECT_EQ(items->getCurrentItemType(), ItemManager::NONE);
    EXPECT_TRUE(items->getItem(ItemManager::HAMMER)->isUse());
    EXPECT_EQ(savedRow(1006), "1006,1,1");
    // An item that is in no slot reports the position (0, 0).
    EXPECT_EQ(items->getItemPosition(ItemManager::HAMMER), stage::Vec2(0, 0));

    // Not in the bar: nothing is marked.
    items->removeItem(ItemManager::CLOCK);
    // Removing an item the bar does not hold must not mark it used, or it would be saved as spent
    // without ever having been held.
    EXPECT_FALSE(items->getItem(ItemManager::CLOCK)->isUse());
    EXPECT_EQ(savedRow(1003), "1003,0,0");

    // The emptied slot ignores taps now.
    stage::Audio::get().clearEvents();
    EXPECT_EQ(driver.tapPath("/item2"), "");
    EXPECT_EQ(effectCount("yes.mp3"), 0);
}

TEST_F(OverlayTest, ASlotActsWhereverTheFingerIsLiftedAndWhileViewsAnimate) {
    hold({ItemManager::COIN1, ItemManager::COIN2, ItemManager::CLOCK});
    driver.wait(0.5);
    struct Case {
        const char* name;
        int slot;
        // Receives the centre of the slot and performs the whole gesture there.
        std::function<void(const stage::Vec2&)> touch;
    };
    const Case cases[] = {
        {"tap", 0, [this](const stage::Vec2& at) { driver.tap(at.x, at.y); }},
        {"lifted outside", 1,
         [this](const stage::Vec2& at) {
             // The finger goes down on the slot and comes up 300 units away, far outside it. The
             // slot must act all the same, so it cannot depend on where the touch ends.
             driver.press(at.x, at.y);
             driver.move(at.x, at.y - 300);
             driver.lift(at.x, at.y - 300);
         }},
        {"while a view animates", 2,
         [this](const stage::Vec2& at) {
             // Raises the flag by hand in place of a real animation and lowers it right after the
             // tap, so that the rest of the test is not affected.
             GameManager::isTouch = true;
             driver.tap(at.x, at.y);
             GameManager::isTouch = false;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stage::Audio::get().clearEvents();
        c.touch(centreOf(slot(c.slot)));
        // Only the touched slot is bright: for slot 1 this is {64, 255, 64, 64, 64, 64}. As the
        // cases run on one bar, each also checks that the slot selected before it goes back to 64.
        std::vector<int> expected(6, 64);
        expected[c.slot] = 255;
        EXPECT_EQ(opacities(), expected);
        EXPECT_EQ(effects(), (std::vector<std::string>{"yes.mp3 0.5"}));
        EXPECT_EQ(ItemManager::getInstance()->getCurrentItemType(), tags()[c.slot]);
    }
}

TEST_F(OverlayTest, TappingTheSelectedSlotOpensItsCloseUpOnlyOnce) {
    hold({ItemManager::COIN1, ItemManager::HAMMER});
    driver.wait(0.5);
    // The first tap on a slot just selects it; the second, on the slot now selected, opens the
    // close-up.
    ASSERT_EQ(driver.tapPath("/item2"), "");
    EXPECT_TRUE(closeUps().empty());

    stage::Audio::get().clearEvents();
    ASSERT_EQ(driver.tapPath("/item2"), "");
    ASSERT_EQ(closeUps().size(), 1u);
    EXPECT_EQ(closeUps()[0]->getItemType(), ItemManager::HAMMER);
    EXPECT_TRUE(effects().empty()) << "a close-up opened from the bar is silent";

    // Longer than the 0.3 s input block of the opening, so the third tap is not merely lost to a
    // blocker. It must neither close the close-up nor open another.
    driver.wait(0.4);
    ASSERT_EQ(driver.tapPath("/item2"), "");
    driver.wait(0.5);
    EXPECT_EQ(closeUps().size(), 1u);
    EXPECT_FALSE(closeUps()[0]->isClosing());
    EXPECT_EQ(opacities()[1], 255);
}

TEST_F(OverlayTest, TappingTheSelectedSlotSwapsAnotherItemsCloseUp) {
    hold({ItemManager::COIN1});
    driver.wait(0.5);
    ASSERT_EQ(driver.tapPath("/item1"), "");
    // The pick-up opens the hammer's close-up while the coin stays selected, which sets up a tap
    // on a slot whose item differs from the one on show.
    ItemManager::getInstance()->addItem(ItemManager::HAMMER);
    ASSERT_EQ(closeUps().size(), 1u);
    auto* hammer = closeUps()[0];
    driver.wait(0.4);

    ASSERT_EQ(driver.tapPath("/item1"), "");
    EXPECT_TRUE(hammer->isClosing());
    EXPECT_EQ(blockersUp(), 2) << "the swap's 0.5 s block and the close's 0.2 s ignore";
    // At 0.1 s the one close-up is still the hammer's, halfway through its 0.2 s close.
    driver.wait(0.1);
    EXPECT_EQ(closeUps().size(), 1u) << "the coin waits until the hammer has gone";

    // Now 0.25 s after the tap: the hammer has gone and the coin's close-up has taken its place.
    driver.wait(0.15);
    ASSERT_EQ(closeUps().size(), 1u);
    auto* coin = closeUps()[0];
    EXPECT_EQ(coin->getItemType(), ItemManager::COIN1);
    // Counts the living close-up objects, besides those found in the scene, so a hammer view kept
    // alive after its removal would show here.
    EXPECT_EQ(ItemViewLayer::liveCount(), 1u);
    EXPECT_TRUE(GameManager::getInstance()->isItemViewLayer()) << "the hammer's going must not clear the coin's flag";
    EXPECT_EQ(bar->getOpenItemView(), coin);

    // Outlasts both the swap's 0.5 s block and the coin's own opening block, so no blocker may be
    // left.
    driver.wait(0.4);
    EXPECT_EQ(blockersUp(), 0);
    coin->close();
    driver.wait(0.25);
    EXPECT_TRUE(closeUps().empty());
    EXPECT_FALSE(GameManager::getInstance()->isItemViewLayer());
}

TEST_F(OverlayTest, TheItemViewFlagStaysUpWhileAnyCloseUpLives) {
    for (bool olderFirst : {true, false}) {
        SCOPED_TRACE(olderFirst ? "older closes first" : "newer closes first");
        bar->showItemViewLayer(ItemManager::HAMMER);
        // Added straight to the scene, because asking the bar for a second close-up would replace
        // the first.
        scene->addChild(ItemViewLayer::createWithItemType(ItemManager::BONUS_3));
        ASSERT_EQ(closeUps().size(), 2u);
        driver.wait(0.4);
        // A copy of the list, older view first, so that index 0 or 1 picks which one closes. The
        // flag must survive the first close in either order and fall with the second.
        auto views = closeUps();
        views[olderFirst ? 0 : 1]->close();
        driver.wait(0.25);
        EXPECT_EQ(closeUps().size(), 1u);
        EXPECT_TRUE(GameManager::getInstance()->isItemViewLayer());
        closeUps()[0]->close();
        driver.wait(0.25);
        EXPECT_TRUE(closeUps().empty());
        EXPECT_FALSE(GameManager::getInstance()->isItemViewLayer());
    }
}

TEST_F(OverlayTest, ACloseUpStillFlyingBackGoesBeforeTheNextComesIn) {
    bar->showItemViewLayer(ItemManager::HAMMER);
    driver.wait(0.4);
    closeUps()[0]->close();
    // Asked for at once, while the hammer is still on its way back. Here the old close-up is
    // dropped immediately and the coin's is there without any wait, unlike the swap by a tap,
    // which lets the close finish.
    bar->showItemViewLayer(ItemManager::COIN1);
    ASSERT_EQ(closeUps().size(), 1u);
    EXPECT_EQ(closeUps()[0]->getItemType(), ItemManager::COIN1);
    // Runs past the 0.2 s the hammer's close would have needed, to show that no late end of it
    // clears the flag or the bar's pointer to the new view.
    driver.wait(0.3);
    EXPECT_EQ(closeUps().size(), 1u);
    EXPECT_TRUE(GameManager::getInstance()->isItemViewLayer());
    EXPECT_EQ(bar->getOpenItemView(), closeUps()[0]);
}

TEST_F(OverlayTest, TheSelectedSlotLeavesACloseUpItDidNotOpenAlone) {
    hold({ItemManager::COIN1});
    driver.wait(0.5);
    ASSERT_EQ(driver.tapPath("/item1"), "");
    // A bonus piece's close-up, and the bar's own one already gone.
    for (bool barOpenedOneBefore : {false, true}) {
        SCOPED_TRACE(barOpenedOneBefore ? "the bar's close-up has gone" : "the bar never opened one");
        // In the second round the bar has opened a close-up that is then closed and gone. The tap
        // further down must not act on that former view, nor take the bonus piece's close-up for
        // it.
        if (barOpenedOneBefore) {
            ASSERT_EQ(driver.tapPath("/item1"), "");
            driver.wait(0.4);
            closeUps()[0]->close();
            driver.wait(0.3);
            ASSERT_TRUE(closeUps().empty());
        }
        scene->addChild(ItemViewLayer::createWithItemType(ItemManager::BONUS_2));
        // Lets the opening block end, so the tap on the slot really arrives and is seen to change
        // nothing.
        driver.wait(0.4);
        ASSERT_EQ(driver.tapPath("/item1"), "");
        driver.wait(0.5);
        ASSERT_EQ(closeUps().size(), 1u);
        EXPECT_EQ(closeUps()[0]->getItemType(), ItemManager::BONUS_2);
        EXPECT_FALSE(closeUps()[0]->isClosing());
        closeUps()[0]->close();
        driver.wait(0.3);
    }
}

TEST_F(OverlayTest, CloseUpGrowsInOverTheRoomAreaWhileInputIsBlocked) {
    bar->showItemViewLayer(ItemManager::HAMMER);
    ASSERT_EQ(closeUps().size(), 1u);
    auto* view = closeUps()[0];
    auto* panel = panelOf(view);
    EXPECT_EQ(view->getPosition(), stage::Vec2(0, 0));
    // The view covers the room area up to y = 936; the bar lies above it.
    EXPECT_EQ(view->getContentSize(), stage::Size(640, 936));
    EXPECT_EQ(view->getColor(), stage::Color3B(255, 0, 0));
    EXPECT_EQ(view->getOpacity(), 0);
    EXPECT_FLOAT_EQ(panel->getScale(), 0.8f);
    EXPECT_EQ(panel->getOpacity(), 0);
    EXPECT_EQ(itemOf(view)->getPosition(),
              stage::Vec2(panel->getContentSize().width / 2, panel->getContentSize().height / 2));
    EXPECT_EQ(blockersUp(), 1);

    // The panel starts at scale 0.8, overshoots to 1.05 at 0.1 s and settles at 1.0 at 0.2 s, and
    // is fully opaque from 0.1 s on.
    driver.wait(0.1);
    EXPECT_EQ(panel->getOpacity(), 255);
    EXPECT_NEAR(panel->getScale(), 1.05f, 1e-4);
    driver.wait(0.1);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    // Input stays blocked for a further 0.1 s after the panel has come to rest, up to 0.3 s in
    // all.
    EXPECT_EQ(blockersUp(), 1);
    driver.wait(0.1);
    EXPECT_EQ(blockersUp(), 0);
}

TEST_F(OverlayTest, ClosingFliesTowardsTheSlotAndShrinksAway) {
    hold({ItemManager::COIN1, ItemManager::COIN2, ItemManager::HAMMER});
    struct Case {
        const char* name;
        Type item;
        float x;
    };
    // The panel's target is 35 to the right of the slot's x. A piece in no slot has position (0,
    // 0), so it flies to x = 0 + 35.
    const Case cases[] = {
        {"item in slot 3", ItemManager::HAMMER, slot(2)->getPositionX() + 35},
        {"bonus piece, in no slot", ItemManager::BONUS_5, 35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* view = ItemViewLayer::createWithItemType(c.item);
        scene->addChild(view);
        driver.wait(0.4);
        auto* panel = panelOf(view);
        panel->retain();  // to see where it ended
        view->close();
        EXPECT_TRUE(GameManager::getInstance()->isIgnoringInteractionEvents());
        // The anchor has to be the centre for the panel to shrink about its middle and end exactly
        // on the target point.
        EXPECT_EQ(panel->getAnchorPoint(), stage::Vec2(0.5f, 0.5f));
        driver.wait(0.1);
        EXPECT_EQ(closeUps().size(), 1u);
        // Completes the 0.2 s flight: at 0.1 s the view is still there, now it has left the scene.
        driver.wait(0.1);
        EXPECT_TRUE(closeUps().empty());
        // The height is the same for both cases: 936 + 70 = 1006, inside the bar.
        EXPECT_EQ(panel->getPosition(), stage::Vec2(c.x, 936 + 70));
        EXPECT_FLOAT_EQ(panel->getScale(), 0.f);
        EXPECT_FALSE(GameManager::getInstance()->isItemViewLayer());
        // Pairs with the retain above, which kept the panel readable after its view had gone;
        // without it the panel would leak.
        panel->release();
    }
    EXPECT_EQ(tags(), (std::vector<int>{1001, 1002, 1006, 0, 0, 0})) << "closing keeps unused items";
}

TEST_F(OverlayTest, ClosingAfterTheItemWasUsedTakesItOutOfTheBarAtOnce) {
    hold({ItemManager::COIN1, ItemManager::HAMMER});
    bar->showItemViewLayer(ItemManager::HAMMER);
    driver.wait(0.4);
    // Marks the item used without touching the bar, so the hammer is still in its slot when the
    // close begins.
    ItemManager::getInstance()->getItem(ItemManager::HAMMER)->use();
    closeUps()[0]->close();
    // No time runs between close() and this check: the slot is emptied at the start of the close,
    // not at the end of the flight.
    EXPECT_EQ(tags(), (std::vector<int>{1001, 0, 0, 0, 0, 0}));
    EXPECT_EQ(savedRow(1006), "1006,1,1");
}

TEST_F(OverlayTest, CloseUpSwallowsRoomTouchesButLeavesTheBarUsable) {
    hold({ItemManager::COIN1, ItemManager::HAMMER});
    // A layer over the room area, under the close-up, that counts what reaches it.
    auto* probe = BaseLayer::create(stage::Color4B(0, 0, 0, 0));
    // Spans y = 200 to 936, the part of the room area that both taps below fall into.
    probe->setPosition(0, 200);
    probe->setContentSize(stage::Size(640, 736));
    int touches = 0;
    auto* listener = stage::TouchListener::create();
    // Counts a touch only when it begins inside the probe, and claims it by returning true.
    listener->onTouchBegan = [&touches, probe](stage::Touch* touch) {
        if (!probe->getBoundingBox().containsPoint(touch->getLocation())) return false;
        ++touches;
        return true;
    };
    stage::Engine::get().getEventDispatcher().addTouchListener(listener, probe);
    scene->addChild(probe);

    bar->showItemViewLayer(ItemManager::COIN1);
    driver.wait(0.4);
    driver.tap(320, 400);
    // Near the corner of the room area, to show that the whole view swallows touches and not just
    // the panel in the middle.
    driver.tap(20, 930);
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(driver.tapPath("/item2"), "");
    EXPECT_EQ(ItemManager::getInstance()->getCurrentItemType(), ItemManager::HAMMER);

    EXPECT_EQ(driver.tapPath("/close"), "");
    driver.wait(0.3);
    // The same tap as before, now with the close-up gone. Its count of 1 proves that the probe
    // does receive touches, so the earlier 0 was the close-up's doing.
    driver.tap(320, 400);
    EXPECT_EQ(touches, 1);
}

TEST_F(OverlayTest, CloseButtonClosesAndPlaysNothing) {
    bar->showItemViewLayer(ItemManager::COIN2);
    driver.wait(0.4);
    stage::Audio::get().clearEvents();
    ASSERT_EQ(driver.tapPath("/close"), "");
    // Straight after the tap the view is still in the scene and marked as closing; it leaves once
    // the 0.2 s flight is over.
    ASSERT_EQ(closeUps().size(), 1u);
    EXPECT_TRUE(closeUps()[0]->isClosing());
    driver.wait(0.25);
    EXPECT_TRUE(closeUps().empty());
    EXPECT_TRUE(effects().empty());
}

TEST_F(OverlayTest, ClockRingsOncePerAlarm) {
    bar->showItemViewLayer(ItemManager::CLOCK);
    driver.wait(0.4);
    auto* clock = dynamic_cast<ItemLayer*>(itemOf(closeUps()[0]));
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->getFileName(), "clock1.jpg");
    EXPECT_EQ(clock->getItemType(), ItemManager::CLOCK);
    stage::Audio::get().clearEvents();

    tapNode(clock);
    std::set<std::string> pictures;
    // Steps one frame at a time, since a single longer wait would show just the last picture and
    // could miss the change between the two.
    for (int frame = 0; frame < 12; ++frame) {  // 0.2 s
        driver.stepFrames(1);
        pictures.insert(clock->getFileName());
    }
    EXPECT_EQ(pictures, (std::set<std::string>{"clock1.jpg", "clock2.jpg"})) << "the picture shakes";
    EXPECT_EQ(effectCount("bell.mp3"), 0) << "the first bell is 0.25 s after the tap";
    // Takes the time since the tap to 0.3 s, just past the first bell at 0.25 s.
    driver.wait(0.1);
    EXPECT_EQ(effects(), (std::vector<std::string>{"bell.mp3 0.6"}));
    tapNode(clock);  // ignored while it rings
    driver.wait(1.5);
    const int firstAlarm = effectCount("bell.mp3");
    EXPECT_GE(firstAlarm, 3);
    EXPECT_LE(firstAlarm, 4);
    // With no action left running the alarm is really over, so the next tap can start a new one.
    EXPECT_EQ(clock->getNumberOfRunningActions(), 0u);

    tapNode(clock);
    driver.wait(1.5);
    // The events were not cleared in between, so the total covers both alarms: 3 bells in the
    // first must make 6 here.
    EXPECT_EQ(effectCount("bell.mp3"), 2 * firstAlarm) << "after the alarm stopped it rings again";
}

TEST_F(OverlayTest, BottleTurnsOnEveryTapWhileTheBarKeepsItsFront) {
    hold({ItemManager::BOTTLE});
    bar->showItemViewLayer(ItemManager::BOTTLE);
    driver.wait(0.4);
    auto* bottle = dynamic_cast<ItemLayer*>(itemOf(closeUps()[0]));
    ASSERT_NE(bottle, nullptr);
    // The close-up begins with the front, so three taps give back, front, back. The odd number
    // leaves the bottle turned, which is what makes the check on a new close-up below meaningful.
    for (const char* expected : {"bottle_ex.jpg", "bottle.jpg", "bottle_ex.jpg"}) {
        tapNode(bottle);
        EXPECT_EQ(bottle->getFileName(), expected);
        EXPECT_EQ(slotPicture(0)->getFileName(), "bottle.jpg");
    }
    // A new close-up starts from the front again.
    closeUps()[0]->close();
    driver.wait(0.3);
    bar->showItemViewLayer(ItemManager::BOTTLE);
    EXPECT_EQ(itemOf(closeUps()[0])->getFileName(), "bottle.jpg");
}

TEST_F(OverlayTest, HeldItemsComeBackInTableOrderWhenTheSceneIsBuilt) {
    auto* items = ItemManager::getInstance();
    // Marks the items as got without putting them in the bar. The hammer is taken before the coin,
    // so the order seen later cannot be the order of picking up.
    for (auto item : {ItemManager::HAMMER, ItemManager::COIN2, ItemManager::BONUS_1})
        items->getItem(item)->obtainItem();
    // Got and then used, so the clock must stay out of the rebuilt bar.
    items->getItem(ItemManager::CLOCK)->obtainItem();
    items->getItem(ItemManager::CLOCK)->use();
    openGameScene();
    // Of the four items two return, 1002 before 1006 by id. The bonus piece is got and unused but
    // never enters the bar.
    EXPECT_EQ(tags(), (std::vector<int>{1002, 1006, 0, 0, 0, 0}));
    EXPECT_EQ(opacities(), (std::vector<int>{64, 64, 64, 64, 64, 64}));
    EXPECT_EQ(items->getCurrentItemType(), ItemManager::NONE);
    EXPECT_TRUE(closeUps().empty());
}

}  // namespace
