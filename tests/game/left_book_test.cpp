// The book on the left wall with its page and table scene, the picture
// dials on the back wall that the carrot on the book's plate unlocks, and
// the dishware shelf's hat stacks with their drawer, played through the hub.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Common/FrameLayer.h"
#include "Constants/Constants.h"
#include "Constants/MessageConstants.h"
#include "ObjectLayer/BackWall/ArtInputLayer.h"
#include "ObjectLayer/LeftWall/BookLayer.h"
#include "ObjectLayer/LeftWall/BookPageLayer.h"
#include "ObjectLayer/LeftWall/BookTableLayer.h"
#include "ObjectLayer/LeftWall/DishwareDrawerLayer.h"
#include "ObjectLayer/LeftWall/DishwareShelfLayer.h"
#include "PlayDriver.h"
#include "Scene/ItemListLayer.h"
#include "scene_fixture.h"
#include "stage/Widgets.h"

namespace {

using Sound = SoundManager::fileName;
// Wall numbers count along the hub's ring of four walls, with the front wall as 0. openFromHub
// turns them into LEFT taps, so a changed number here sends the helpers to another wall.
constexpr int BACK_WALL = 2;
constexpr int LEFT_WALL = 3;

// Tests prepare saved items and conditions through restartWith, walk to a close-up with the open
// helpers, then compare what the nodes show with what the layers' statics hold. The helpers return
// void and use ASSERT, which on failure leaves only the helper, so the test body still runs on
// after it.
class LeftBookTest : public GameSceneFixture {
protected:
    LeftBookTest() { backSettle = 0.2; }
    // The dials start where a new process has them.
    void SetUp() override {
        // The dialled code is a static that outlives a test, so it has to be back at its defaults
        // before the base fixture sets up the session.
        ArtInputLayer::currentPasswords = ArtInputLayer::DEFAULT_PASSWORDS;
        GameSceneFixture::SetUp();
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        // Put back once more after the session is gone, so that a code dialled here does not reach
        // the next test in the same process.
        ArtInputLayer::currentPasswords = ArtInputLayer::DEFAULT_PASSWORDS;
    }
    void restartWith(const std::function<void()>& before) { openGame(true, before); }

