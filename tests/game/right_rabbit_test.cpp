// The right wall's rabbit and rabbit door, played through the hub: the big
// rabbit that drinks the bottle and then leads into the forest, the drawer
// chest beside it, the stairs, the screwed board, and the knob that the
// rabbit key turns to open the door to the rabbit's room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Manager/GameManager.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SoundManager.h"
#include "Model/Item.h"
#include "ObjectLayer/BackWall/RabbitRoomLayer.h"
#include "ObjectLayer/FrontWall/ShelfInputLayer.h"
#include "ObjectLayer/RightWall/BigRabbitLayer.h"
#include "ObjectLayer/RightWall/DrawerLayer.h"
#include "ObjectLayer/RightWall/ForestEntranceLayer.h"
#include "ObjectLayer/RightWall/RabbitDoorKnobLayer.h"
#include "ObjectLayer/RightWall/RabbitEntranceLayer.h"
#include "ObjectLayer/RightWall/StairsLayer.h"
#include "Scene/ItemListLayer.h"
#include "scene_fixture.h"

namespace {

using Sound = SoundManager::fileName;

class RightRabbitTest : public GameSceneFixture {
protected:
    void SetUp() override {
        resetOwnStatics();
        GameSceneFixture::SetUp();
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        resetOwnStatics();
    }
    static void resetOwnStatics() {
        RabbitEntranceLayer::currentScrewFlgs = RabbitEntranceLayer::DEFAULT_SCREW_FLGS;
        ShelfInputLayer::currentPassword = ShelfInputLayer::DEFAULT_PASSWORDS;
    }

    // A fresh game whose saved state `before` sets, with the hub turned to
    // the right wall.
    void openRightWall(const std::function<void()>& before = nullptr) {
        openGame(true, before);
        ASSERT_EQ(driver.tapPath("/footer/right"), "");
        driver.wait(0.3);
    }
    // The view's own children, by name or tag.
    stage::Node* child(const std::string& path) {
        std::string why;
        auto* found = driver.find(path, &why);
        EXPECT_NE(found, nullptr) << why;
        return found;
    }
    stage::Widget* widget(const std::string& path) { return dynamic_cast<stage::Widget*>(child(path)); }
    template <class T>
    T* topAs() const {
        return dynamic_cast<T*>(top());
    }
    void hold(ItemManager::ItemType type) { setItem(type, true, false); }
    bool used(ItemManager::ItemType type) { return ItemManager::getInstance()->getItem(type)->isUse(); }
    // Sound effects from `since` on, as (time, volume).
    std::vector<std::pair<double, float>> effects(const std::string& file, double since = 0) const {
        std::vector<std::pair<double, float>> out;
        for (const auto& e : driver.sounds())
            if (e.what == "playEffect" && e.file == file && e.time >= since) out.push_back({e.time, e.value});
        return out;
    }

    void openBoard() {
        tap("right/book");
        ASSERT_NE(topAs<StairsLayer>(), nullptr);
        tap("open");
        ASSERT_NE(topAs<RabbitEntranceLayer>(), nullptr);
    }
    // Which screws of the top view show, by tag, as "0123".
    std::string screwsShown() {
        std::string out;
        for (int t = 0; t < 4; ++t) {
            auto* screw = child("front/" + std::to_string(t));
            if (screw && screw->isVisibleOnScreen() && screw->getOpacity() > 0) out += std::to_string(t);
        }
        return out;
    }
};

}  // namespace

// ---------------------------------------------------------------- big rabbit

TEST_F(RightRabbitTest, BeforeTheBottleTheRabbitAnswersNothing) {
    for (bool withCoin : {false, true}) {
        SCOPED_TRACE(withCoin ? "coin selected" : "nothing selected");
        openRightWall([&] {
            hold(ItemManager::BOTTLE);
            hold(ItemManager::COIN1);
        });
        tap("right/rabbit");
        ASSERT_NE(topAs<BigRabbitLayer>(), nullptr);
        if (withCoin) select(ItemManager::COIN1);
        const double at = driver.now();
        tap("rabbit", 2.5);
        EXPECT_NE(topAs<BigRabbitLayer>(), nullptr) << "nothing opened";
        EXPECT_FALSE(used(ItemManager::BOTTLE));
        EXPECT_TRUE(effects(Sound::POWER_DOWN, at).empty());
        EXPECT_EQ(widget("rabbit")->getOpacity(), 0);
    }
}

