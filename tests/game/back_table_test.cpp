// The back wall's round table with its books and coin, the glass case under
// it with the carrot, the four clocks and their hand-over with the hub, and
// the rabbit chair with its book.
#include <array>
#include <cmath>

#include "Common/FrameLayer.h"
#include "Constants/Constants.h"
#include "Constants/MessageConstants.h"
#include "ObjectLayer/BackWall/CarrotLayer.h"
#include "ObjectLayer/BackWall/RabbitChairLayer.h"
#include "ObjectLayer/BackWall/RoundTableLayer.h"
#include "Scene/ItemListLayer.h"
#include "scene_fixture.h"
#include "stage/Node.h"
#include "stage/Widgets.h"

namespace {

using Sound = SoundManager::fileName;
using Item = ItemManager::ItemType;

// Drives a running game by tapping named nodes and reads the outcome from the views, the item bar,
// the managers and the driver's log of sounds. The name helpers resolve against the view on top,
// so the same name can mean different nodes as views open and close, while dialog() and
// closeItem() search the whole scene.
class BackTableTest : public GameSceneFixture {
protected:
    BackTableTest() { backSettle = 0.2; }
    // A game from the given saved state, turned to the back wall.
    void startOnBackWall(const std::function<void()>& before = nullptr) {
        // The callback goes to openGame() so that managers can be set up for the views to read.
        // The ASSERT macros here, as in the other void helpers, leave only the helper itself: the
        // calling test carries on after a failure.
        openGame(true, before);
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(driver.tapPath("/footer/right"), "");
            driver.wait(0.15);
        }
    }
    template <class T>
    T* topAs() const {
        // Null when the top view is of another type, which is how the tests check which view a tap
        // has opened.
        return dynamic_cast<T*>(top());
    }
    void openTable() {
        tap("back/table");
        ASSERT_NE(topAs<RoundTableLayer>(), nullptr);
    }
    void openCase() {
        openTable();
        tap("table");
        ASSERT_NE(topAs<CarrotLayer>(), nullptr);
    }
    // A child of the top view.
    stage::Node* at(const std::string& name) const {
        std::string why;
        auto* found = driver.find(name, &why);
        // A missing name is recorded as a failure and still returned as null. visible() and
        // tappable() check for that; a direct at(...)->getOpacity() relies on the node being
        // there.
        EXPECT_NE(found, nullptr) << why;
        return found;
    }
    bool visible(const std::string& name) const { return at(name) && at(name)->isVisible(); }
    // whyNotTappable() answers with a reason, so an empty string means a tap would reach the node.
    // tapPath() and tapNode() report success the same way.
    bool tappable(const std::string& name) const { return at(name) && driver.whyNotTappable(at(name)).empty(); }
    void select(Item item) {
        auto* bar = scene->getItemListLayer();
        // Slots are found by tag, which holds the item type. The cast to Button keeps out other
        // nodes below the bar that happen to carry the same tag number.
        auto* slot = PlayDriver::findBelow(bar, [item](stage::Node* n) {
            return n->getTag() == item && dynamic_cast<stage::Button*>(n);
        });
        ASSERT_NE(slot, nullptr) << "no slot holds " << item;
        ASSERT_EQ(driver.tapNode(slot), "");
        driver.wait(0.1);
        // Tapping the slot is not enough: the manager must also report the item as current, since
        // the tests that follow depend on it being in hand.
        ASSERT_EQ(ItemManager::getInstance()->getCurrentItemType(), item);
    }
    // Asks what the bar shows, not what ItemManager records, so a test can check both sides
    // separately, as the hammer test does with isUse() and held().
    bool held(Item item) const {
        return PlayDriver::findBelow(scene->getItemListLayer(), [item](stage::Node* n) {
                   return n->getTag() == item && dynamic_cast<stage::Button*>(n);
               }) != nullptr;
    }
    // Effect plays of `file` since `from`, as their times.
    std::vector<double> played(const std::string& file, double from = 0) const {
        // The small slack on the time keeps a sound that starts exactly at `from` from being lost
        // to rounding. Tests take `from` just before a tap and so count only what that tap caused.
        std::vector<double> times;
        for (const auto& e : driver.sounds())
            if (e.what == "playEffect" && e.file == file && e.time >= from - 1e-9) times.push_back(e.time);
        return times;
    }
    FrameLayer* dialog() const {
        // Searches from the scene, as a dialog need not be below the top view. Null means that no
        // dialog is up, which some tests expect.
        return dynamic_cast<FrameLayer*>(PlayDriver::findBelow(scene, [](stage::Node* n) {
            return dynamic_cast<FrameLayer*>(n) != nullptr;
        }));
    }
    // The carrot's pick-up opens its item close-up over everything.
    void closeItem() {
        auto* view = PlayDriver::findBelow(scene, [](stage::Node* n) { return n->getName() == Constants::ItemViewLayer::CLOSE; });
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(driver.tapNode(view), "");
        driver.wait(0.5);
    }
    static void setItemHeld(Item item) { ItemManager::getInstance()->getItem(item)->obtainItem(); }
    // Fills the bar without touching the second coin, the carrot or the hammer, so the tests can
    // still try to take the first two and set the hammer's state on its own.
    static void holdSix() {
        for (Item item : {ItemManager::COIN1, ItemManager::CLOCK, ItemManager::BOTTLE, ItemManager::DRIVER,
                          ItemManager::SWORD_BLUE, ItemManager::SWORD_RED})
            ItemManager::getInstance()->getItem(item)->obtainItem();
    }
};

