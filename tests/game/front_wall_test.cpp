// The front wall's close-ups, played through the hub: the shelf view and the
// revolving shelf with the coin, the card puzzle and its rabbit key, the
// letter dials and their clue on the tea cups, the carrot clock, and the
// puzzle settings a new game puts back.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "Common/FrameLayer.h"
#include "Constants/MessageConstants.h"
#include "Manager/CsvManager.h"
#include "Manager/GameManager.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Model/Condition.h"
#include "Model/Item.h"
#include "ObjectLayer/FrontWall/CarrotClockLayer.h"
#include "ObjectLayer/FrontWall/ColorfulTeaCupLayer.h"
#include "ObjectLayer/FrontWall/ShelfInputLayer.h"
#include "ObjectLayer/FrontWall/ShelfLayer.h"
#include "ObjectLayer/FrontWall/ShelfTrumpLayer.h"
#include "ObjectLayer/FrontWall/ShelfViewLayer.h"
#include "PlayDriver.h"
#include "Scene/GameScene.h"
#include "stage/Audio.h"
#include "stage/Engine.h"
#include "stage/Node.h"
#include "stage/Widgets.h"

namespace {

using Sound = SoundManager::fileName;

// Rows to save before the game starts: item id -> {got, used}, condition id -> complete.
struct Saved {
    std::map<int, std::pair<bool, bool>> items;
    std::set<int> conditions;
};

// Six items held, none of them from the front wall.
Saved sixHeld() {
    Saved s;
    for (int id : {1002, 1003, 1004, 1005, 1006, 1007}) s.items[id] = {true, false};
    return s;
}

int taps(const std::string& from, const std::vector<std::string>& symbols, const std::string& to) {
    const auto a = std::find(symbols.begin(), symbols.end(), from) - symbols.begin();
    const auto b = std::find(symbols.begin(), symbols.end(), to) - symbols.begin();
    return static_cast<int>((b - a + symbols.size()) % symbols.size());
}

class FrontWallTest : public ::testing::Test {
protected:
    // Starts a session on the game scene with the hub on top. The tutorial
    // is always marked seen so that it does not cover the room.
    void play(Saved saved = {}, std::optional<uint64_t> seed = 3) {
        DriverOptions options;
        options.seed = seed;
        driver = std::make_unique<PlayDriver>(options);
        saved.conditions.insert(ProgressManager::TUTORIAL);
        writeTables(saved);
        // The statics live for the process; a session starts where a new
        // process would.
        ShelfLayer::currentIndex = 0;
        ShelfTrumpLayer::currentTrumps = ShelfTrumpLayer::DEFAULT_TRUMPS;
        ShelfInputLayer::currentPassword = ShelfInputLayer::DEFAULT_PASSWORDS;
        driver->start();
        SceneManager::getInstance()->sceneWithFade(SceneManager::GAME, 2.0f);
        driver->wait(2.5);
        ASSERT_NE(game(), nullptr);
        audioMark = driver->sounds().size();
    }

    void writeTables(const Saved& saved) {
        std::ofstream items(driver->writableDir() + "Item.csv");
        items << "id,isGet,isUse";
        for (int id = 1001; id <= 1020; ++id) {
            auto it = saved.items.find(id);
            const bool got = it != saved.items.end() && it->second.first;
            const bool used = it != saved.items.end() && it->second.second;
            items << "\n" << id << "," << got << "," << used;
        }
        std::ofstream conditions(driver->writableDir() + "Condition.csv");
        conditions << "id,isComplate";
        for (int id = 2001; id <= 2019; ++id) conditions << "\n" << id << "," << saved.conditions.count(id);
    }

    GameScene* game() const { return SceneManager::getInstance()->getGameScene(); }
    ObjectLayer* top() const {
        auto views = game()->getObjectLayers();
        return views.empty() ? nullptr : views.back();
    }
    ObjectLayer* hub() const { return game()->getObjectLayers().at(0); }
    template <class T>
    T* topAs() const {
        return dynamic_cast<T*>(top());
    }

    stage::Node* findIn(stage::Node* from, const std::string& path) {
        driver->lookupRoot = [from] { return from; };
        std::string why;
        auto* node = driver->find(path, &why);
        driver->lookupRoot = nullptr;
        EXPECT_NE(node, nullptr) << why;
        return node;
    }
    // A child of the top view.
    stage::Node* child(const std::string& path) { return findIn(top(), path); }
    template <class T>
    T* childAs(const std::string& path) {
        return dynamic_cast<T*>(child(path));
    }