    // An object on the hub's wall, reached with LEFT from the front wall.
    void openFromHub(int wall, const std::string& object) {
        // LEFT walks the ring backwards from the front wall, so wall w is (4 - w) % 4 taps away: 1
        // for the left wall (3), 2 for the back wall (2), and none for the front wall (0), where
        // the modulo turns 4 into 0. The hub must be showing the front wall when this is called.
        for (int turns = (4 - wall) % 4; turns > 0; --turns) {
            ASSERT_EQ(driver.tapPath("/footer/left"), "");
            driver.wait(0.15);
        }
        tap(object);
    }
    void openBook() { openFromHub(LEFT_WALL, "left/book"); }
    void openTable() {
        openBook();
        tap("table");
        ASSERT_NE(topAs<BookTableLayer>(), nullptr);
    }
    void openDials() {
        openFromHub(BACK_WALL, "back/input");
        ASSERT_NE(topAs<ArtInputLayer>(), nullptr);
    }
    void openShelf() {
        openFromHub(LEFT_WALL, "left/shelf");
        ASSERT_NE(topAs<DishwareShelfLayer>(), nullptr);
    }
    // Taps the inventory slot holding the item, which selects it.
    // Selects, then lets the tap's short blocker go.
    void select(ItemManager::ItemType type) {
        GameSceneFixture::select(type);
        driver.wait(0.2);
    }
    bool got(ItemManager::ItemType type) { return ItemManager::getInstance()->getItem(type)->isGet(); }
    bool used(ItemManager::ItemType type) { return ItemManager::getInstance()->getItem(type)->isUse(); }
    // Searches the whole scene rather than the top view, and gives null while no dialog is up, so
    // callers test the result before reading its text.
    FrameLayer* dialog() const {
        return dynamic_cast<FrameLayer*>(
            PlayDriver::findBelow(scene, [](stage::Node* n) { return dynamic_cast<FrameLayer*>(n) != nullptr; }));
    }
    // A node below the top view.
    stage::Node* seek(const std::string& path) const {
        // A path that is not found records a failure with the driver's reason but does not stop
        // the test, and null comes back. Callers that use the node at once rely on the path
        // existing.
        std::string why;
        auto* found = driver.find(path, &why);
        EXPECT_NE(found, nullptr) << why;
        return found;
    }
    template <class T>
    T* topAs() const {
        return dynamic_cast<T*>(top());
    }
    // Times of the effect's plays since `from`.
    std::vector<double> played(const std::string& file, double from) const {
        // The driver's log covers more than the last step, so plays before `from` are dropped. The
        // small tolerance keeps a sound that falls on the very instant `from` was read.
        std::vector<double> times;
        for (const auto& e : driver.sounds())
            if (e.what == "playEffect" && e.file == file && e.time >= from - 1e-6) times.push_back(e.time);
        return times;
    }
    // A picture close-up on top shows this file.
    std::string pictureOnTop() const {
        // Takes the first image view found below the top view, which is enough for a close-up that
        // shows a single picture.
        auto* picture = dynamic_cast<stage::ImageView*>(PlayDriver::findBelow(top(), [](stage::Node* n) {
            return dynamic_cast<stage::ImageView*>(n) != nullptr;
        }));
        return picture ? picture->getFileName() : "";
    }
    std::string dial(int i) { return dynamic_cast<stage::Button*>(seek(std::to_string(i)))->getTitleText(); }
    // Hats shown on the shelf close-up's stack (1 to 4).
    int hatsShown(int stack) {
        // Counts the visible hats without looking at which ones they are: a stack with three of
        // its hats visible gives 3, whatever their position.
        int n = 0;
        for (int k = 1; k <= DishwareShelfLayer::HAT_NUM; ++k)
            if (seek("hat" + std::to_string(stack) + "/hat" + std::to_string(k))->isVisible()) ++n;
        return n;
    }
    // Taps stacks 1 to 4 until they stand at `heights`, each from its current height.
    void setHats(const std::vector<int>& heights) {
        // A tap lowers a stack by one and takes 1 back to 5, so the taps needed are the difference
        // modulo 5. From 5 to 2 that is 3 taps; from 2 to 3 it is (2 - 3 + 5) % 5 = 4, by way of
        // 1, 5 and 4. Adding 5 keeps the remainder from going negative. The count is fixed before
        // the first tap, so the changing height does not disturb it. `heights` needs four entries
        // from 1 to 5.
        for (int s = 0; s < 4; ++s)
            for (int t = (DishwareShelfLayer::currentHat[s] - heights[s] + 5) % 5; t > 0; --t)
                tap("hat" + std::to_string(s + 1));
    }
};

// --------------------------------------------------------------- the book

TEST_F(LeftBookTest, TheBookOpensItsPagePictureAndTableScene) {
    openBook();
    ASSERT_NE(topAs<BookLayer>(), nullptr);
    // Kept before anything opens, because top() changes with the close-up; the parent checks below
    // need the book itself.
    auto* book = top();
    tap("left");
    EXPECT_EQ(pictureOnTop(), Constants::Expansions::PAGE_LEFT);
    EXPECT_EQ(top()->getParent(), book);
    back();
    tap("right");
    ASSERT_NE(topAs<BookPageLayer>(), nullptr);
    EXPECT_EQ(top()->getParent(), book);
    back();
    tap("table");
    ASSERT_NE(topAs<BookTableLayer>(), nullptr);
    tap("trump");
    EXPECT_EQ(pictureOnTop(), Constants::Expansions::TRUMP_9);
    back();
    EXPECT_NE(topAs<BookTableLayer>(), nullptr);
}

TEST_F(LeftBookTest, ThePlateTakesOnlyTheCarrot) {
    struct Case {
        const char* name;
        ItemManager::ItemType selected;
    };
    for (const Case& c : {Case{"nothing", ItemManager::NONE}, Case{"hammer", ItemManager::HAMMER},
                          Case{"clock", ItemManager::CLOCK}}) {
        SCOPED_TRACE(c.name);
        // All three items are held in all three cases, so a refusal comes from what is selected
        // and not from a missing carrot.
        restartWith([this] {
            for (auto type : {ItemManager::CARROT, ItemManager::HAMMER, ItemManager::CLOCK}) setItem(type, true, false);
        });
        openTable();
        // NONE has no inventory slot to tap, so that case goes to the plate with nothing selected.
        if (c.selected != ItemManager::NONE) select(c.selected);
        const double at = driver.now();
        tap("obj");
        // An accepted carrot plays its sound one second after the tap, so the silence is checked
        // only once that moment has passed.
        driver.wait(1.5);
        EXPECT_FALSE(used(ItemManager::CARROT));
        EXPECT_EQ(seek("carrot")->getOpacity(), 0);
        EXPECT_TRUE(played(Sound::GREATE, at).empty());
    }
}

TEST_F(LeftBookTest, TheCarrotGoesOnThePlateAndStaysInBothViews) {
    restartWith([this] { setItem(ItemManager::CARROT, true, false); });
    openTable();
    EXPECT_EQ(seek("carrot")->getOpacity(), 0);
    select(ItemManager::CARROT);
    const double at = driver.now();
    // Tapped through the driver directly, so the next checks fall 0.1 s after the tap, while the
    // carrot is still fading in. The item is already used and deselected by then; neither waits
    // for the fade to end.
    ASSERT_EQ(driver.tapPath("obj"), "");
    driver.wait(0.1);
    EXPECT_TRUE(used(ItemManager::CARROT));
    EXPECT_EQ(ItemManager::getInstance()->getCurrentItemType(), ItemManager::NONE);
    EXPECT_GE(blockersUp(), 1) << "input is held while the carrot fades in";
    driver.wait(1.0);
    EXPECT_EQ(seek("carrot")->getOpacity(), 255);
    const auto greate = played(Sound::GREATE, at);
    ASSERT_EQ(greate.size(), 1u);
    EXPECT_NEAR(greate[0] - at, 1.0, 0.05);
    // Now 1.6 s after the tap: the fade and the sound are over, and input must be free again.
    driver.wait(0.5);
    EXPECT_EQ(blockersUp(), 0);
    back();
    ASSERT_NE(topAs<BookLayer>(), nullptr);
    EXPECT_TRUE(seek("carrot")->isVisible()) << "the book redraws when the table closes";
    // Reopening the table builds it from the item's used state, so the carrot stands there at full
    // opacity without a second fade.
    tap("table");
    EXPECT_EQ(seek("carrot")->getOpacity(), 255);
}

TEST_F(LeftBookTest, ThePlacementResetsOnlyAnAlreadyDialledCode) {
    struct Case {
        std::vector<int> dialled;
        std::vector<int> after;
    };
    // Only the last digit differs from the code 3 1 6 8, which shows that the reset compares all
    // four digits and not just the leading ones.
    const std::vector<int> nearly = {3, 1, 6, 9};
    for (const Case& c : {Case{ArtInputLayer::CORRECT_PASSWORDS, ArtInputLayer::DEFAULT_PASSWORDS},
                          Case{nearly, nearly}, Case{{7, 7, 7, 7}, {7, 7, 7, 7}}}) {
        restartWith([this] { setItem(ItemManager::CARROT, true, false); });
        // Set after the restart and before the carrot is placed. With the carrot used, dials that
        // open on the code solve without a tap, so the reset at placement means the code has to be
        // dialled again afterwards. The check follows the tap directly: it is the placing that
        // resets, not the next opening of the dials.
        ArtInputLayer::currentPasswords = c.dialled;
        openTable();
        select(ItemManager::CARROT);
        tap("obj");
        EXPECT_EQ(ArtInputLayer::currentPasswords, c.after);
    }
}

TEST_F(LeftBookTest, RabbitAndEmptySceneFollowTheConditions) {
    struct Case {
        bool rabbitCame, cleared;
        bool rabbit, empty;
    };
    // The clear wins over the rabbit: with both conditions complete, the scene is empty and the
    // rabbit hidden.
    for (const Case& c : {Case{false, false, false, false}, Case{true, false, true, false},
                          Case{true, true, false, true}, Case{false, true, false, true}}) {
        // The bools print as digits, so "10" in a failure means that the rabbit came and the game
        // was not cleared.
        SCOPED_TRACE(std::to_string(c.rabbitCame) + std::to_string(c.cleared));
        restartWith([&] {
            if (c.rabbitCame) complete(ProgressManager::RABBIT_LEFT);
            if (c.cleared) complete(ProgressManager::CLEAR);
        });
        openBook();
        EXPECT_EQ(seek("rabbit")->isVisible(), c.rabbit) << "book";
        EXPECT_EQ(seek("empty")->isVisible(), c.empty) << "book";
        // The carrot was not placed in these cases. The book hides it through visibility, while
        // the plate tests judge the table's carrot by its opacity.
        EXPECT_FALSE(seek("carrot")->isVisible()) << "book";
        tap("table");
        EXPECT_EQ(seek("rabbit")->isVisible(), c.rabbit) << "table";
        EXPECT_EQ(seek("empty")->isVisible(), c.empty) << "table";
    }
}

TEST_F(LeftBookTest, ThePagePieceShowsOnlyAfterTheClearUntilTaken) {
    struct Case {
        bool cleared, taken, shown;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
        restartWith([&] {
            if (c.cleared) complete(ProgressManager::CLEAR);
            if (c.taken) setItem(ItemManager::BONUS_6, true, false);
        });
        openBook();
        tap("right");
        driver.wait(0.2);
        EXPECT_EQ(seek("bonus")->isVisible(), c.shown);
        if (!c.shown) continue;
        tap("bonus");
        driver.wait(0.3);
        EXPECT_TRUE(got(ItemManager::BONUS_6));
        // Taking the piece must not bring up a dialog.
        EXPECT_EQ(dialog(), nullptr);
    }
}

// ---------------------------------------------------------- picture dials

TEST_F(LeftBookTest, DialsTurnAndWrapFromNineToZero) {
    // Has to stand before the dials open, since they take their digits from the static then. Dial
    // 0 goes 8 to 9; dial 1 goes 9, 0, 1 and so crosses the wrap. Dials 2 and 3 are left alone to
    // show that a tap moves only its own dial.
    ArtInputLayer::currentPasswords = {8, 9, 0, 4};
    openDials();
    EXPECT_EQ(dial(0), "8");
    EXPECT_EQ(dial(1), "9");
    const double at = driver.now();
    tap("0");
    tap("1");
    tap("1");
    EXPECT_EQ(dial(0), "9");
    EXPECT_EQ(dial(1), "1");
    EXPECT_EQ(ArtInputLayer::currentPasswords, (std::vector<int>{9, 1, 0, 4}));
    EXPECT_EQ(played(Sound::VANITY_BTN, at).size(), 3u);
}

TEST_F(LeftBookTest, TheCodeWithoutTheCarrotDoesNothing) {
    ArtInputLayer::currentPasswords = ArtInputLayer::CORRECT_PASSWORDS;
    openDials();
    // Well past the half second after which a standing code would solve, so a late solve would be
    // noticed.
    driver.wait(2);
    EXPECT_TRUE(backUsable());
    EXPECT_FALSE(got(ItemManager::CLOCK));
    EXPECT_FALSE(seek("block")->isVisible());
}

TEST_F(LeftBookTest, TheCodeAfterTheCarrotGivesTheClock) {
    restartWith([this] { setItem(ItemManager::CARROT, true, true); });
    // One tap short of the code, so that the test chooses the moment at which it first stands.
    ArtInputLayer::currentPasswords = {3, 1, 6, 7};
    openDials();
    tap("3");  // 7 -> 8: the code stands
    EXPECT_FALSE(backUsable()) << "BACK is locked while the code stands";
    tap("3");  // a tap within the half second breaks it
    driver.wait(0.6);
    EXPECT_TRUE(backUsable());
    EXPECT_FALSE(seek("block")->isVisible());
    // The breaking tap left the dial on 9. Eight taps take it through 0 to 7 without touching 8,
    // so the code does not stand again before the tap that is timed.
    for (int t = 0; t < 8; ++t) tap("3");
    const double setAt = driver.now();
    tap("3");
    ASSERT_EQ(ArtInputLayer::currentPasswords, ArtInputLayer::CORRECT_PASSWORDS);
    // The tap has already taken about 0.2 s, so this looks at roughly 0.45 s, and the next wait at
    // 0.55 s, on either side of the half-second delay.
    driver.wait(0.25);
    EXPECT_TRUE(played(Sound::CORRECT, setAt).empty());
    driver.wait(0.1);
    EXPECT_TRUE(seek("block")->isVisible());
    const auto correct = played(Sound::CORRECT, setAt);
    ASSERT_EQ(correct.size(), 1u);
    // Later checks are timed from the logged sound and not from the tap, so small errors in the
    // waits do not add up.
    const double solvedAt = correct[0];
    EXPECT_NEAR(solvedAt - setAt, 0.5, 0.05);
    EXPECT_GE(blockersUp(), 1) << "input is ignored during the solve";
    driver.wait(solvedAt + 2.0 - driver.now());
    EXPECT_GT(seek("clock")->getOpacity(), 0) << "the clock shows from 1 s on";
    EXPECT_FALSE(got(ItemManager::CLOCK));
    driver.wait(solvedAt + 3.1 - driver.now());
    EXPECT_TRUE(got(ItemManager::CLOCK));
    driver.wait(solvedAt + 3.6 - driver.now());
    EXPECT_EQ(seek("clock")->getOpacity(), 0) << "gone at once at 3.5 s";
    EXPECT_EQ(blockersUp(), 0);
}

TEST_F(LeftBookTest, APuzzleOpenedOnItsAnswerSolvesHalfASecondLaterWithoutATap) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> open;
        std::function<bool()> rewarded;
    };
    // Both puzzles get their answer into the static before the close-up opens, together with the
    // state that lets them solve: the used carrot for the dials, the fallen sign for the hats.
    const Case cases[] = {
        {"dials",
         [this] {
             setItem(ItemManager::CARROT, true, true);
             ArtInputLayer::currentPasswords = ArtInputLayer::CORRECT_PASSWORDS;
         },
         [this] { openDials(); }, [this] { return got(ItemManager::CLOCK); }},
        {"hats",
         [this] {
             complete(ProgressManager::SIGN_FALLEN);
             DishwareShelfLayer::currentHat = DishwareShelfLayer::CORRECT_HAT;
         },
         [this] { openShelf(); }, [this] { return isComplete(ProgressManager::HAT_STACKS); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restartWith(c.prepare);
        c.open();
        // The opening tap ends with a 0.2 s wait, which is taken off to get the moment the view
        // opened.
        const double openedAt = driver.now() - 0.2;
        driver.wait(0.5);
        const auto correct = played(Sound::CORRECT, openedAt);
        ASSERT_EQ(correct.size(), 1u);
        EXPECT_NEAR(correct[0] - openedAt, 0.5, 0.05);
        // About 3.7 s after opening. The clock is the slower reward: it is got roughly 3 s after
        // the sound, which itself comes at 0.5 s.
        driver.wait(3);
        EXPECT_TRUE(c.rewarded());
    }
}

TEST_F(LeftBookTest, AfterTheClockTheDialsShowTheCodeAndTakeNoTaps) {
    restartWith([this] {
        setItem(ItemManager::CARROT, true, true);
        setItem(ItemManager::CLOCK, true, true);
    });
    // Differs from the code on purpose, so that the digits on show can only come from the clock
    // being got. The static must still read 5 5 5 5 at the end: showing the code does not write it
    // back.
    ArtInputLayer::currentPasswords = {5, 5, 5, 5};
    openDials();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dial(i), std::to_string(ArtInputLayer::CORRECT_PASSWORDS[i]));
    EXPECT_TRUE(seek("block")->isVisible());
    // Uses tapPath because a refusal is expected here: it returns the reason as text, and an empty
    // result would mean that the tap was taken.
    EXPECT_NE(driver.tapPath("0"), "");
    driver.wait(0.2);
    EXPECT_EQ(ArtInputLayer::currentPasswords, (std::vector<int>{5, 5, 5, 5}));
    EXPECT_TRUE(backUsable());
}