// ---------------------------------------------------------------- round table

TEST_F(BackTableTest, OneBookOpensAtATimeAndTheOpenOneShutsOnItsOwnTap) {
    // `taps` are book numbers from 0 and `open` is the one left open. For {2, 1, 1}, book 2 opens,
    // book 1 replaces it, and the second tap on book 1 shuts it, giving -1.
    struct Case {
        std::vector<int> taps;
        int open;  // -1: all shut
    };
    const Case cases[] = {
        {{0}, 0}, {{0, 0}, -1}, {{0, 1}, 1}, {{2, 1, 1}, -1}, {{1, 2, 0}, 0}, {{3, 3}, -1}, {{3, 2}, 2},
    };
    startOnBackWall();
    // The cases share one game, and each needs a newly opened table to start with its books shut.
    // The first leaves book 0 open; if that survived back(), the taps {0, 0} of the second would
    // end with it open instead of shut.
    for (const auto& c : cases) {
        openTable();
        const double from = driver.now();
        for (int book : c.taps) tap(std::to_string(book));
        SCOPED_TRACE(c.taps.size());
        // The tap targets are named from "0" but the open pictures from "book1", hence the shift
        // by one.
        for (int j = 0; j < RoundTableLayer::BOOK_NUM; ++j)
            EXPECT_EQ(visible("book" + std::to_string(j + 1)), j == c.open) << "book " << j + 1;
        // Opening, swapping and shutting each make one paper sound, so {2, 1, 1} must give three,
        // with no second sound for the book that a swap closes.
        EXPECT_EQ(played(Sound::PAPER, from).size(), c.taps.size());
        back();
    }
}

TEST_F(BackTableTest, TheFirstTapOnTheFourthBookDropsTheCoinASecondLater) {
    startOnBackWall();
    openTable();
    EXPECT_FALSE(visible("coin"));
    const double tapped = driver.now();
    // Uses tapPath() directly and notes the time first, because the checks below measure the delay
    // from this tap.
    ASSERT_EQ(driver.tapPath("3"), "");
    EXPECT_TRUE(isComplete(ProgressManager::COIN_FALLEN)) << "complete from the tap";
    driver.wait(0.9);
    EXPECT_FALSE(visible("coin"));
    EXPECT_FALSE(visible("particle"));
    driver.wait(0.2);
    // The checks at 0.9 and about 1.1 seconds bracket the moment the coin appears. The sound comes
    // earlier, half a second after the tap.
    EXPECT_TRUE(tappable("coin"));
    EXPECT_TRUE(visible("particle"));
    const auto falls = played(Sound::KEY_FALL);
    ASSERT_EQ(falls.size(), 1u);
    EXPECT_NEAR(falls[0] - tapped, 0.5, 0.02);

    // Shutting and opening it again drops nothing more.
    tap("3");
    // The first of these taps shuts the book and this one opens it again. The wait that follows is
    // longer than the second a drop takes, so a repeated fall would show up in the count.
    tap("3");
    driver.wait(1.5);
    EXPECT_EQ(played(Sound::KEY_FALL).size(), 1u);
}