TEST_F(RightRabbitTest, TheBottleIsDrunkAndTheBigRabbitMakesWayWhenTheFadeEnds) {
    openRightWall([&] { hold(ItemManager::BOTTLE); });
    tap("right/rabbit");
    select(ItemManager::BOTTLE);
    auto* front = dynamic_cast<stage::ImageView*>(child("front"));
    const std::string before = front->getFileName();
    ASSERT_EQ(driver.tapPath("rabbit"), "");
    const double at = driver.now();
    EXPECT_TRUE(used(ItemManager::BOTTLE));
    EXPECT_EQ(ItemManager::getInstance()->getCurrentItemType(), ItemManager::NONE);
    ASSERT_EQ(effects(Sound::POWER_DOWN, at).size(), 1u);
    EXPECT_FLOAT_EQ(effects(Sound::POWER_DOWN, at)[0].second, 0.7f);
    EXPECT_TRUE(GameManager::getInstance()->isIgnoringInteractionEvents());

    driver.wait(1.0);
    const int halfway = widget("rabbit")->getOpacity();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 255);
    EXPECT_EQ(front->getFileName(), before);
    EXPECT_TRUE(effects(Sound::GREATE, at).empty());

    driver.wait(1.05);  // 2.05 s
    EXPECT_EQ(front->getFileName(), BigRabbitLayer::LAYER_NAME_ENMPT);
    EXPECT_EQ(widget("rabbit")->getOpacity(), 255);
    ASSERT_EQ(effects(Sound::GREATE, at).size(), 1u);
    EXPECT_NEAR(effects(Sound::GREATE, at)[0].first - at, 2.0, 0.05);
    EXPECT_TRUE(GameManager::getInstance()->isIgnoringInteractionEvents());
    driver.wait(0.5);  // 2.55 s
    EXPECT_FALSE(GameManager::getInstance()->isIgnoringInteractionEvents());

    tap("rabbit");
    EXPECT_NE(topAs<ForestEntranceLayer>(), nullptr);
}

// Once the bottle is used the view opens on the empty scene; the figure is
// see-through after the first clear, and leads into the forest whatever is
// selected.
TEST_F(RightRabbitTest, AfterTheDrinkTheRabbitSpotLeadsIntoTheForest) {
    struct Case {
        const char* name;
        bool cleared;
        bool coinSelected;
        int opacity;
    };
    const Case cases[] = {
        {"drunk", false, false, 255},
        {"drunk, coin selected", false, true, 255},
        {"drunk, game cleared once", true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openRightWall([&] {
            setItem(ItemManager::BOTTLE, true, true);
            hold(ItemManager::COIN1);
            if (c.cleared) complete(ProgressManager::CLEAR);
        });
        tap("right/rabbit");
        EXPECT_EQ(dynamic_cast<stage::ImageView*>(child("front"))->getFileName(), BigRabbitLayer::LAYER_NAME_ENMPT);
        EXPECT_EQ(widget("rabbit")->getOpacity(), c.opacity);
        if (c.coinSelected) select(ItemManager::COIN1);
        tap("rabbit");
        EXPECT_NE(topAs<ForestEntranceLayer>(), nullptr);
        EXPECT_FALSE(used(ItemManager::COIN1));
    }
}

// ---------------------------------------------------------------- drawer chest

// One drawer at a time: from all shut a drawer front opens its drawer, any
// tap on a front or the background with a drawer open shuts it; the card
// shows only with the third drawer.
TEST_F(RightRabbitTest, TheChestOpensOneDrawerAtATime) {
    struct Case {
        const char* name;
        std::vector<std::string> taps;  // drawer tags, or "bg" for the background
        int open;                       // the drawer left open, -1 for none
        size_t opens, closes;
    };
    const Case cases[] = {
        {"first drawer", {"0"}, 0, 1, 0},
        {"third drawer shows the card", {"2"}, 2, 1, 0},
        {"a second front only shuts", {"0", "2"}, -1, 1, 1},
        {"and the next tap opens it", {"0", "2", "2"}, 2, 2, 1},
        {"the same front twice", {"3", "3"}, -1, 1, 1},
        {"background with all shut", {"bg"}, -1, 0, 0},
        {"background shuts and hides the card", {"2", "bg"}, -1, 1, 1},
    };
    openRightWall();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tap("right/rabbit");
        tap("drawer");
        ASSERT_NE(topAs<DrawerLayer>(), nullptr);
        const double at = driver.now();
        for (const auto& t : c.taps) {
            if (t == "bg") {
                // A corner of the chest's picture, clear of every drawer.
                const auto corner = child("front")->convertToWorldSpace(stage::Vec2(20, 20));
                driver.tap(corner.x, corner.y);
                driver.wait(0.2);
            } else {
                tap("front/" + t);
            }
        }
        for (int d = 0; d < DrawerLayer::DRAWER_NUM; ++d)
            EXPECT_EQ(child("drawer" + std::to_string(d + 1))->isVisible(), d == c.open) << "drawer " << d;
        EXPECT_EQ(child("trump")->isVisible(), c.open == 2);
        const auto opens = effects(Sound::DRAWER_OPEN, at), closes = effects(Sound::DOOR_CLOSE_LIGHT, at);
        EXPECT_EQ(opens.size(), c.opens);
        EXPECT_EQ(closes.size(), c.closes);
        for (const auto& e : opens) EXPECT_FLOAT_EQ(e.second, 0.4f);
        for (const auto& e : closes) EXPECT_FLOAT_EQ(e.second, 1.0f);
        back();
        back();
        ASSERT_NE(hub(), nullptr);
        ASSERT_EQ(top(), hub());
    }
}

