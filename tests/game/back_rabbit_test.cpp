// The rabbit's room and its close-ups: the room itself, the carrot box with
// its carrot-order lock, the chest of drawers with the clock-size lock, the
// TV stand and its two drawers. The room is opened straight from the hub;
// the play scripts reach it through the rabbit door.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Constants/Constants.h"
#include "Manager/GameManager.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SoundManager.h"
#include "Model/Item.h"
#include "ObjectLayer/BackWall/CarrotBoxLayer.h"
#include "ObjectLayer/BackWall/CarrotInputLayer.h"
#include "ObjectLayer/BackWall/ClockInputLayer.h"
#include "ObjectLayer/BackWall/HorizontalDrawerLayer.h"
#include "ObjectLayer/BackWall/RabbitChairLayer.h"
#include "ObjectLayer/BackWall/RabbitDrawerLayer.h"
#include "ObjectLayer/BackWall/RabbitRoomLayer.h"
#include "ObjectLayer/BackWall/TvLayer.h"
#include "scene_fixture.h"

namespace {

using Sound = SoundManager::fileName;

class BackRabbitTest : public GameSceneFixture {
protected:
    void SetUp() override {
        // The sizes are static and outlive every lock view, so a size left by one test would show
        // in the next. They are set back before the base opens anything, and again after it has
        // shut down.
        ClockInputLayer::currentSizeArray = ClockInputLayer::DEFAULT_SIZE_ARRAY;
        GameSceneFixture::SetUp();
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        ClockInputLayer::currentSizeArray = ClockInputLayer::DEFAULT_SIZE_ARRAY;
    }

    // A fresh game on the saved state `before` sets, with the rabbit's room
    // open on the hub.
    void openRoom(const std::function<void()>& before = nullptr) {
        openGame(true, before);
        hub()->addChild(RabbitRoomLayer::create());
        driver.wait(0.2);
        // A failed ASSERT leaves only this helper, not the test that called it, which then runs on
        // without the room.
        ASSERT_NE(topAs<RabbitRoomLayer>(), nullptr);
    }
    // A path that leads nowhere fails the test with the driver's reason and returns null; the test
    // goes on, so callers that must not use a null check it themselves.
    stage::Node* child(const std::string& path) {
        std::string why;
        auto* found = driver.find(path, &why);
        EXPECT_NE(found, nullptr) << why;
        return found;
    }
    // A missing node counts as not visible but also fails the test through child(), so
    // EXPECT_FALSE(visible(...)) cannot pass on a mistyped path.
    bool visible(const std::string& path) {
        auto* n = child(path);
        return n && n->isVisibleOnScreen();
    }
    // Null when the top layer is of another type, so the tests use it to ask which view is open.
    template <class T>
    T* topAs() const {
        return dynamic_cast<T*>(top());
    }
    // The picture a picture close-up on top shows, or "".
    std::string pictureOnTop() const {
        // The static_cast below is valid because the search accepts nothing but an ImageView.
        auto* picture = PlayDriver::findBelow(top(), [](stage::Node* n) { return dynamic_cast<stage::ImageView*>(n); });
        return picture ? static_cast<stage::ImageView*>(picture)->getFileName() : "";
    }
    // Times come back relative to `since`, and a sound at exactly `since` counts. With since 10.0,
    // an effect played at 10.5 is returned as 0.5. Passing 0 gives every play of the file on the
    // driver's record.
    std::vector<double> effectTimes(const std::string& file, double since) const {
        std::vector<double> out;
        for (const auto& e : driver.sounds())
            if (e.what == "playEffect" && e.file == file && e.time >= since) out.push_back(e.time - since);
        return out;
    }
    bool got(ItemManager::ItemType type) { return ItemManager::getInstance()->getItem(type)->isGet(); }
    void holdSix() {
        // Each is set as found and not used, which is what counts as held. Using one of them
        // brings the number down to five.
        const ItemManager::ItemType six[] = {ItemManager::COIN1, ItemManager::COIN2,      ItemManager::CLOCK,
                                             ItemManager::BOTTLE, ItemManager::SWORD_BLUE, ItemManager::KEY_MOUSE};
        for (auto type : six) setItem(type, true, false);
    }
    // Shuts the item close-up that a pick-up opens.
    void closeItemView() {
        auto* close = PlayDriver::findBelow(
            scene, [](stage::Node* n) { return n->getName() == Constants::ItemViewLayer::CLOSE; });
        ASSERT_NE(close, nullptr);
        ASSERT_EQ(driver.tapNode(close), "");
        driver.wait(0.5);
    }
    bool dialogShown() {
        return PlayDriver::findBelow(scene, [](stage::Node* n) { return n->getName() == "frame"; }) != nullptr;
    }