// Each sound of the table and the glass case plays at its own volume.
TEST_F(BackTableTest, SoundsPlayAtTheirVolumes) {
    // The taps before the last only lead to the right view; the last is the one whose sound is
    // measured. Two rows share the hammer's path because a single blow plays both sounds.
    struct Case {
        const char* name;
        bool hammer;  // held and selected before the last tap
        std::vector<std::string> taps;
        std::string file;
        float volume;
    };
    const Case cases[] = {
        {"a book turns", false, {"back/table", "1"}, Sound::PAPER, 0.7f},
        {"the coin falls", false, {"back/table", "3"}, Sound::KEY_FALL, 1.0f},
        {"a knock on the glass", false, {"back/table", "table", "break"}, Sound::KNOCK, 1.0f},
        {"the hammer's blow", true, {"back/table", "table", "break"}, Sound::HAMMER, 1.0f},
        {"the glass breaks", true, {"back/table", "table", "break"}, Sound::BREAK_GLASS, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOnBackWall([&] {
            if (c.hammer) setItemHeld(ItemManager::HAMMER);
        });
        for (size_t i = 0; i + 1 < c.taps.size(); ++i) tap(c.taps[i]);
        // Done after the glass case is open, so the hammer is in hand for the last tap, which
        // would otherwise only knock.
        if (c.hammer) select(ItemManager::HAMMER);
        const double from = driver.now();
        tap(c.taps.back());
        // Has to outlast the latest sound in the table: the glass breaks two seconds after the
        // hammer's tap.
        driver.wait(2.5);
        // Repeats the filter of played(), which returns times only, to collect the volumes. The
        // size check below also guards the access to the first element.
        std::vector<float> volumes;
        for (const auto& e : driver.sounds())
            if (e.what == "playEffect" && e.file == c.file && e.time >= from - 1e-9) volumes.push_back(e.value);
        ASSERT_EQ(volumes.size(), 1u);
        EXPECT_FLOAT_EQ(volumes[0], c.volume);
    }
}

TEST_F(BackTableTest, LeavingBeforeTheCoinShowsFindsItThereOnReturn) {
    startOnBackWall();
    openTable();
    tap("3");
    back();
    // The coin is recorded as fallen at the tap, so closing the table early must not lose it. By
    // now the second has passed, and both the hub and a reopened table have to show it.
    driver.wait(1.5);
    EXPECT_TRUE(visible("back/coin")) << "the hub mirrors the fallen coin";
    openTable();
    EXPECT_TRUE(tappable("coin"));
    EXPECT_TRUE(visible("particle"));
}

TEST_F(BackTableTest, TheCoinIsTakenUnlessSixItemsAreHeld) {
    for (bool six : {false, true}) {
        SCOPED_TRACE(six);
        startOnBackWall([six] {
            // Setting the condition beforehand puts the coin on the table at once, without the tap
            // on the book and the wait.
            ProgressManager::getInstance()->complateCondition(ProgressManager::COIN_FALLEN);
            if (six) holdSix();
        });
        openTable();
        ASSERT_TRUE(tappable("coin"));
        tap("coin");
        driver.wait(0.3);
        if (six) {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialog()->getType(), FrameLayer::OK);
            EXPECT_FALSE(ItemManager::getInstance()->getItem(ItemManager::COIN2)->isGet());
            EXPECT_TRUE(tappable("coin") || visible("coin"));
            // A refused pick-up must leave the coin fully drawn and its particles running, so that
            // it can be taken later.
            EXPECT_EQ(at("coin")->getOpacity(), 255);
            EXPECT_TRUE(visible("particle"));
        } else {
            EXPECT_TRUE(ItemManager::getInstance()->getItem(ItemManager::COIN2)->isGet());
            EXPECT_TRUE(held(ItemManager::COIN2));
            EXPECT_FALSE(visible("particle"));
            // Right after the pick-up the coin is judged by its opacity. Only the table opened
            // anew below must have it hidden through isVisible().
            EXPECT_EQ(at("coin")->getOpacity(), 0);
            closeItem();
            back();
            openTable();
            EXPECT_FALSE(visible("coin")) << "taken for good";
            EXPECT_FALSE(visible("particle"));
        }
        // Ends this round's game so that the next starts from its own state. The framework calls
        // TearDown() once more after the test, so it has to bear being called twice.
        TearDown();
    }
}