TEST_F(LeftBookTest, TheClockSkipsTheSixItemRule) {
    restartWith([this] {
        setItem(ItemManager::CARROT, true, true);
        // The same six items make the drawer's yellow sword refuse to be taken further down; the
        // clock is given regardless.
        for (auto type : {ItemManager::COIN2, ItemManager::BOTTLE, ItemManager::HAMMER, ItemManager::DRIVER,
                          ItemManager::SWORD_RED, ItemManager::KEY_MOUSE})
            setItem(type, true, false);
    });
    ArtInputLayer::currentPasswords = ArtInputLayer::CORRECT_PASSWORDS;
    openDials();
    driver.wait(4);
    EXPECT_TRUE(got(ItemManager::CLOCK));
    auto* shown = dialog();
    // Passes with no dialog at all or with another message; only the full-inventory text is ruled
    // out.
    EXPECT_TRUE(!shown || shown->getText()->getString() != MessageConstants::FrameLayer::ITEM_MAX);
}

// ------------------------------------------------------ dishware hat stacks

TEST_F(LeftBookTest, ATapTakesOneHatAndOneHatGoesBackToFive) {
    struct Case {
        int from, to;
    };
    for (const Case& c : {Case{5, 4}, Case{3, 2}, Case{2, 1}, Case{1, 5}}) {
        SCOPED_TRACE(c.from);
        restartWith(nullptr);
        // Only the first stack varies.
        DishwareShelfLayer::currentHat = {c.from, 5, 5, 5};
        openShelf();
        EXPECT_EQ(hatsShown(1), c.from);
        tap("hat1");
        EXPECT_EQ(hatsShown(1), c.to);
        EXPECT_EQ(DishwareShelfLayer::currentHat[0], c.to);
        // With the tap above this makes five, a full round: from 1 the stack goes 5, 4, 3, 2 and
        // back to 1.
        for (int t = 0; t < 4; ++t) tap("hat1");
        EXPECT_EQ(DishwareShelfLayer::currentHat[0], c.from) << "five taps come round";
    }
}