TEST_F(RightRabbitTest, TheCardOpensItsPictureAndTheChestIsShutWhenReopened) {
    openRightWall();
    tap("right/rabbit");
    tap("drawer");
    tap("front/2");
    tap("trump");
    EXPECT_EQ(depth(), 4u);
    auto* picture = dynamic_cast<stage::ImageView*>(top()->getChildren().empty() ? nullptr : top()->getChildren()[0]);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getFileName(), "ex_trump7.jpg");
    back();
    EXPECT_NE(topAs<DrawerLayer>(), nullptr);
    EXPECT_TRUE(child("drawer3")->isVisible()) << "the chest is as it was under the picture";
    back();
    tap("drawer");
    for (int d = 1; d <= DrawerLayer::DRAWER_NUM; ++d) EXPECT_FALSE(child("drawer" + std::to_string(d))->isVisible());
    EXPECT_FALSE(child("trump")->isVisible());
}

// ---------------------------------------------------------------- screws and board

TEST_F(RightRabbitTest, OnlyTheScrewdriverTakesAScrewOut) {
    for (bool withCoin : {false, true}) {
        SCOPED_TRACE(withCoin ? "coin selected" : "nothing selected");
        openRightWall([&] {
            hold(ItemManager::DRIVER);
            hold(ItemManager::COIN1);
        });
        openBoard();
        if (withCoin) select(ItemManager::COIN1);
        const double at = driver.now();
        tap("front/1", 1);
        EXPECT_TRUE(effects(Sound::SCWREW, at).empty());
        EXPECT_EQ(screwsShown(), "0123");
        EXPECT_TRUE(widget("front/1")->isTouchEnabled());
        EXPECT_EQ(RabbitEntranceLayer::currentScrewFlgs, RabbitEntranceLayer::DEFAULT_SCREW_FLGS);
    }
}