TEST_F(BackTableTest, TheCaseUnderTheTableAndTheMarkerFollowTheGame) {
    // The first four fields set up the game and the last three are what the table must show.
    // Taking the carrot removes the broken case as well, and the marker needs a cleared game whose
    // piece is not yet collected.
    struct Case {
        bool hammerUsed, carrotGot, cleared, pieceGot;
        bool whole, broken, marker;
    };
    const Case cases[] = {
        {false, false, false, false, true, false, false},
        {true, false, false, false, false, true, false},
        {true, true, false, false, false, false, false},
        {false, false, true, false, true, false, true},
        {false, false, true, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hammerUsed << c.carrotGot << c.cleared << c.pieceGot);
        startOnBackWall([&] {
            if (c.hammerUsed) setItem(ItemManager::HAMMER, true, true);
            if (c.carrotGot) setItem(ItemManager::CARROT, true, false);
            if (c.cleared) complete(ProgressManager::CLEAR);
            if (c.pieceGot) setItem(ItemManager::BONUS_2, true, false);
        });
        openTable();
        // On the table "carrot" is the picture of the whole case and "break" that of the broken
        // one. Inside the glass case "carrot" appears only after the break, so the same name gives
        // opposite answers in the two views.
        EXPECT_EQ(visible("carrot"), c.whole);
        EXPECT_EQ(visible("break"), c.broken);
        EXPECT_EQ(visible("bonus"), c.marker);
        EXPECT_FALSE(visible("coin"));
        TearDown();
    }
}

TEST_F(BackTableTest, TheHatZoomsInAsAPictureAndTheTableOpensTheGlassCase) {
    startOnBackWall();
    openTable();
    auto* table = top();
    tap("hat");
    // Hub, table and picture make three. A close-up is added as a child of the view it was opened
    // from, which the parent checks here confirm.
    EXPECT_EQ(depth(), 3u);
    auto* picture = dynamic_cast<stage::ImageView*>(top()->getChildren().front());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getFileName(), Constants::Expansions::HAT_GREEN);
    EXPECT_EQ(top()->getParent(), table);
    back();
    tap("table");
    EXPECT_NE(topAs<CarrotLayer>(), nullptr);
    EXPECT_EQ(top()->getParent(), table);
}

// ---------------------------------------------------------------- glass case

TEST_F(BackTableTest, AnythingButTheHammerKnocksAndLocksTheCaseForASecond) {
    // 0: nothing selected.
    for (Item selected : {ItemManager::NONE, ItemManager::COIN1}) {
        SCOPED_TRACE(selected);
        startOnBackWall([] {
            // The hammer is held in both rounds but never selected, which shows that owning it is
            // not enough to break the glass.
            setItemHeld(ItemManager::COIN1);
            setItemHeld(ItemManager::HAMMER);
        });
        openCase();
        if (selected != ItemManager::NONE) select(selected);
        const double from = driver.now();
        tap("break");
        EXPECT_EQ(played(Sound::KNOCK, from).size(), 1u);
        // Taps within the second land on the case but are not taken.
        driver.wait(0.5);
        tap("break");
        EXPECT_EQ(played(Sound::KNOCK, from).size(), 1u);
        // The explicit waits come to 0.7 seconds, so the test counts on tap() itself taking time
        // for this third tap to fall after the lock. Changing how long tap() settles would shift
        // both later taps against that second.
        driver.wait(0.2);
        tap("break");
        EXPECT_EQ(played(Sound::KNOCK, from).size(), 2u);
        // The broken picture stays transparent, yet the node named "break" has been taking the
        // taps all along.
        EXPECT_EQ(at("break")->getOpacity(), 0);
        EXPECT_FALSE(visible("carrot"));
        EXPECT_FALSE(ItemManager::getInstance()->getItem(ItemManager::HAMMER)->isUse());
        TearDown();
    }
}