TEST_F(LeftBookTest, TheAnswerWaitsForTheFallenSign) {
    openShelf();
    setHats(DishwareShelfLayer::CORRECT_HAT);
    // A solve would come after 0.5 s and the open drawer one second later, so both would have
    // happened by now.
    driver.wait(1.5);
    EXPECT_TRUE(backUsable());
    EXPECT_FALSE(isComplete(ProgressManager::HAT_STACKS));
    EXPECT_FALSE(seek("open")->isVisible());
}

TEST_F(LeftBookTest, TheAnswerAfterTheSignOpensTheDrawer) {
    restartWith([this] { complete(ProgressManager::SIGN_FALLEN); });
    openShelf();
    // One hat too many on the fourth stack, so a single tap completes the answer 2 3 5 2.
    setHats({2, 3, 5, 3});
    EXPECT_TRUE(backUsable());
    tap("hat4");  // 3 -> 2: the answer stands
    EXPECT_FALSE(backUsable());
    tap("hat4");  // a tap within the half second breaks it
    driver.wait(0.6);
    EXPECT_TRUE(backUsable());
    EXPECT_FALSE(isComplete(ProgressManager::HAT_STACKS));
    // The breaking tap left the fourth stack at 1, so it goes 5, 4, 3 and never passes 2. The
    // other stacks already match and get no taps.
    setHats({2, 3, 5, 3});
    const double setAt = driver.now();
    tap("hat4");
    driver.wait(0.25);
    EXPECT_FALSE(isComplete(ProgressManager::HAT_STACKS));
    driver.wait(0.1);
    ASSERT_TRUE(isComplete(ProgressManager::HAT_STACKS));
    const auto correct = played(Sound::CORRECT, setAt);
    ASSERT_EQ(correct.size(), 1u);
    EXPECT_NEAR(correct[0] - setAt, 0.5, 0.05);
    // The condition is complete as soon as the solve begins, but the drawer is drawn open only a
    // second later, together with its sound.
    EXPECT_FALSE(seek("open")->isVisible());
    driver.wait(correct[0] + 1.05 - driver.now());
    EXPECT_TRUE(seek("open")->isVisible());
    const auto drawer = played(Sound::DRAWER_OPEN, setAt);
    ASSERT_EQ(drawer.size(), 1u);
    EXPECT_NEAR(drawer[0] - correct[0], 1.0, 0.05);
    driver.wait(0.5);
    EXPECT_TRUE(backUsable());
    tap("hat1");
    EXPECT_EQ(DishwareShelfLayer::currentHat, DishwareShelfLayer::CORRECT_HAT) << "the stacks take no taps after the solve";
    EXPECT_EQ(hatsShown(1), DishwareShelfLayer::CORRECT_HAT[0]);
    tap("open");
    EXPECT_NE(topAs<DishwareDrawerLayer>(), nullptr);
}