    std::string tapIn(stage::Node* from, const std::string& path) {
        driver->lookupRoot = [from] { return from; };
        auto result = driver->tapPath(path);
        driver->lookupRoot = nullptr;
        return result;
    }
    // Taps a child of the top view and lets the tap's short blocker go.
    void tap(const std::string& path) {
        ASSERT_EQ(tapIn(top(), path), "");
        driver->wait(0.2);
    }
    // A front-wall object of the hub: "shelf", "cup" or "clock".
    // Steps until a child of the top view would take a tap.
    std::string waitFor(const std::string& path, double seconds) {
        auto* view = top();
        driver->lookupRoot = [view] { return view; };
        auto result = driver->waitUntil(path, seconds);
        driver->lookupRoot = nullptr;
        return result;
    }
    // Taps the node's centre whether or not it would take the tap.
    void tapAt(stage::Node* node) {
        const auto size = node->getContentSize();
        const auto centre = node->convertToWorldSpace(stage::Vec2(size.width / 2, size.height / 2));
        driver->tap(centre.x, centre.y);
        driver->wait(0.2);
    }
    void openFromHub(const std::string& object) {
        ASSERT_EQ(tapIn(hub(), "front/" + object), "");
        driver->wait(0.2);
    }
    void openShelfView() {
        openFromHub("shelf");
        ASSERT_NE(topAs<ShelfViewLayer>(), nullptr);
    }
    stage::Node* backButton() { return findIn(stage::Engine::get().getRunningScene(), "footer/back"); }
    bool backUsable() { return driver->whyNotTappable(backButton()).empty(); }
    void back() {
        ASSERT_EQ(tapIn(stage::Engine::get().getRunningScene(), "footer/back"), "");
        driver->wait(0.2);
    }

    // Sound effects since the session began (or the last mark), as (time, file, volume).
    std::vector<stage::Audio::Event> effects(const std::string& file) const {
        std::vector<stage::Audio::Event> out;
        const auto& all = driver->sounds();
        for (size_t i = audioMark; i < all.size(); ++i)
            if (all[i].what == "playEffect" && all[i].file == file) out.push_back(all[i]);
        return out;
    }
    void markSounds() { audioMark = driver->sounds().size(); }