TEST_F(BackTableTest, TheHammerBreaksTheCaseUnderABlackCover) {
    startOnBackWall([] { setItemHeld(ItemManager::HAMMER); });
    openCase();
    select(ItemManager::HAMMER);
    // The steps below are timed from this tap, so it goes through tapPath() and the time is read
    // straight after it.
    ASSERT_EQ(driver.tapPath("break"), "");
    const double t0 = driver.now();
    auto* black = at("black");
    EXPECT_TRUE(ItemManager::getInstance()->getItem(ItemManager::HAMMER)->isUse());
    EXPECT_FALSE(held(ItemManager::HAMMER)) << "the slot empties at once";

    // One moment of the break: the range allowed for the cover's opacity, whether the broken case
    // and the carrot are drawn, and whether input is still blocked.
    struct Step {
        double at;
        int blackMin, blackMax;
        bool brokenShown, inputHeld;
    };
    // The ranges fit a cover that fades in over one second, stays full, and fades out from 2.5 to
    // 3.5. At 0.5 and 3.0 it is near half, about 127 of 255. The case changes while the cover is
    // full, so the player does not see the swap, and input returns only once the cover is gone.
    const Step steps[] = {
        {0.5, 100, 160, false, true},  {1.05, 250, 255, false, true}, {1.6, 255, 255, true, true},
        {2.45, 255, 255, true, true},  {3.0, 100, 160, true, true},   {3.45, 0, 20, true, true},
        {3.6, 0, 0, true, false},
    };
    for (const auto& s : steps) {
        // Waits for the remainder up to an absolute time, so small overshoots do not add up over
        // the seven steps.
        driver.wait(t0 + s.at - driver.now());
        SCOPED_TRACE(s.at);
        EXPECT_GE(black->getOpacity(), s.blackMin);
        EXPECT_LE(black->getOpacity(), s.blackMax);
        EXPECT_EQ(at("break")->getOpacity(), s.brokenShown ? 255 : 0);
        EXPECT_EQ(visible("carrot"), s.brokenShown);
        EXPECT_EQ(blockersUp() > 0, s.inputHeld);
    }
    const auto hammer = played(Sound::HAMMER);
    const auto glass = played(Sound::BREAK_GLASS);
    ASSERT_EQ(hammer.size(), 1u);
    ASSERT_EQ(glass.size(), 1u);
    // Both sounds fall while the cover is full: the blow at 1.2 seconds and the breaking glass at
    // 2.0.
    EXPECT_NEAR(hammer[0] - t0, 1.2, 0.02);
    EXPECT_NEAR(glass[0] - t0, 2.0, 0.02);

    // The broken case takes no more blows or knocks (beside the carrot,
    // which lies over its middle).
    const double from = driver.now();
    driver.tap(180, 568);
    driver.wait(1);
    EXPECT_TRUE(played(Sound::KNOCK, from).empty());
    EXPECT_TRUE(played(Sound::HAMMER, from).empty());

    tap("carrot");
    driver.wait(0.3);
    EXPECT_TRUE(ItemManager::getInstance()->getItem(ItemManager::CARROT)->isGet());
}

TEST_F(BackTableTest, AfterTheBreakTheCaseShowsBrokenWithTheCarrotUntilTaken) {
    struct Case {
        bool six, carrotGot;
    };
    // A full bar together with a taken carrot is left out, as there is then nothing to pick up.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << c.six << c.carrotGot);
        startOnBackWall([this, c] {
            setItem(ItemManager::HAMMER, true, true);
            if (c.carrotGot) setItem(ItemManager::CARROT, true, false);
            if (c.six) holdSix();
        });
        openCase();
        EXPECT_EQ(at("break")->getOpacity(), 255);
        EXPECT_EQ(tappable("carrot"), !c.carrotGot);
        if (!c.carrotGot) {
            tap("carrot");
            driver.wait(0.3);
            EXPECT_EQ(dialog() != nullptr, c.six);
            // With six items held the dialog comes up, and the carrot stays both untaken and fully
            // drawn.
            EXPECT_EQ(ItemManager::getInstance()->getItem(ItemManager::CARROT)->isGet(), !c.six);
            // Taken, it stays faded out until the view is left.
            EXPECT_EQ(at("carrot")->getOpacity(), c.six ? 255 : 0);
        }
        TearDown();
    }
}