TEST_F(LeftBookTest, AnOpenedDrawerShowsTheAnswerWhateverTheStacksHold) {
    restartWith([this] {
        complete(ProgressManager::SIGN_FALLEN);
        complete(ProgressManager::HAT_STACKS);
    });
    // None of these heights is the one the answer has for its stack, so the hats on show must come
    // from the completed condition. The static stays as it was, even after the tap below.
    DishwareShelfLayer::currentHat = {4, 4, 4, 4};
    openShelf();
    for (int s = 0; s < 4; ++s) EXPECT_EQ(hatsShown(s + 1), DishwareShelfLayer::CORRECT_HAT[s]);
    EXPECT_TRUE(seek("open")->isVisible());
    tap("hat2");
    EXPECT_EQ(DishwareShelfLayer::currentHat, (std::vector<int>{4, 4, 4, 4}));
    EXPECT_EQ(hatsShown(2), DishwareShelfLayer::CORRECT_HAT[1]);
}

TEST_F(LeftBookTest, TheHubMirrorsTheStacksWhenTheShelfCloses) {
    openShelf();
    // The first three heights differ from one another, so stacks mirrored in the wrong order would
    // be caught.
    setHats({1, 4, 2, 5});
    back();
    auto* left = hub()->getChildren().front()->getChildByName("left");
    // The hub's stacks are found by tags from 0, their hats by names from 1. Only the first three
    // stacks are compared.
    for (int s = 0; s < 3; ++s) {
        int shown = 0;
        for (int k = 1; k <= 5; ++k)
            if (left->getChildByTag(s)->getChildByName("hat" + std::to_string(k))->isVisible()) ++shown;
        EXPECT_EQ(shown, DishwareShelfLayer::currentHat[s]) << s;
    }
}