    // The carrot box, and its lock when `lock` is set.
    void openBox(bool lock) {
        tap("box");
        ASSERT_NE(topAs<CarrotBoxLayer>(), nullptr);
        // The lock can be opened only while CARROT_BOX is incomplete; afterwards the same tap
        // works the lid and the check below fails.
        if (!lock) return;
        tap("input", 0.3);
        ASSERT_NE(topAs<CarrotInputLayer>(), nullptr);
    }
    void pushCarrots(const std::vector<int>& tags) {
        for (int tag : tags) tap("front/" + std::to_string(tag), 0.25);
    }
    // Null when the node is missing or is no widget.
    stage::Widget* carrot(int tag) { return dynamic_cast<stage::Widget*>(child("front/" + std::to_string(tag))); }

    // The chest, and its clock-size lock when `lock` is set.
    void openChest(bool lock) {
        tap("drawer");
        ASSERT_NE(topAs<RabbitDrawerLayer>(), nullptr);
        // As with the carrot box, this works only until DRAWER_BOX is complete; from then on the
        // tap opens the box itself.
        if (!lock) return;
        tap("box");
        ASSERT_NE(topAs<ClockInputLayer>(), nullptr);
    }
    // Taps lock button i n times, each well apart from the next.
    void stepSize(int i, int n) {
        // Buttons count from 0 and their pictures from 1: button 2 works image3. The short pause
        // keeps the taps close together, well within the half second after which a setting is
        // judged.
        for (int k = 0; k < n; ++k) tap("front/" + std::to_string(i), 0.05);
    }
    // A missing node gives -1, a scale no test expects, so the comparison fails instead of reading
    // through null.
    float scaleOf(const std::string& path) {
        auto* n = child(path);
        return n ? n->getScale() : -1.f;
    }
};

// ---------------------------------------------------------------- the room

TEST_F(BackRabbitTest, TheRabbitStaysUntilTheCarrotIsUsed) {
    struct Case {
        const char* name;
        bool got, used, rabbit;
    };
    const Case cases[] = {
        {"carrot not found", false, false, true},
        {"carrot held", true, false, true},
        {"carrot on the plate", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The room is opened anew for each row, so the rabbit is drawn from that row's saved
        // carrot. Only a used carrot sends it away; a found one is not enough.
        openRoom([&] { setItem(ItemManager::CARROT, c.got, c.used); });
        EXPECT_EQ(visible("rabbit"), c.rabbit);
    }
}

TEST_F(BackRabbitTest, TappingTheRabbitAnywhereOpensNothingAndTheChairStillOpensBesideIt) {
    openRoom();
    auto* rabbit = child("rabbit");
    auto* chair = child("chair");
    ASSERT_NE(rabbit, nullptr);
    ASSERT_NE(chair, nullptr);
    const auto r = rabbit->getContentSize();
    const auto c = chair->getContentSize();
    // The test means something only while the two overlap: a tap on the rabbit must be one the
    // chair could have taken.
    ASSERT_TRUE(chair->getBoundingBox().intersectsRect(rabbit->getBoundingBox())) << "the rabbit sits on the chair";
    struct Case {
        const char* name;
        stage::Node* on;
        stage::Vec2 at;  // in the node's own space
        bool opensChair;
    };
    const Case cases[] = {
        {"the rabbit's middle", rabbit, {r.width / 2, r.height / 2}, false},
        {"the rabbit's top", rabbit, {r.width / 2, r.height - 5}, false},
        {"the rabbit's lower left", rabbit, {5, 5}, false},
        {"the chair's uncovered part", chair, {c.width / 2, 5}, true},
    };
    // Inside the loop `c` is the row and hides the chair size of the same name, which only the
    // table above uses.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto at = c.on->convertToWorldSpace(c.at);
        driver.tap(at.x, at.y);
        driver.wait(0.2);
        EXPECT_EQ(topAs<RabbitChairLayer>() != nullptr, c.opensChair);
        // With nothing opened the room itself is on top, and a back() here would leave it.
        if (!c.opensChair) {
            EXPECT_NE(topAs<RabbitRoomLayer>(), nullptr);
            continue;
        }
        back();
        EXPECT_NE(topAs<RabbitRoomLayer>(), nullptr);
    }
}

TEST_F(BackRabbitTest, WithoutTheRabbitTheWholeChairOpensItsCloseUp) {
    openRoom([&] { setItem(ItemManager::CARROT, true, true); });
    auto* rabbit = child("rabbit");
    ASSERT_NE(rabbit, nullptr);
    // The hidden rabbit is still in the tree, so its place can be worked out from it. Being hidden
    // it takes no touch, and the tap goes through to the chair.
    const auto at = rabbit->convertToWorldSpace(stage::Vec2(rabbit->getContentSize().width / 2, 10));
    driver.tap(at.x, at.y);
    driver.wait(0.2);
    EXPECT_NE(topAs<RabbitChairLayer>(), nullptr) << "where the rabbit sat";
}

TEST_F(BackRabbitTest, EachPieceOfFurnitureOpensItsCloseUpAndTheRabbitNothing) {
    openRoom();
    ASSERT_EQ(driver.tapPath("rabbit"), "") << "the rabbit takes the touches on itself";
    driver.wait(0.2);
    EXPECT_NE(topAs<RabbitRoomLayer>(), nullptr);
    const std::pair<const char*, const char*> furniture[] = {
        {"chair", "RabbitChairLayer"}, {"drawer", "RabbitDrawerLayer"}, {"tv", "TvLayer"}, {"box", "CarrotBoxLayer"}};
    for (const auto& [name, expected] : furniture) {
        SCOPED_TRACE(name);
        tap(name);
        // Turns the layer on top into a name, so a failed comparison prints which view opened
        // instead of a bare false.
        const std::string opened = topAs<RabbitChairLayer>()    ? "RabbitChairLayer"
                                   : topAs<RabbitDrawerLayer>() ? "RabbitDrawerLayer"
                                   : topAs<TvLayer>()           ? "TvLayer"
                                   : topAs<CarrotBoxLayer>()    ? "CarrotBoxLayer"
                                                                : "something else";
        EXPECT_EQ(opened, expected);
        back();
        EXPECT_NE(topAs<RabbitRoomLayer>(), nullptr);
    }
}

TEST_F(BackRabbitTest, ClosingACloseUpRedrawsTheRabbit) {
    openRoom([&] { setItem(ItemManager::CARROT, true, false); });
    tap("tv");
    // The room drew its rabbit while the carrot was only held; using it behind the open television
    // view makes the record and the picture differ until back() returns to the room.
    ItemManager::getInstance()->getItem(ItemManager::CARROT)->use();
    back();
    EXPECT_FALSE(visible("rabbit"));
}

// ---------------------------------------------------------------- carrot lock

TEST_F(BackRabbitTest, TheClockOrderOpensTheBoxAndAnyOtherOrderResets) {
    struct Case {
        const char* name;
        std::vector<int> order;
        bool solves;
    };
    const Case cases[] = {
        {"the clock's order", {1, 3, 0, 2}, true},
        {"tag order", {0, 1, 2, 3}, false},
        {"last two swapped", {1, 3, 2, 0}, false},
        {"reversed", {2, 0, 3, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openRoom();
        openBox(true);
        // All but the last carrot: for 1, 3, 0, 2 this pushes 1, 3, 0 and leaves 2 for the tap
        // below.
        pushCarrots({c.order.begin(), c.order.end() - 1});
        EXPECT_FALSE(isComplete(ProgressManager::CARROT_ORDER)) << "three carrots never solve";
        // Tapped through the driver directly, so the clock can be read before any time has passed;
        // every time below counts from this push.
        ASSERT_EQ(driver.tapPath("front/" + std::to_string(c.order.back())), "");
        const double at = driver.now();
        // The order is judged on the fourth push itself, with no wait in between; only the sounds
        // and the views follow later.
        EXPECT_EQ(isComplete(ProgressManager::CARROT_ORDER), c.solves);
        EXPECT_GT(blockersUp(), 0);
        if (c.solves) {
            // Seconds after the fourth push: at 1.4 the lock is still up, at 1.6 the box is back
            // and recorded as unlocked, at 2.6 the lid is open but input still blocked, at 3.0 the
            // block is gone.
            driver.wait(1.4);
            EXPECT_NE(topAs<CarrotInputLayer>(), nullptr) << "the lock leaves at 1.5 s";
            EXPECT_EQ(effectTimes(Sound::CORRECT, at).size(), 1u);
            driver.wait(0.2);
            ASSERT_NE(topAs<CarrotBoxLayer>(), nullptr);
            EXPECT_TRUE(isComplete(ProgressManager::CARROT_BOX));
            EXPECT_FALSE(visible("item")) << "the lid opens a second after the lock leaves";
            driver.wait(1.0);
            EXPECT_EQ(child("open")->getOpacity(), 255);
            EXPECT_TRUE(visible("item"));
            EXPECT_GT(blockersUp(), 0) << "the 2.8 s block covers the opening";
            driver.wait(0.4);
            EXPECT_EQ(blockersUp(), 0);
            EXPECT_TRUE(effectTimes(Sound::INCORRECT, at).empty());
        } else {
            // Seconds after the fourth push: at 0.45 it is still silent, at 0.8 the wrong sound
            // has played once and input is still blocked, at 1.25 the block is gone.
            driver.wait(0.45);
            EXPECT_TRUE(effectTimes(Sound::INCORRECT, at).empty());
            driver.wait(0.35);
            ASSERT_EQ(effectTimes(Sound::INCORRECT, at).size(), 1u);
            EXPECT_NEAR(effectTimes(Sound::INCORRECT, at)[0], 0.5, 0.05);
            EXPECT_GT(blockersUp(), 0) << "no input for 1.2 s after the fourth push";
            driver.wait(0.45);
            EXPECT_EQ(blockersUp(), 0);
            // A wrong order must lift and re-enable all the carrots, or the next attempt could not
            // push four.
            for (int tag = 0; tag < CarrotInputLayer::CARROT_NUM; ++tag) {
                EXPECT_TRUE(carrot(tag)->isTouchEnabled());
                EXPECT_FLOAT_EQ(carrot(tag)->getPositionY(), CarrotInputLayer::UP_HEIGHT);
            }
            EXPECT_FALSE(isComplete(ProgressManager::CARROT_BOX));
            // The count starts again: the right order now solves.
            pushCarrots({1, 3, 0, 2});
            EXPECT_TRUE(isComplete(ProgressManager::CARROT_ORDER));
        }
    }
}

TEST_F(BackRabbitTest, APushedCarrotStaysDownAndLeavingForgetsThePushes) {
    openRoom();
    openBox(true);
    pushCarrots({1, 3, 0});
    EXPECT_FALSE(carrot(1)->isTouchEnabled());
    EXPECT_FLOAT_EQ(carrot(1)->getPositionY(), CarrotInputLayer::UP_HEIGHT - 80);
    // Counted before the extra tap, because the three real pushes have already clicked; only an
    // unchanged count shows that the fourth tap did nothing.
    const size_t clicks = effectTimes(Sound::VANITY_BTN, 0).size();
    tap("front/1", 0.25);
    EXPECT_EQ(effectTimes(Sound::VANITY_BTN, 0).size(), clicks) << "a pushed carrot takes no second push";
    EXPECT_FLOAT_EQ(carrot(1)->getPositionY(), CarrotInputLayer::UP_HEIGHT - 80);
    back();
    tap("input", 0.3);
    ASSERT_NE(topAs<CarrotInputLayer>(), nullptr);
    for (int tag = 0; tag < CarrotInputLayer::CARROT_NUM; ++tag) EXPECT_TRUE(carrot(tag)->isTouchEnabled());
    // Had the three pushes stayed, a fourth carrot would finish the order.
    pushCarrots({2});
    EXPECT_FALSE(isComplete(ProgressManager::CARROT_ORDER));
    // Together with the 2 this makes 2, 1, 3, 0: four pushes in a wrong order.
    pushCarrots({1, 3, 0});
    EXPECT_FALSE(isComplete(ProgressManager::CARROT_ORDER));
}

TEST_F(BackRabbitTest, OpeningTheBoxDirectlyNeverUnlocksIt) {
    // The saved state between the two records: the order is solved, but the box has not been
    // unlocked yet.
    openRoom([&] { complete(ProgressManager::CARROT_ORDER); });
    openBox(false);
    // Time enough for the lid, which opens a second after a solved lock leaves, so its staying
    // shut is not just a matter of waiting.
    driver.wait(1.5);
    EXPECT_FALSE(isComplete(ProgressManager::CARROT_BOX));
    EXPECT_FALSE(visible("open"));
    // Leaving the lock is what unlocks it.
    tap("input", 0.3);
    ASSERT_NE(topAs<CarrotInputLayer>(), nullptr);
    back();
    EXPECT_TRUE(isComplete(ProgressManager::CARROT_BOX));
}

// The unlocked box starts shut each time; the lock then works the lid like
// the lid itself, and what shows inside follows the records.
TEST_F(BackRabbitTest, TheUnlockedBoxOpensAndShutsOnEveryTap) {
    // The first three flags are the saved state, the last two what must show once the lid is open.
    // The bonus piece needs the clear and must not have been taken; the sword depends only on its
    // own record.
    struct Case {
        const char* name;
        bool cleared, swordGot, pieceGot;
        bool sword, bonus;
    };
    const Case cases[] = {
        {"before the clear", false, false, false, true, false},
        {"after the clear", true, false, false, true, true},
        {"everything taken", true, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openRoom([&] {
            complete(ProgressManager::CARROT_ORDER);
            complete(ProgressManager::CARROT_BOX);
            if (c.cleared) complete(ProgressManager::CLEAR);
            if (c.swordGot) setItem(ItemManager::SWORD_RED, true, false);
            if (c.pieceGot) setItem(ItemManager::BONUS_3, true, false);
        });
        openBox(false);
        // The open lid is drawn by opacity, 0 for shut and 255 for open, so the tests read that
        // directly.
        EXPECT_EQ(child("open")->getOpacity(), 0);
        EXPECT_FALSE(visible("item"));
        EXPECT_FALSE(visible("bonus"));
        const double at = driver.now();
        tap("input");
        EXPECT_NE(topAs<CarrotBoxLayer>(), nullptr) << "the lock no longer opens the carrot lock";
        EXPECT_EQ(child("open")->getOpacity(), 255);
        EXPECT_EQ(visible("item"), c.sword);
        EXPECT_EQ(visible("bonus"), c.bonus);
        EXPECT_EQ(effectTimes(Sound::DOOR_OPEN_LIGHT, at).size(), 1u);
        tap("open");
        EXPECT_EQ(child("open")->getOpacity(), 0);
        EXPECT_FALSE(visible("item"));
        EXPECT_FALSE(visible("bonus"));
        EXPECT_EQ(effectTimes(Sound::DOOR_CLOSE_LIGHT, at).size(), 1u);
        // The open picture is at opacity 0 now and still takes the tap, so the same spot shuts the
        // lid and opens it again.
        tap("open");
        EXPECT_EQ(child("open")->getOpacity(), 255);
    }
}

TEST_F(BackRabbitTest, TheSwordWaitsWhileSixItemsAreHeld) {
    for (bool six : {true, false}) {
        SCOPED_TRACE(six ? "six held" : "five held");
        openRoom([&] {
            complete(ProgressManager::CARROT_BOX);
            holdSix();
            // A used item is no longer held although it stays found, so this frees one of the six
            // places.
            if (!six) ItemManager::getInstance()->getItem(ItemManager::KEY_MOUSE)->use();
        });
        openBox(false);
        tap("open");
        tap("item", 0.5);
        // With six held the dialog comes up and the sword stays in the box; with five there is no
        // dialog and the sword is taken.
        EXPECT_EQ(dialogShown(), six);
        EXPECT_EQ(got(ItemManager::SWORD_RED), !six);
    }
}

// ---------------------------------------------------------------- clock-size lock

TEST_F(BackRabbitTest, EachButtonStepsItsPictureThroughFourSizes) {
    openRoom();
    openChest(true);
    // Starting from 1.0, each tap goes down by a quarter, and the one after 0.25 wraps round to
    // 1.0. The fifth tap shows that the cycle goes on from there.
    const float expected[] = {0.75f, 0.5f, 0.25f, 1.0f, 0.75f};
    for (float size : expected) {
        stepSize(2, 1);
        EXPECT_FLOAT_EQ(scaleOf("image3"), size);
        // The picture and the shared array must change together: the array is what later views are
        // drawn from.
        EXPECT_FLOAT_EQ(ClockInputLayer::currentSizeArray[2], size);
    }
    EXPECT_FLOAT_EQ(scaleOf("image1"), 1.0f) << "a button works only its own picture";
    EXPECT_EQ(effectTimes(Sound::VANITY_BTN, 0).size(), 5u);
}

// From all 1.0 the answer takes 1, 0, 2 and 3 taps; it solves once it has
// stood for half a second after the last tap, with BACK locked meanwhile.
TEST_F(BackRabbitTest, TheAnswerSolvesAfterStandingHalfASecond) {
    openRoom();
    openChest(true);
    // These taps leave 0.75, 1.0, 0.5, 0.5. The answer is 0.75, 1.0, 0.5, 0.25, so just one tap on
    // the last button is missing.
    stepSize(0, 1);
    stepSize(2, 2);
    stepSize(3, 2);
    // Longer than the half second, so the wrong setting has had its chance to be judged before
    // BACK is tried.
    driver.wait(0.6);
    EXPECT_TRUE(backUsable()) << "a wrong setting leaves BACK free";
    // Tapped directly so that `last` is the moment of the tap. BACK is locked at 0.2 s, the record
    // is still open at 0.45 s, and at 0.55 s the lock is solved.
    ASSERT_EQ(driver.tapPath("front/3"), "");
    const double last = driver.now();
    driver.wait(0.2);
    EXPECT_FALSE(backUsable()) << "BACK is locked while the answer stands";
    driver.wait(0.25);
    EXPECT_FALSE(isComplete(ProgressManager::CLOCK_SIZE));
    driver.wait(0.1);
    EXPECT_TRUE(isComplete(ProgressManager::CLOCK_SIZE));
    ASSERT_EQ(effectTimes(Sound::CORRECT, last).size(), 1u);
    EXPECT_NEAR(effectTimes(Sound::CORRECT, last)[0], 0.5, 0.05);
    EXPECT_NE(topAs<ClockInputLayer>(), nullptr);
    // About 1.15 s after the last tap, past the 1.0 s at which the lock starts to leave. The chest
    // is on top by then, with its box neither shut nor open yet.
    driver.wait(0.6);
    ASSERT_NE(topAs<RabbitDrawerLayer>(), nullptr) << "the lock starts leaving 0.5 s after the solve";
    EXPECT_TRUE(isComplete(ProgressManager::DRAWER_BOX));
    EXPECT_FALSE(visible("box"));
    EXPECT_FALSE(visible("hammer"));
    driver.wait(1.0);
    EXPECT_TRUE(visible("open"));
    EXPECT_TRUE(visible("hammer"));
    EXPECT_TRUE(backUsable());
    for (int i = 0; i < ClockInputLayer::BTN_NUM; ++i)
        EXPECT_FLOAT_EQ(scaleOf("obj" + std::to_string(i + 1)), ClockInputLayer::CORRECT_SIZE_ARRAY[i]);
}

// Each tap restarts the half-second wait: a wrong setting that stands just
// short of it and is then corrected solves only 0.5 s after the correction.
TEST_F(BackRabbitTest, EveryTapRestartsTheWait) {
    openRoom();
    openChest(true);
    stepSize(0, 1);
    stepSize(2, 2);
    stepSize(3, 2);
    driver.wait(0.45);
    stepSize(3, 1);
    // A wait still running from the earlier taps would end within these 0.4 s, find the corrected
    // setting and solve too early.
    driver.wait(0.4);
    EXPECT_FALSE(isComplete(ProgressManager::CLOCK_SIZE));
    driver.wait(0.15);
    EXPECT_TRUE(isComplete(ProgressManager::CLOCK_SIZE));
}

TEST_F(BackRabbitTest, SizesOutliveTheLockAndShowOnTheBox) {
    openRoom();
    openChest(true);
    // Three taps take the first picture from 1.0 to 0.25 and one takes the second to 0.75; the
    // third is left alone and must still read 1.0 on the box.
    stepSize(0, 3);
    stepSize(1, 1);
    back();
    ASSERT_NE(topAs<RabbitDrawerLayer>(), nullptr);
    EXPECT_FLOAT_EQ(scaleOf("obj1"), 0.25f);
    EXPECT_FLOAT_EQ(scaleOf("obj2"), 0.75f);
    EXPECT_FLOAT_EQ(scaleOf("obj3"), 1.0f);
    // Leaving the lock unlocks the box only when the sizes are right.
    EXPECT_FALSE(isComplete(ProgressManager::DRAWER_BOX));
    tap("box");
    EXPECT_FLOAT_EQ(scaleOf("image1"), 0.25f);
    EXPECT_FLOAT_EQ(scaleOf("image2"), 0.75f);
}

TEST_F(BackRabbitTest, ASolvedLockTakesNoStepsAndOnlyItsPoppingUnlocksTheBox) {
    // The lock is solved on record while the box is not yet unlocked, so the lock view can still
    // be opened.
    openRoom([&] { complete(ProgressManager::CLOCK_SIZE); });
    openChest(false);
    driver.wait(1.5);
    EXPECT_FALSE(isComplete(ProgressManager::DRAWER_BOX)) << "opening the chest directly unlocks nothing";
    tap("box");
    ASSERT_NE(topAs<ClockInputLayer>(), nullptr);
    // A working button would bring the first size down to 0.75; it has to stay at 1.0.
    stepSize(0, 1);
    EXPECT_FLOAT_EQ(ClockInputLayer::currentSizeArray[0], 1.0f);
    EXPECT_TRUE(backUsable());
    // The unlocking hangs on the solved lock leaving, whether it leaves by itself or by BACK.
    back();
    EXPECT_TRUE(isComplete(ProgressManager::DRAWER_BOX));
}

// After the unlocking view, a new chest view shows the box shut; a tap opens
// it and the next one shuts it.
TEST_F(BackRabbitTest, TheUnlockedBoxOpensAndShuts) {
    openRoom([&] {
        complete(ProgressManager::CLOCK_SIZE);
        complete(ProgressManager::DRAWER_BOX);
    });
    openChest(false);
    EXPECT_TRUE(visible("box"));
    EXPECT_FALSE(visible("open"));
    EXPECT_FALSE(visible("hammer"));
    // SetUp put the shared sizes back to their defaults, so the right sizes here cannot come from
    // them: an unlocked box shows the answer whatever the array holds.
    for (int i = 0; i < ClockInputLayer::BTN_NUM; ++i)
        EXPECT_FLOAT_EQ(scaleOf("obj" + std::to_string(i + 1)), ClockInputLayer::CORRECT_SIZE_ARRAY[i]);
    tap("box");
    EXPECT_NE(topAs<RabbitDrawerLayer>(), nullptr) << "the box no longer opens the lock";
    EXPECT_TRUE(visible("open"));
    EXPECT_TRUE(visible("hammer"));
    tap("hammer", 0.5);
    EXPECT_TRUE(got(ItemManager::HAMMER));
    // Taking the hammer opened an item close-up, which has to go before the box can be tapped
    // again.
    closeItemView();
    tap("box");
    EXPECT_FALSE(visible("open"));
    tap("box");
    EXPECT_TRUE(visible("open"));
    EXPECT_FALSE(visible("hammer")) << "a taken hammer stays gone";
}

TEST_F(BackRabbitTest, TheChestHandsTurnEveryFrame) {
    openRoom();
    openChest(false);
    auto* left = child("left");
    auto* right = child("right");
    const float l = left->getRotation(), r = right->getRotation();
    // The starting angles are not fixed, so only the difference is compared: over three frames the
    // left hand turns 1 degree a frame and the right one 10.
    driver.stepFrames(3);
    EXPECT_FLOAT_EQ(left->getRotation() - l, 3.f);
    EXPECT_FLOAT_EQ(right->getRotation() - r, 30.f);
}

// ---------------------------------------------------------------- drawers

// The drawer mechanism, in the rabbit's chest (four drawers) and in the TV
// stand's (two): one open at a time, the card with the drawer tagged 1.
TEST_F(BackRabbitTest, DrawersOpenOneAtATime) {
    struct Case {
        const char* name;
        std::vector<std::string> taps;  // button tags, or "bg" for the background
        int open;                       // the drawer left open, -1 for none
        bool card;
    };
    const Case cases[] = {
        {"first drawer", {"0"}, 0, false},
        {"second drawer shows the card", {"1"}, 1, true},
        {"another button only shuts", {"0", "1"}, -1, false},
        {"and the next tap opens it", {"0", "1", "1"}, 1, true},
        {"the same button twice", {"1", "1"}, -1, false},
        {"background with all shut", {"bg"}, -1, false},
        {"background shuts and hides the card", {"1", "bg"}, -1, false},
    };
    // Each row runs on both pieces of furniture, so the rows may use only tags 0 and 1, which the
    // TV stand has too.
    for (bool tvStand : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(tvStand ? "TV stand: " : "chest: ") + c.name);
            openRoom();
            if (tvStand) {
                // The TV stand's drawers have a view of their own, two taps from the room; the
                // chest's are on the chest view itself.
                tap("tv");
                tap("drawer");
                ASSERT_NE(topAs<HorizontalDrawerLayer>(), nullptr);
            } else {
                openChest(false);
            }
            const int count = tvStand ? HorizontalDrawerLayer::DRAWER_NUM : RabbitDrawerLayer::DRAWER_NUM;
            for (const auto& t : c.taps) {
                // "front" is the node the drawer buttons sit on, so tapping it stands for a tap on
                // the background.
                if (t == "bg")
                    ASSERT_EQ(driver.tapNode(child("front")), "");
                else
                    tap("front/" + t);
                driver.wait(0.1);
            }
            // Every drawer is checked, not just the expected one, so a second open drawer fails
            // the row. Tags count from 0 and pictures from 1: tag 1 opens drawer2. An `open` of -1
            // matches none.
            for (int d = 0; d < count; ++d) EXPECT_EQ(visible("drawer" + std::to_string(d + 1)), d == c.open) << d;
            EXPECT_EQ(visible("trump"), c.card);
        }
    }
}

// Each sound of the room's close-ups plays at its own volume.
TEST_F(BackRabbitTest, SoundsPlayAtTheirVolumes) {
    struct Case {
        const char* name;
        // Conditions already met when the room opens; they decide what a tap does, such as "box"
        // opening the chest's box instead of its lock.
        std::vector<ProgressManager::ConditionType> done;
        std::vector<std::string> taps;  // the last one plays `file`
        std::string file;
        float volume;
    };
    const Case cases[] = {
        {"drawer opens", {}, {"drawer", "front/0"}, Sound::DRAWER_OPEN, 0.4f},
        {"drawer shuts", {}, {"drawer", "front/0", "front/0"}, Sound::DOOR_CLOSE_LIGHT, 1.0f},
        {"TV stand drawer opens", {}, {"tv", "drawer", "front/1"}, Sound::DRAWER_OPEN, 0.4f},
        {"chest box opens", {ProgressManager::DRAWER_BOX}, {"drawer", "box"}, Sound::DOOR_OPEN_LIGHT, 0.8f},
        {"chest box shuts", {ProgressManager::DRAWER_BOX}, {"drawer", "box", "box"}, Sound::DOOR_CLOSE_LIGHT, 1.0f},
        {"carrot box opens", {ProgressManager::CARROT_BOX}, {"box", "input"}, Sound::DOOR_OPEN_LIGHT, 0.8f},
        {"carrot box shuts", {ProgressManager::CARROT_BOX}, {"box", "input", "open"}, Sound::DOOR_CLOSE_LIGHT, 1.0f},
        {"carrot pushed", {}, {"box", "input", "front/2"}, Sound::VANITY_BTN, 1.0f},
        {"size stepped", {}, {"drawer", "box", "front/0"}, Sound::VANITY_BTN, 1.0f},
        {"page turned", {ProgressManager::RABBIT_LEFT}, {"chair", "book"}, Sound::PAPER, 0.7f},
        {"book shut", {ProgressManager::RABBIT_LEFT}, {"chair", "book", "book", "book", "book"}, Sound::CLOSE_BOOK, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openRoom([&] {
            for (auto type : c.done) complete(type);
        });
        // Stops one short, so the last tap is left for after the clock is read. A row needs at
        // least one tap, since back() is called on the list.
        for (size_t i = 0; i + 1 < c.taps.size(); ++i) tap(c.taps[i], 0.3);
        const double at = driver.now();
        tap(c.taps.back(), 0.3);
        // Only plays from the last tap on are collected, so the same sound from an earlier step
        // does not count, and exactly one must remain. Its volume is the event's `value`.
        std::vector<float> volumes;
        for (const auto& e : driver.sounds())
            if (e.what == "playEffect" && e.file == c.file && e.time >= at) volumes.push_back(e.value);
        ASSERT_EQ(volumes.size(), 1u);
        EXPECT_FLOAT_EQ(volumes[0], c.volume);
    }
}

TEST_F(BackRabbitTest, PicturesOpenAsCloseUps) {
    struct Case {
        const char* name;
        std::vector<std::string> path;
        std::string picture;
    };
    const Case cases[] = {
        {"chest card", {"drawer", "front/1", "trump"}, Constants::Expansions::TRUMP_6},
        {"TV hat", {"tv", "hat"}, Constants::Expansions::HAT_RED},
        {"TV drawer card", {"tv", "drawer", "front/1", "trump"}, Constants::Expansions::TRUMP_2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openRoom();
        // The last step of the path opens the picture; the ones before it only lead there.
        for (const auto& step : c.path) tap(step);
        EXPECT_EQ(pictureOnTop(), c.picture);
        // Measured with the picture open, so BACK must take away exactly one layer, whatever the
        // depth the path led to.
        const size_t stacked = depth();
        back();
        EXPECT_EQ(depth(), stacked - 1);
    }
}

}  // namespace