TEST_F(BackTableTest, TheTableMirrorsTheCaseAsSoonAsTheGlassCaseCloses) {
    startOnBackWall([] { setItemHeld(ItemManager::HAMMER); });
    openCase();
    select(ItemManager::HAMMER);
    tap("break");
    // Passes the end of the break, at which input is free again; before that the tap on back would
    // be blocked.
    driver.wait(3.6);
    // The table lies under the glass case, so the helpers that look in the top view cannot reach
    // it. Index 1 is the layer just above the hub.
    auto* table = dynamic_cast<RoundTableLayer*>(scene->getObjectLayers().at(1));
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->getChildren().front()->getChildByName("front")->getChildByName("carrot")->isVisible())
        << "not redrawn while covered";
    back();
    EXPECT_TRUE(visible("break"));
    EXPECT_FALSE(visible("carrot"));

    tap("table");
    tap("carrot");
    driver.wait(0.5);
    // The item's close-up lies over the glass case and has to go before back can close the case
    // itself.
    closeItem();
    back();
    EXPECT_FALSE(visible("break"));
    EXPECT_FALSE(visible("carrot"));
}

TEST_F(BackTableTest, BonusPiecesShowAfterTheFirstClearUntilCollected) {
    struct Case {
        bool cleared, got, shown;
    };
    const Case cases[] = {{false, false, false}, {true, false, true}, {true, true, false}};
    // The glass case's piece and the clocks' piece.
    const std::pair<Item, bool> pieces[] = {{ItemManager::BONUS_2, true}, {ItemManager::BONUS_8, false}};
    for (const auto& [piece, inCase] : pieces)
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << piece << c.cleared << c.got);
            startOnBackWall([&] {
                if (c.cleared) complete(ProgressManager::CLEAR);
                if (c.got) setItem(piece, true, false);
            });
            if (inCase)
                openCase();
            else
                tap("back/clock");
            EXPECT_EQ(tappable("bonus"), c.shown);
            if (c.shown) {
                tap("bonus");
                driver.wait(0.2);
                EXPECT_TRUE(ItemManager::getInstance()->getItem(piece)->isGet());
                EXPECT_EQ(dialog(), nullptr) << "bonus pieces know no full bar";
            }
            TearDown();
        }
}

// ---------------------------------------------------------------- clocks