TEST_F(LeftBookTest, TheDrawerSwordFollowsTheSixItemRule) {
    struct Case {
        const char* name;
        bool taken;
        bool sixHeld;
    };
    for (const Case& c : {Case{"taken", true, false}, Case{"six held", false, true}, Case{"free", false, false}}) {
        SCOPED_TRACE(c.name);
        restartWith([&] {
            // This condition alone opens the drawer on the shelf; the fallen sign matters only for
            // solving the stacks.
            complete(ProgressManager::HAT_STACKS);
            if (c.taken) setItem(ItemManager::SWORD_YELLOW, true, false);
            if (c.sixHeld)
                for (auto type : {ItemManager::COIN2, ItemManager::BOTTLE, ItemManager::HAMMER, ItemManager::DRIVER,
                                  ItemManager::SWORD_RED, ItemManager::KEY_MOUSE})
                    setItem(type, true, false);
        });
        openShelf();
        tap("open");
        ASSERT_NE(topAs<DishwareDrawerLayer>(), nullptr);
        EXPECT_EQ(seek("item")->isVisible(), !c.taken);
        if (c.taken) continue;
        tap("item");
        driver.wait(0.3);
        EXPECT_EQ(got(ItemManager::SWORD_YELLOW), !c.sixHeld);
        if (c.sixHeld) {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialog()->getText()->getString(), MessageConstants::FrameLayer::ITEM_MAX);
            // A refused sword stays visible in the drawer.
            EXPECT_TRUE(seek("item")->isVisible());
        }
    }
}

}  // namespace