// Screws out stay out for the process, in both views; once the screwdriver
// is used no screw shows, whatever the flags say (they are back after a
// restart).
TEST_F(RightRabbitTest, BothViewsShowTheScrewsStillIn) {
    struct Case {
        const char* name;
        std::vector<bool> flags;
        bool driverUsed;
        const char* shown;
        bool board;
    };
    const Case cases[] = {
        {"all in", {true, true, true, true}, false, "0123", true},
        {"three out", {false, true, false, false}, false, "1", true},
        {"board off, flags back after a restart", {true, true, true, true}, true, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openRightWall([&] { setItem(ItemManager::DRIVER, true, c.driverUsed); });
        RabbitEntranceLayer::currentScrewFlgs = c.flags;
        tap("right/book");
        EXPECT_EQ(screwsShown(), c.shown) << "stairs";
        EXPECT_EQ(child("board")->isVisible(), c.board) << "stairs";
        tap("open");
        EXPECT_EQ(screwsShown(), c.shown) << "board view";
        EXPECT_EQ(widget("board")->getOpacity(), c.board ? 255 : 0) << "board view";
        for (int t = 0; t < 4; ++t) EXPECT_EQ(widget("front/" + std::to_string(t))->isTouchEnabled(), bool(c.flags[t]));
    }
}

TEST_F(RightRabbitTest, ThreeScrewsOutAndBackShowsTheLastOneInBothViews) {
    openRightWall([&] { hold(ItemManager::DRIVER); });
    openBoard();
    select(ItemManager::DRIVER);
    for (const char* t : {"0", "2", "3"}) {
        const double at = driver.now();
        tap(std::string("front/") + t, 0.6);
        ASSERT_EQ(effects(Sound::SCWREW, at).size(), 1u);
        EXPECT_FLOAT_EQ(effects(Sound::SCWREW, at)[0].second, 0.5f);
    }
    EXPECT_EQ(screwsShown(), "1");
    EXPECT_FALSE(used(ItemManager::DRIVER));
    back();
    EXPECT_EQ(screwsShown(), "1") << "stairs";
    tap("open");
    EXPECT_EQ(screwsShown(), "1") << "board view";
    EXPECT_EQ(RabbitEntranceLayer::currentScrewFlgs, (std::vector<bool>{false, true, false, false}));
}

TEST_F(RightRabbitTest, TheLastScrewUsesUpTheScrewdriverAndTheBoardFalls) {
    openRightWall([&] { hold(ItemManager::DRIVER); });
    RabbitEntranceLayer::currentScrewFlgs = {true, false, false, false};
    openBoard();
    select(ItemManager::DRIVER);
    ASSERT_EQ(driver.tapPath("front/0"), "");
    const double at = driver.now();
    EXPECT_TRUE(used(ItemManager::DRIVER));
    EXPECT_EQ(ItemManager::getInstance()->getCurrentItemType(), ItemManager::NONE);
    auto* board = widget("board");
    driver.wait(0.95);
    EXPECT_EQ(board->getOpacity(), 255) << "the board waits a second";
    EXPECT_GT(blockersUp(), 0);
    driver.wait(1.1);  // 2.05 s
    EXPECT_EQ(board->getOpacity(), 0);
    ASSERT_EQ(effects(Sound::GREATE, at).size(), 1u);
    EXPECT_NEAR(effects(Sound::GREATE, at)[0].first - at, 2.0, 0.05);
    driver.wait(0.5);  // 2.55 s
    EXPECT_EQ(blockersUp(), 0);
    back();
    EXPECT_FALSE(child("board")->isVisible()) << "stairs";
    EXPECT_EQ(screwsShown(), "");
}

// What the door area of the board view leads to in each state of the way in.
TEST_F(RightRabbitTest, TheDoorAreaLeadsOnOnlyOnceTheBoardIsOff) {
    struct Case {
        const char* name;
        bool driverUsed, doorOpen;
        const char* opens;  // "" for nothing
    };
    const Case cases[] = {
        {"screws in", false, false, ""},
        {"board off", true, false, "RabbitDoorKnobLayer"},
        {"door open", true, true, "RabbitRoomLayer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openRightWall([&] {
            setItem(ItemManager::DRIVER, true, c.driverUsed);
            if (c.doorOpen) {
                setItem(ItemManager::KEY_RABBIT, true, true);
                complete(ProgressManager::RABBIT_DOOR);
            }
        });
        openBoard();
        EXPECT_EQ(widget("open")->getOpacity(), c.doorOpen ? 255 : 0);
        // The door area lies under the board, which takes no touches.
        tap("obj");
        const std::string opened = top() == nullptr             ? "?"
                                   : topAs<RabbitDoorKnobLayer>() ? "RabbitDoorKnobLayer"
                                   : topAs<RabbitRoomLayer>()     ? "RabbitRoomLayer"
                                   : topAs<RabbitEntranceLayer>() ? ""
                                                                  : "something else";
        EXPECT_EQ(opened, c.opens);
    }
}

// ---------------------------------------------------------------- knob and door

TEST_F(RightRabbitTest, TheKnobAnswersOnlyTheRabbitKey) {
    openRightWall([&] {
        setItem(ItemManager::DRIVER, true, true);
        hold(ItemManager::KEY_RABBIT);
        hold(ItemManager::COIN1);
    });
    openBoard();
    tap("obj");
    ASSERT_NE(topAs<RabbitDoorKnobLayer>(), nullptr);
    for (bool withCoin : {false, true}) {
        if (withCoin) select(ItemManager::COIN1);
        const double at = driver.now();
        tap("obj", 6);
        EXPECT_NE(topAs<RabbitDoorKnobLayer>(), nullptr);
        EXPECT_FALSE(used(ItemManager::KEY_RABBIT));
        EXPECT_TRUE(effects(Sound::DOOR_OPEN_LIGHT, at).empty());
        EXPECT_FALSE(child("action_1")->isVisible());
    }
}