TEST_F(BackTableTest, TheClocksRunOnFromTheHubAndBackWithoutAJump) {
    startOnBackWall();
    // Lets the hub's hands turn for a while, so that the angles handed over are not simply the
    // ones they started with.
    driver.stepFrames(17);
    auto hubHand = [this](int clock, const char* which) {
        return hub()->getChildren().front()->getChildByName("back")->getChildByTag(clock)->getChildByName(which);
    };
    // Two entries for each clock, long hand first: clock 3 has its long hand at index 6 and its
    // short one at 7. The arrays below use the same order.
    std::array<float, 8> atTap{};
    for (int i = 0; i < 4; ++i) {
        atTap[2 * i] = hubHand(i, "long")->getRotation();
        atTap[2 * i + 1] = hubHand(i, "short")->getRotation();
    }
    ASSERT_EQ(driver.tapPath("back/clock"), "");
    auto* clocks = dynamic_cast<ClocksLayer*>(top());
    ASSERT_NE(clocks, nullptr);
    auto hand = [clocks](int clock, const char* which) {
        return clocks->getChildren().front()->getChildByName("front")->getChildByTag(clock)->getChildByName(which);
    };
    for (int i = 0; i < 4; ++i) {
        // Compared before any further frames are stepped. The close-up must begin at the very
        // angles the hub had, or the hands would be seen to jump.
        EXPECT_FLOAT_EQ(hand(i, "long")->getRotation(), atTap[2 * i]) << i;
        EXPECT_FLOAT_EQ(hand(i, "short")->getRotation(), atTap[2 * i + 1]) << i;
    }

    const int frames = 40;
    driver.stepFrames(frames);
    // Degrees a long hand turns in one frame; the short hand turns a twelfth of that. Over 40
    // frames the fourth clock's long hand covers 1024 degrees and its short hand about 85.
    const float longPerFrame[] = {0.4f, 3.2f, 10.8f, 25.6f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Not wrapped at 360: the fourth clock's long hand passes it.
        EXPECT_NEAR(hand(i, "long")->getRotation() - atTap[2 * i], frames * longPerFrame[i], 1e-3 * frames * 26);
        EXPECT_NEAR(hand(i, "short")->getRotation() - atTap[2 * i + 1], frames * longPerFrame[i] / 12,
                    1e-3 * frames * 26);
    }

    std::array<float, 8> atClose{};
    for (int i = 0; i < 4; ++i) {
        atClose[2 * i] = hand(i, "long")->getRotation();
        atClose[2 * i + 1] = hand(i, "short")->getRotation();
    }
    ASSERT_EQ(driver.tapPath("/footer/back"), "");
    for (int i = 0; i < 4; ++i) {
        // The closing tap alone must have stored the angles, long hand at [0] and short hand at
        // [1], and passed them to the hub. No time is allowed to pass before these checks.
        EXPECT_FLOAT_EQ(ClocksLayer::rotateArray[i][0], atClose[2 * i]) << i;
        EXPECT_FLOAT_EQ(ClocksLayer::rotateArray[i][1], atClose[2 * i + 1]) << i;
        EXPECT_FLOAT_EQ(hubHand(i, "long")->getRotation(), atClose[2 * i]) << "the hub takes them over " << i;
    }
    driver.wait(0.2);
    EXPECT_EQ(depth(), 1u);
    // A plain greater-than works because the angles keep growing and are not wrapped at 360.
    EXPECT_GT(hubHand(3, "long")->getRotation(), atClose[6]) << "the hub runs on";
}

TEST_F(BackTableTest, TheClocksCloseUpTurnsItsHandsUntilItIsPopped) {
    startOnBackWall();
    ASSERT_EQ(driver.tapPath("back/clock"), "");
    driver.wait(0.3);
    auto* clocks = dynamic_cast<ClocksLayer*>(top());
    ASSERT_NE(clocks, nullptr);
    clocks->retain();  // to watch it through the fade
    // Gives a pair of long and short hand for each clock. The pointers stay usable after the pop
    // because the layer is retained, until the release at the end.
    const auto hands = ClocksLayer::findHands(clocks->getChildren().front()->getChildByName("front"));
    auto rotations = [&hands] {
        std::vector<float> out;
        for (const auto& [longHand, shortHand] : hands) {
            out.push_back(longHand->getRotation());
            out.push_back(shortHand->getRotation());
        }
        return out;
    };
    const float longPerFrame[] = {0.4f, 3.2f, 10.8f, 25.6f};
    ASSERT_EQ(driver.tapPath("/footer/back"), "");
    int fadeFrames = 0;
    // Losing its parent is the sign that the view has been popped, so the loop follows the closing
    // fade frame by frame.
    while (clocks->getParent()) {
        const auto before = rotations();
        driver.stepFrames(1);
        // The frame that pops the view is left out of the count and the checks, since the hands
        // need not have turned in it.
        if (!clocks->getParent()) break;  // popped during this frame
        ++fadeFrames;
        const auto after = rotations();
        for (int i = 0; i < 4; ++i) {
            // The tolerance grows with the angle reached, as the rounding of a float does: at 1000
            // degrees it is one degree. The short hand uses the long hand's angle for its
            // tolerance too.
            EXPECT_NEAR(after[2 * i] - before[2 * i], longPerFrame[i], 1e-3f * after[2 * i]) << fadeFrames << " " << i;
            EXPECT_NEAR(after[2 * i + 1] - before[2 * i + 1], longPerFrame[i] / 12, 1e-3f * after[2 * i]) << i;
        }
        // Keeps a view that is never popped from turning this into an endless loop.
        ASSERT_LT(fadeFrames, 60) << "never popped";
    }
    EXPECT_GE(fadeFrames, 4) << "the close fade lasts a tenth";
    EXPECT_EQ(depth(), 1u);
    clocks->release();
}