    bool itemGot(ItemManager::ItemType type) { return ItemManager::getInstance()->getItem(type)->isGet(); }
    bool complete(ProgressManager::ConditionType type) {
        return ProgressManager::getInstance()->getCondition(type)->isComplate();
    }
    // The saved copy of a table, as text.
    std::string savedTable(const std::string& file) {
        std::ifstream in(driver->writableDir() + file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The shelf picture on show among "shelf1".."shelf8" of the top view.
    int shelfOnShow() {
        int shown = -1;
        for (int i = 0; i < ShelfLayer::SHELF_NUM; ++i)
            if (child("shelf" + std::to_string(i + 1))->isVisible()) {
                EXPECT_EQ(shown, -1) << "two shelves on show";
                shown = i;
            }
        return shown;
    }
    std::vector<std::string> cardsOnShow() {
        std::vector<std::string> files;
        for (int i = 1; i <= 6; ++i) files.push_back(childAs<stage::ImageView>("trump" + std::to_string(i))->getFileName());
        return files;
    }

    std::unique_ptr<PlayDriver> driver;
    size_t audioMark = 0;
};

}  // namespace

// ---------------------------------------------------------------- shelf view and revolving shelf

TEST_F(FrontWallTest, TheCoinWaitsOnTheThirdShelfAndGoesIntoTheBar) {
    play();
    openShelfView();
    const int below = ShelfLayer::currentIndex;
    tap("shelf");
    ASSERT_NE(topAs<ShelfLayer>(), nullptr);
    EXPECT_EQ(shelfOnShow(), below) << "the close-up opens on the position of the view below";

    ASSERT_EQ(waitFor("coin", 120), "") << "never reached the coin's shelf";
    EXPECT_EQ(ShelfLayer::currentIndex, ShelfLayer::COIN_INDEX);
    EXPECT_EQ(shelfOnShow(), ShelfLayer::COIN_INDEX);
    tap("coin");
    driver->wait(0.3);
    EXPECT_TRUE(itemGot(ItemManager::COIN1));
    EXPECT_NE(savedTable("Item.csv").find("1001,1,0"), std::string::npos);
}

// Both views that turn the shelf: how soon after opening, how loud, and that a
// change never keeps the position; the revolving shelf also shows the coin
// exactly on its position while it is not taken.
TEST_F(FrontWallTest, EveryChangeMovesTheShelfOnAtItsOwnPace) {
    struct Case {
        const char* name;
        bool coinGot;
        int firstChange;  // frames after the view opened
        float volume;
    };
    const Case cases[] = {
        {"shelf view", false, 100, 0.2f},
        {"revolving shelf, coin there", false, 50, 0.5f},
        {"revolving shelf, coin taken", true, 50, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Saved saved;
        if (c.coinGot) saved.items[1001] = {true, false};
        play(saved);
        openShelfView();
        const bool revolving = std::string(c.name).find("revolving") == 0;
        if (revolving) {
            ASSERT_EQ(tapIn(top(), "shelf"), "");
            ASSERT_NE(topAs<ShelfLayer>(), nullptr);
        }
        markSounds();
        const int opened = ShelfLayer::currentIndex;
        // The shelf view was opened by a tap 0.2 s (12 frames) ago.
        const int already = revolving ? 0 : 12;
        driver->stepFrames(c.firstChange - 1 - already);
        EXPECT_EQ(ShelfLayer::currentIndex, opened);
        EXPECT_TRUE(effects(Sound::DRAWER_OPEN).empty());
        driver->stepFrames(1);
        EXPECT_NE(ShelfLayer::currentIndex, opened);
        ASSERT_EQ(effects(Sound::DRAWER_OPEN).size(), 1u);
        EXPECT_FLOAT_EQ(effects(Sound::DRAWER_OPEN)[0].value, c.volume);

        std::set<int> seen;
        for (int change = 0; change < 60; ++change) {
            const int before = ShelfLayer::currentIndex;
            EXPECT_EQ(shelfOnShow(), before);
            if (revolving) {
                EXPECT_EQ(child("coin")->isVisible(), !c.coinGot && before == ShelfLayer::COIN_INDEX);
            }
            driver->stepFrames(ShelfLayer::SPEED);
            EXPECT_NE(ShelfLayer::currentIndex, before);
            seen.insert(ShelfLayer::currentIndex);
        }
        EXPECT_EQ(seen.size(), 8u);
    }
}

// Under any of its three close-ups the shelf view turns nothing; closing one
// starts its count again, so its next turn comes a full period after BACK.
TEST_F(FrontWallTest, TheShelfViewRestsUnderItsCloseUps) {
    for (const char* entry : {"trump", "shelf", "input"}) {
        SCOPED_TRACE(entry);
        play();
        openShelfView();
        tap(entry);
        markSounds();
        driver->wait(5);
        for (const auto& e : effects(Sound::DRAWER_OPEN)) EXPECT_FLOAT_EQ(e.value, 0.5f) << "the view turned";
        back();
        // BACK was tapped 12 frames ago.
        markSounds();
        const int index = ShelfLayer::currentIndex;
        driver->stepFrames(ShelfLayer::SPEED - 12 - 1);
        EXPECT_EQ(ShelfLayer::currentIndex, index);
        driver->stepFrames(1);
        EXPECT_NE(ShelfLayer::currentIndex, index);
        EXPECT_EQ(effects(Sound::DRAWER_OPEN).size(), 1u);
    }
}

TEST_F(FrontWallTest, SixItemsHeldLeaveTheCoinOnTheShelf) {
    play(sixHeld());
    openShelfView();
    ShelfLayer::currentIndex = ShelfLayer::COIN_INDEX;
    tap("shelf");
    auto* coin = childAs<stage::Widget>("coin");
    ASSERT_TRUE(coin->isVisible());
    tap("coin");
    EXPECT_FALSE(itemGot(ItemManager::COIN1));
    EXPECT_TRUE(coin->isVisible());
    EXPECT_TRUE(coin->isTouchEnabled());
    EXPECT_EQ(coin->getOpacity(), 255);
    bool dialog = false;
    for (auto* node : SceneManager::getInstance()->currentLayer->getChildren())
        if (auto* frame = dynamic_cast<FrameLayer*>(node))
            dialog = frame->getText() && frame->getText()->getString() == MessageConstants::FrameLayer::ITEM_MAX;
    EXPECT_TRUE(dialog);
}

// ---------------------------------------------------------------- card puzzle

TEST_F(FrontWallTest, ThreeSwapsOrderTheCardsAndGiveTheRabbitKey) {
    play();
    openShelfView();
    EXPECT_EQ(cardsOnShow(), ShelfTrumpLayer::DEFAULT_TRUMPS);
    tap("trump");
    ASSERT_NE(topAs<ShelfTrumpLayer>(), nullptr);
    EXPECT_EQ(cardsOnShow(), ShelfTrumpLayer::DEFAULT_TRUMPS);

    // jack ace queen queen ace king -> queen ace king jack queen ace
    const std::pair<int, int> swaps[] = {{0, 3}, {2, 5}, {4, 5}};
    for (const auto& [a, b] : swaps) {
        markSounds();
        tap("area" + std::to_string(a + 1));
        tap("area" + std::to_string(b + 1));
        EXPECT_EQ(effects(Sound::VANITY_BTN).size(), 1u);
        EXPECT_EQ(ShelfTrumpLayer::currentTrumps, cardsOnShow());
    }
    EXPECT_EQ(ShelfTrumpLayer::currentTrumps, ShelfTrumpLayer::CORRECT_TRUMPS);

    // The last swap was 0.2 s ago.
    auto* key = child("key");
    EXPECT_TRUE(key->isVisible());
    EXPECT_TRUE(GameManager::getInstance()->isIgnoringInteractionEvents());
    driver->wait(0.4);
    ASSERT_EQ(effects(Sound::CORRECT).size(), 1u);
    EXPECT_FALSE(itemGot(ItemManager::KEY_RABBIT));
    driver->wait(2.0);  // 2.6 s
    EXPECT_EQ(key->getOpacity(), 255);
    driver->wait(0.5);  // 3.1 s
    EXPECT_TRUE(itemGot(ItemManager::KEY_RABBIT));
    EXPECT_TRUE(key->isVisible());
    driver->wait(0.2);  // 3.3 s
    EXPECT_FALSE(key->isVisible());
    EXPECT_FALSE(GameManager::getInstance()->isIgnoringInteractionEvents());
}

TEST_F(FrontWallTest, FirstTapPicksACardSecondTapSwaps) {
    struct Case {
        const char* name;
        std::vector<int> cards;
        std::vector<std::string> order;
        int blinking;  // the card left selected, -1 for none
        size_t sounds;
    };
    const auto& d = ShelfTrumpLayer::DEFAULT_TRUMPS;
    const Case cases[] = {
        {"one tap only picks", {1}, d, 1, 0},
        {"the same card twice swaps with itself", {1, 1}, d, -1, 1},
        {"two cards swap", {0, 5}, {d[5], d[1], d[2], d[3], d[4], d[0]}, -1, 1},
        {"a third tap picks again", {0, 5, 2}, {d[5], d[1], d[2], d[3], d[4], d[0]}, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        play();
        openShelfView();
        tap("trump");
        markSounds();
        for (int card : c.cards) tap("area" + std::to_string(card + 1));
        EXPECT_EQ(cardsOnShow(), c.order);
        EXPECT_EQ(ShelfTrumpLayer::currentTrumps, c.order);
        EXPECT_EQ(effects(Sound::VANITY_BTN).size(), c.sounds);
        for (int i = 0; i < 6; ++i) {
            auto* frame = child("trump" + std::to_string(i + 1))->getChildByTag(0);
            EXPECT_EQ(frame->getNumberOfRunningActions() > 0, i == c.blinking) << "card " << i;
            if (i != c.blinking) {
                EXPECT_EQ(frame->getOpacity(), 0) << "card " << i;
            }
        }
        if (c.blinking >= 0) {
            auto* frame = child("trump" + std::to_string(c.blinking + 1))->getChildByTag(0);
            std::set<int> opacities;
            for (int f = 0; f < 120; ++f) {
                driver->stepFrames(1);
                opacities.insert(frame->getOpacity());
            }
            EXPECT_EQ(*opacities.rbegin(), 178);
            EXPECT_EQ(*opacities.begin(), 51);
        }
    }
}

TEST_F(FrontWallTest, LeavingTheCardsForgetsThePickButKeepsTheOrder) {
    play();
    openShelfView();
    tap("trump");
    tap("area1");
    tap("area6");
    tap("area2");  // picked, then left
    const auto order = ShelfTrumpLayer::currentTrumps;
    back();
    EXPECT_EQ(cardsOnShow(), order) << "the shelf view mirrors the order";
    tap("trump");
    tap("area3");
    EXPECT_EQ(cardsOnShow(), order) << "the first tap after coming back only picks";
    tap("area1");
    EXPECT_NE(cardsOnShow(), order);
}

// The sparkle is quiet from the start, lives through any wait before the
// solve, bursts one second after the last swap, and only then leaves.
TEST_F(FrontWallTest, TheSparkleLastsUntilItsBurstHasRun) {
    play();
    openShelfView();
    tap("trump");
    auto* front = child("front");
    auto* sparkle = childAs<stage::ParticleSystem>("particle");
    ASSERT_NE(sparkle, nullptr);
    sparkle->retain();  // to watch it leave
    EXPECT_FALSE(sparkle->isActive());
    driver->wait(3 * sparkle->getDuration() + 2);
    EXPECT_EQ(sparkle->getParent(), front);
    EXPECT_FALSE(sparkle->isActive());

    for (const auto& [a, b] : {std::pair{0, 3}, {2, 5}, {4, 5}}) {
        tap("area" + std::to_string(a + 1));
        tap("area" + std::to_string(b + 1));
    }
    driver->wait(0.7);  // 0.9 s after the last swap
    EXPECT_FALSE(sparkle->isActive());
    driver->wait(0.2);  // 1.1 s
    EXPECT_TRUE(sparkle->isActive());
    EXPECT_EQ(sparkle->getParent(), front);
    driver->wait(sparkle->getDuration() - 0.2);
    EXPECT_EQ(sparkle->getParent(), front) << "left before its burst ended";
    driver->wait(0.3);
    EXPECT_EQ(sparkle->getParent(), nullptr);
    driver->wait(2);
    sparkle->release();
}

TEST_F(FrontWallTest, OnceTheKeyIsGotEveryViewShowsTheAnswerAndTapsDoNothing) {
    Saved saved;
    saved.items[1011] = {true, false};
    play(saved);
    ShelfTrumpLayer::currentTrumps = {"trump_king.png", "trump_ace.png", "trump_queen.png",
                                      "trump_queen.png", "trump_ace.png", "trump_jack.png"};
    const auto kept = ShelfTrumpLayer::currentTrumps;
    openShelfView();
    EXPECT_EQ(cardsOnShow(), ShelfTrumpLayer::CORRECT_TRUMPS);
    tap("trump");
    EXPECT_EQ(cardsOnShow(), ShelfTrumpLayer::CORRECT_TRUMPS);
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(childAs<stage::Widget>("area" + std::to_string(i))->isTouchEnabled());
    markSounds();
    tapAt(child("area3"));
    tapAt(child("area1"));
    EXPECT_TRUE(effects(Sound::VANITY_BTN).empty());
    EXPECT_EQ(ShelfTrumpLayer::currentTrumps, kept);
}

TEST_F(FrontWallTest, TheKeyIsGotEvenWithSixItemsHeld) {
    play(sixHeld());
    openShelfView();
    tap("trump");
    for (const auto& [a, b] : {std::pair{0, 3}, {2, 5}, {4, 5}}) {
        tap("area" + std::to_string(a + 1));
        tap("area" + std::to_string(b + 1));
    }
    driver->wait(3.2);
    EXPECT_TRUE(itemGot(ItemManager::KEY_RABBIT));
    EXPECT_NE(savedTable("Item.csv").find("1011,1,0"), std::string::npos);
}

// ---------------------------------------------------------------- letter dials

// Each dial turns through its first four letters until the rabbit key has
// been used, through all five after.
TEST_F(FrontWallTest, DialsTurnThroughFourLettersUntilTheKeyIsUsed) {
    for (bool used : {false, true}) {
        SCOPED_TRACE(used ? "key used" : "key not used");
        Saved saved;
        saved.items[1011] = {true, used};
        play(saved);
        openShelfView();
        tap("input");
        ASSERT_NE(topAs<ShelfInputLayer>(), nullptr);
        const int count = used ? 5 : 4;
        for (int dial = 0; dial < ShelfInputLayer::BUTTOM_NUM; ++dial) {
            auto* button = childAs<stage::Button>(std::to_string(dial));
            const auto& symbols = ShelfInputLayer::PATTERN[dial];
            EXPECT_EQ(button->getTitleText(), symbols[0]);
            for (int turn = 1; turn <= 6; ++turn) {
                markSounds();
                tap(std::to_string(dial));
                EXPECT_EQ(button->getTitleText(), symbols[turn % count]) << "dial " << dial << " turn " << turn;
                EXPECT_EQ(ShelfInputLayer::currentPassword[dial], symbols[turn % count]);
                EXPECT_EQ(effects(Sound::VANITY_BTN).size(), 1u);
            }
        }
    }
}

// Whatever stands on the dials, nothing opens and BACK stays free until the
// key is used; with the key used the answer locks BACK until the solve.
TEST_F(FrontWallTest, TheAnswerOpensNothingBeforeTheKeyIsUsed) {
    struct Case {
        const char* name;
        std::pair<bool, bool> key;  // got, used
    };
    const Case cases[] = {{"no key", {false, false}}, {"key held, not used", {true, false}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Saved saved;
        saved.items[1011] = c.key;
        play(saved);
        // Not settable by turning here; put straight into the static.
        ShelfInputLayer::currentPassword = ShelfInputLayer::CORRECT_PASSWORDS;
        openShelfView();
        tap("input");
        driver->wait(2);
        EXPECT_TRUE(backUsable());
        EXPECT_FALSE(complete(ProgressManager::LETTER_DIALS));
        EXPECT_FALSE(child("open")->isVisible());
        back();
        EXPECT_NE(topAs<ShelfViewLayer>(), nullptr);
    }
}

TEST_F(FrontWallTest, WithTheKeyUsedTheAnswerOpensTheDrawerWithTheBlueSword) {
    Saved saved;
    saved.items[1011] = {true, true};
    play(saved);
    openShelfView();
    tap("input");
    for (int dial = 0; dial < ShelfInputLayer::BUTTOM_NUM; ++dial) {
        const auto& symbols = ShelfInputLayer::PATTERN[dial];
        const int n = taps(symbols[0], symbols, ShelfInputLayer::CORRECT_PASSWORDS[dial]);
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(tapIn(top(), std::to_string(dial)), "");
            driver->stepFrames(1);
            // The answer stands only after the very last turn.
            if (!(dial == ShelfInputLayer::BUTTOM_NUM - 1 && i == n - 1)) {
                EXPECT_TRUE(backUsable());
            }
            driver->wait(0.2);
        }
    }
    // The last turn was 0.2 s ago: BACK locked, nothing solved yet.
    EXPECT_EQ(ShelfInputLayer::currentPassword, ShelfInputLayer::CORRECT_PASSWORDS);
    EXPECT_FALSE(backUsable());
    driver->wait(0.25);  // 0.45 s
    EXPECT_FALSE(backUsable());
    EXPECT_FALSE(complete(ProgressManager::LETTER_DIALS));
    markSounds();
    driver->wait(0.1);  // 0.55 s: the solve has begun
    EXPECT_TRUE(complete(ProgressManager::LETTER_DIALS));
    EXPECT_NE(savedTable("Condition.csv").find("2008,1"), std::string::npos);
    EXPECT_TRUE(GameManager::getInstance()->isIgnoringInteractionEvents());
    EXPECT_TRUE(child("block")->isVisible());
    EXPECT_FALSE(child("open")->isVisible());
    driver->wait(0.6);
    EXPECT_EQ(effects(Sound::CORRECT).size(), 1u);
    driver->wait(1.0);  // 1.6 s after the solve began
    EXPECT_FALSE(child("2")->isVisible());
    EXPECT_TRUE(child("open")->isVisible());
    EXPECT_TRUE(child("item")->isVisible());
    EXPECT_EQ(effects(Sound::DOOR_CLOSE_LIGHT).size(), 1u);
    EXPECT_FALSE(GameManager::getInstance()->isIgnoringInteractionEvents());
    EXPECT_TRUE(backUsable());

    tap("item");
    driver->wait(0.3);
    EXPECT_TRUE(itemGot(ItemManager::SWORD_BLUE));
}

// Back at the lock after the solve: the answer letters, the middle dial gone,
// the drawer open and the sword while it is not taken; the dials are still.
TEST_F(FrontWallTest, TheSolvedLockShowsItsAnswer) {
    for (bool swordTaken : {false, true}) {
        SCOPED_TRACE(swordTaken ? "sword taken" : "sword in the drawer");
        Saved saved;
        saved.items[1011] = {true, true};
        saved.items[1008] = {swordTaken, false};
        saved.conditions.insert(ProgressManager::LETTER_DIALS);
        play(saved);
        openShelfView();
        EXPECT_TRUE(child("open")->isVisible());
        EXPECT_EQ(child("sword")->isVisible(), !swordTaken);
        tap("input");
        for (int dial = 0; dial < ShelfInputLayer::BUTTOM_NUM; ++dial) {
            auto* button = childAs<stage::Button>(std::to_string(dial));
            EXPECT_EQ(button->getTitleText(), ShelfInputLayer::CORRECT_PASSWORDS[dial]);
            EXPECT_FALSE(button->isTouchEnabled());
            EXPECT_EQ(button->isVisible(), dial != 2);
        }
        EXPECT_TRUE(child("open")->isVisible());
        EXPECT_TRUE(child("block")->isVisible());
        EXPECT_EQ(child("item")->isVisible(), !swordTaken);
        markSounds();
        tapAt(child("0"));
        driver->wait(1);
        EXPECT_TRUE(effects(Sound::VANITY_BTN).empty());
        EXPECT_TRUE(backUsable());
    }
}

// The clue: every tea cup carries the letter of the dial of its colour, and
// the letters follow the dials' rules.
TEST_F(FrontWallTest, TheTeaCupsSpellTheDialsAnswerByColour) {
    const auto& pattern = ShelfInputLayer::PATTERN;
    ASSERT_EQ(pattern.size(), size_t(ShelfInputLayer::BUTTOM_NUM));
    bool gated = false;
    for (int dial = 0; dial < ShelfInputLayer::BUTTOM_NUM; ++dial) {
        const auto& symbols = pattern[dial];
        ASSERT_EQ(symbols.size(), 5u);
        EXPECT_EQ(std::set<std::string>(symbols.begin(), symbols.end()).size(), 5u) << "dial " << dial;
        for (const auto& s : symbols) EXPECT_TRUE(s.size() == 1 && s[0] >= 'A' && s[0] <= 'Z') << s;
        EXPECT_EQ(ShelfInputLayer::DEFAULT_PASSWORDS[dial], symbols[0]);
        const auto at = std::find(symbols.begin(), symbols.end(), ShelfInputLayer::CORRECT_PASSWORDS[dial]);
        ASSERT_NE(at, symbols.end()) << "dial " << dial;
        gated = gated || at - symbols.begin() == 4;
    }
    EXPECT_TRUE(gated) << "some answer letter must be a fifth symbol";

    play();
    openFromHub("cup");
    ASSERT_NE(topAs<ColorfulTeaCupLayer>(), nullptr);
    std::vector<std::pair<stage::Color3B, std::string>> cups;
    for (int i = 1; i <= 5; ++i) {
        auto* cup = child("cup" + std::to_string(i));
        EXPECT_TRUE(cup->isVisibleOnScreen());
        cups.push_back({cup->getColor(), dynamic_cast<stage::Text*>(cup->getChildByName("letter"))->getString()});
    }
    back();
    openShelfView();
    tap("input");
    for (int dial = 0; dial < ShelfInputLayer::BUTTOM_NUM; ++dial) {
        const auto colour = child(std::to_string(dial))->getColor();
        int matches = 0;
        for (const auto& [cupColour, letter] : cups)
            if (cupColour == colour) {
                ++matches;
                EXPECT_EQ(letter, ShelfInputLayer::CORRECT_PASSWORDS[dial]) << "dial " << dial;
            }
        EXPECT_EQ(matches, 1) << "dial " << dial;
    }
}

// ---------------------------------------------------------------- bonus pieces

TEST_F(FrontWallTest, BonusPiecesShowAfterTheFirstClearUntilFound) {
    struct Case {
        const char* name;
        bool cleared;
        bool found;
        bool shows;
    };
    const Case cases[] = {
        {"before the first clear", false, false, false},
        {"after the clear", true, false, true},
        {"found already", true, true, false},
    };
    struct Spot {
        const char* name;
        ItemManager::ItemType piece;
    };
    for (const auto& spot : {Spot{"dial drawer", ItemManager::BONUS_1}, Spot{"tea cups", ItemManager::BONUS_5}}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(spot.name) + ", " + c.name);
            Saved saved;
            if (c.cleared) saved.conditions.insert(ProgressManager::CLEAR);
            saved.items[spot.piece] = {c.found, false};
            play(saved);
            if (spot.piece == ItemManager::BONUS_1) {
                openShelfView();
                EXPECT_EQ(child("bonus")->isVisible(), c.shows) << "the shelf view's marker";
                tap("input");
            } else {
                openFromHub("cup");
            }
            auto* bonus = child("bonus");
            EXPECT_EQ(bonus->isVisible(), c.shows);
            if (!c.shows) continue;
            tap("bonus");
            driver->wait(0.3);
            EXPECT_TRUE(itemGot(spot.piece));
        }
    }
}

// ---------------------------------------------------------------- carrot clock

TEST_F(FrontWallTest, CarrotsDropInTheirOrderAndComeBackWithTheBell) {
    play();
    openFromHub("clock");
    ASSERT_NE(topAs<CarrotClockLayer>(), nullptr);
    auto hidden = [this] {
        std::string out;
        for (int tag = 0; tag < CarrotClockLayer::CARROT_NUM; ++tag)
            if (!child("front")->getChildByTag(tag)->isVisible()) out += std::to_string(tag);
        return out;
    };
    // Seconds after the tap that opened the clock (0.2 s ago), carrots hidden, bells so far.
    struct Step {
        double at;
        const char* hidden;
        size_t bells;
    };
    const Step steps[] = {
        {0.95, "", 0},   {1.05, "1", 0},    {2.05, "13", 0},  {3.05, "013", 0}, {4.05, "0123", 0},
        {4.95, "0123", 0}, {5.05, "", 1},   {6.45, "", 1},    {6.55, "1", 1},   {9.55, "0123", 1},
        {10.45, "0123", 1}, {10.55, "", 2}, {16.05, "", 3},
    };
    double now = 0.2;
    markSounds();
    for (const auto& s : steps) {
        driver->wait(s.at - now);
        now = s.at;
        EXPECT_EQ(hidden(), s.hidden) << "at " << s.at;
        EXPECT_EQ(effects(Sound::CLOCK_BELL).size(), s.bells) << "at " << s.at;
    }
}

TEST_F(FrontWallTest, LeavingTheClockMidCycleRingsNoBell) {
    play();
    openFromHub("clock");
    driver->wait(2.3);
    back();
    markSounds();
    driver->wait(8);
    EXPECT_TRUE(effects(Sound::CLOCK_BELL).empty());
}

// ---------------------------------------------------------------- new game

TEST_F(FrontWallTest, ANewGamePutsBackTheCardsAndDialsButNotTheShelf) {
    play();
    // Opening the two puzzles registers their resets (once per process).
    openShelfView();
    tap("trump");
    tap("area1");
    tap("area2");
    back();
    tap("input");
    tap("2");
    back();
    ShelfLayer::currentIndex = 5;
    ASSERT_NE(ShelfTrumpLayer::currentTrumps, ShelfTrumpLayer::DEFAULT_TRUMPS);
    ASSERT_NE(ShelfInputLayer::currentPassword, ShelfInputLayer::DEFAULT_PASSWORDS);

    ProgressManager::getInstance()->resetAllData();
    EXPECT_EQ(ShelfTrumpLayer::currentTrumps, ShelfTrumpLayer::DEFAULT_TRUMPS);
    EXPECT_EQ(ShelfInputLayer::currentPassword, ShelfInputLayer::DEFAULT_PASSWORDS);
    EXPECT_EQ(ShelfLayer::currentIndex, 5);
    // The views show the defaults the next time they open.
    tap("trump");
    EXPECT_EQ(cardsOnShow(), ShelfTrumpLayer::DEFAULT_TRUMPS);
}