// The whole way from the key to the open door, timed from the knob tap.
TEST_F(RightRabbitTest, TheKeyTurnsTheKnobAndTheBoardViewOpensTheDoor) {
    openRightWall([&] {
        setItem(ItemManager::DRIVER, true, true);
        hold(ItemManager::KEY_RABBIT);
    });
    openBoard();
    auto* board = top();
    auto* door = widget("open");
    tap("obj");
    select(ItemManager::KEY_RABBIT);
    auto* knob = top();
    ASSERT_EQ(driver.tapPath("obj"), "");
    const double at = driver.now();
    EXPECT_TRUE(used(ItemManager::KEY_RABBIT));
    EXPECT_TRUE(GameManager::getInstance()->isIgnoringInteractionEvents());
    auto* first = child("action_1");
    auto* second = child("action_2");

    driver.wait(1.6);  // the first picture is in, the second still coming
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_LT(second->getOpacity(), 255);
    driver.wait(1.5);  // 3.1 s
    ASSERT_EQ(effects(Sound::DOOR_OPEN_LIGHT, at).size(), 1u);
    EXPECT_NEAR(effects(Sound::DOOR_OPEN_LIGHT, at)[0].first - at, 3.0, 0.05);
    EXPECT_EQ(top(), knob);
    EXPECT_FALSE(isComplete(ProgressManager::RABBIT_DOOR));

    driver.wait(1.95);  // 5.05 s: the knob view is closing, the board view redrawn
    EXPECT_TRUE(isComplete(ProgressManager::RABBIT_DOOR));
    EXPECT_EQ(door->getOpacity(), 0);
    driver.wait(0.2);
    EXPECT_EQ(top(), board);
    EXPECT_FALSE(backUsable()) << "the door's own blocker holds";
    EXPECT_TRUE(effects(Sound::DOOR_OPEN_OLD, at).empty());
    driver.wait(0.8);  // 6.05 s
    ASSERT_EQ(effects(Sound::DOOR_OPEN_OLD, at).size(), 1u);
    EXPECT_NEAR(effects(Sound::DOOR_OPEN_OLD, at)[0].first - at, 6.0, 0.05);
    driver.wait(1.0);
    EXPECT_GT(door->getOpacity(), 0);
    EXPECT_LT(door->getOpacity(), 255);
    driver.wait(1.1);  // 8.15 s
    EXPECT_EQ(door->getOpacity(), 255);
    EXPECT_TRUE(backUsable());
    EXPECT_EQ(effects(Sound::DOOR_OPEN_OLD, at).size(), 1u) << "the door opens once";

    tap("obj");
    EXPECT_NE(topAs<RabbitRoomLayer>(), nullptr);
    back();
    back();
    ASSERT_NE(topAs<StairsLayer>(), nullptr);
    EXPECT_EQ(widget("open")->getOpacity(), 255);
}

// The process ended between the key and the knob view's close: the door
// opens the next time the board view is built.
TEST_F(RightRabbitTest, AKeyUsedInAnEarlierRunOpensTheDoorWhenTheBoardViewIsBuilt) {
    openRightWall([&] {
        setItem(ItemManager::DRIVER, true, true);
        setItem(ItemManager::KEY_RABBIT, true, true);
    });
    tap("right/book");
    EXPECT_EQ(widget("open")->getOpacity(), 255) << "the stairs show the key's use";
    ASSERT_EQ(driver.tapPath("open"), "");
    const double at = driver.now();
    EXPECT_TRUE(isComplete(ProgressManager::RABBIT_DOOR));
    driver.wait(1.05);
    EXPECT_EQ(effects(Sound::DOOR_OPEN_OLD, at).size(), 1u);
    driver.wait(2.1);
    EXPECT_EQ(widget("open")->getOpacity(), 255);
}

// The key opens the dials' fifth letters: an answer set before it has to be
// set again; anything else is left as it is.
TEST_F(RightRabbitTest, TheKeyResetsTheDialsOnlyWhenTheyShowTheAnswer) {
    struct Case {
        const char* name;
        std::vector<std::string> before, after;
    };
    const auto& answer = ShelfInputLayer::CORRECT_PASSWORDS;
    const auto& start = ShelfInputLayer::DEFAULT_PASSWORDS;
    auto nearly = answer;
    nearly[0] = start[0];
    const Case cases[] = {
        {"answer", answer, start},
        {"one letter off", nearly, nearly},
        {"start letters", start, start},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openRightWall([&] {
            setItem(ItemManager::DRIVER, true, true);
            hold(ItemManager::KEY_RABBIT);
        });
        ShelfInputLayer::currentPassword = c.before;
        openBoard();
        tap("obj");
        select(ItemManager::KEY_RABBIT);
        tap("obj");
        EXPECT_EQ(ShelfInputLayer::currentPassword, c.after);
    }
}