// ---------------------------------------------------------------- rabbit chair

class RabbitChairTest : public BackTableTest {
protected:
    RabbitChairLayer* openChair(bool rabbitGone) {
        openGame(true, [rabbitGone] {
            if (rabbitGone) ProgressManager::getInstance()->complateCondition(ProgressManager::RABBIT_LEFT);
        });
        // The chair registers itself as the top view while it is made.
        auto* parent = top();
        // The parent has to be fetched before this call. Afterwards top() would be the chair, and
        // it would be added to itself.
        auto* chair = RabbitChairLayer::create();
        parent->addChild(chair);
        driver.wait(0.2);
        return chair;
    }
    // Pages carry their number from 0 as tag. Reads the top view, so the chair must not be covered
    // by a close-up.
    int pageOpacity(int tag) const { return top()->getChildren().front()->getChildByName("front")->getChildByTag(tag)->getOpacity(); }
};

TEST_F(RabbitChairTest, TheRabbitSitsThereUntilItHasGoneForTheCarrot) {
    for (bool gone : {false, true}) {
        SCOPED_TRACE(gone);
        openChair(gone);
        EXPECT_EQ(visible("rabbit"), !gone);
        // The rabbit keeps the book out of reach, so exactly one of the two checks holds in each
        // round, while the card can be reached in both.
        EXPECT_EQ(tappable("book"), gone);
        EXPECT_TRUE(tappable("trump"));
        TearDown();
    }
}

TEST_F(RabbitChairTest, PagesTurnOneATapAndTheFourthTapShutsTheBook) {
    openChair(true);
    struct Step {
        std::array<int, 3> opacities;
        const std::string* sound;
    };
    // Pages pile up: a turned page stays opaque under the next, so two taps give {255, 255, 0}.
    // The fourth tap clears all three with the closing sound, and the fifth begins again at the
    // first page.
    const Step steps[] = {
        {{255, 0, 0}, &Sound::PAPER},     {{255, 255, 0}, &Sound::PAPER}, {{255, 255, 255}, &Sound::PAPER},
        {{0, 0, 0}, &Sound::CLOSE_BOOK}, {{255, 0, 0}, &Sound::PAPER},
    };
    int n = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(++n);
        const double from = driver.now();
        tap("book");
        for (int tag = 0; tag < RabbitChairLayer::PAGE_NUM; ++tag) EXPECT_EQ(pageOpacity(tag), s.opacities[tag]) << tag;
        EXPECT_EQ(played(*s.sound, from).size(), 1u);
        // Picks the other of the two sounds and expects silence from it, so a tap that played both
        // would fail.
        EXPECT_EQ(played(*s.sound == Sound::PAPER ? Sound::CLOSE_BOOK : Sound::PAPER, from).size(), 0u);
    }
}

TEST_F(RabbitChairTest, ComingBackStartsWithTheBookShut) {
    auto* chair = openChair(true);
    tap("book");
    tap("book");
    back();
    driver.wait(0.2);
    // The old chair's pointer is only compared here, not followed, as the view may be gone after
    // back().
    EXPECT_NE(top(), chair);
    auto* parent = top();
    parent->addChild(RabbitChairLayer::create());
    driver.wait(0.2);
    for (int tag = 0; tag < RabbitChairLayer::PAGE_NUM; ++tag) EXPECT_EQ(pageOpacity(tag), 0);
    tap("book");
    // Had the two earlier taps been remembered, this one would have turned the third page instead
    // of the first.
    EXPECT_EQ(pageOpacity(0), 255);
    EXPECT_EQ(pageOpacity(1), 0);
}

TEST_F(RabbitChairTest, TheCardOpensItsPicture) {
    // Opened with the rabbit still there, to show that its presence does not stop the card from
    // opening its picture.
    auto* chair = openChair(false);
    tap("trump");
    ASSERT_EQ(top()->getParent(), chair);
    auto* picture = dynamic_cast<stage::ImageView*>(top()->getChildren().front());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getFileName(), Constants::Expansions::TRUMP_3);
}

}  // namespace
