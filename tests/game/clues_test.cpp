// What a player must see to solve each puzzle, with no artwork in the
// package: the clue and the puzzle's own state are laid out as colour
// layers, texts and sized pictures. Each close-up is reached through the
// play driver, as a player would, and every spot must be drawn: visible,
// fully opaque, in its colour or with its text, and not covered by an opaque
// node drawn above it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameCommands.h"
#include "Constants/Constants.h"
#include "Manager/ItemManager.h"
#include "Manager/SceneManager.h"
#include "ObjectLayer/BackWall/ArtInputLayer.h"
#include "ObjectLayer/BackWall/CarrotInputLayer.h"
#include "ObjectLayer/BackWall/ClockInputLayer.h"
#include "ObjectLayer/FrontWall/CarrotClockLayer.h"
#include "ObjectLayer/FrontWall/ShelfInputLayer.h"
#include "ObjectLayer/FrontWall/ShelfTrumpLayer.h"
#include "ObjectLayer/LeftWall/DishwareShelfLayer.h"
#include "ObjectLayer/LeftWall/DoorInputLayer.h"
#include "ObjectLayer/RightWall/ForestRoadLayer.h"
#include "ObjectLayer/RightWall/SignBoardLayer.h"
#include "PlayDriver.h"
#include "ScriptRunner.h"
#include "Scene/GameScene.h"
#include "Scene/ItemListLayer.h"
#include "Scene/ItemViewLayer.h"
#include "clue_spots.h"
#include "stage/Layout.h"
#include "stage/Node.h"
#include "stage/Widgets.h"

namespace {

using stage::Color3B;
using Kind = ClueSpot::Kind;

const Color3B RED(220, 60, 60), YELLOW(240, 200, 40), GREEN(70, 170, 80), BLUE(60, 110, 220), PURPLE(150, 80, 190);
const Color3B ORANGE(240, 130, 30), FACE(250, 240, 210), CARD(250, 250, 245), INK(40, 40, 40), LIGHT(200, 200, 200);
const Color3B DOT(250, 250, 240);

ClueSpot paint(const std::string& path, Color3B colour) { return {Kind::Paint, path, colour, "", 1.f, true}; }
ClueSpot words(const std::string& path, const std::string& text) { return {Kind::Words, path, {}, text, 1.f, false}; }
ClueSpot words(const std::string& path, const std::string& text, Color3B colour) {
    return {Kind::Words, path, colour, text, 1.f, true};
}
ClueSpot picture(const std::string& path, const std::string& word) {
    return {Kind::Picture, path, {}, word, 1.f, false};
}
ClueSpot title(const std::string& path, const std::string& text) { return {Kind::Title, path, {}, text, 1.f, false}; }
ClueSpot sized(const std::string& path, Color3B colour, float scale) {
    return {Kind::Paint, path, colour, "", scale, true};
}

std::string digit(int d) { return std::to_string(d); }

// The stack colours of the dishware shelf, stacks 1 to 4.
const Color3B HAT_COLOURS[] = {BLUE, RED, YELLOW, GREEN};

// A card picture: the card with its rank, and the marked slot of six.
std::vector<ClueSpot> cardPicture(const std::string& card, const std::string& rank, int slot) {
    std::vector<ClueSpot> spots = {paint(card, CARD), words(card + "/rank", rank)};
    for (int i = 1; i <= 6; ++i) spots.push_back(paint(card + "_slots/slot" + digit(i), i == slot ? INK : LIGHT));
    return spots;
}
std::string rankOf(int slot) {
    const auto& file = ShelfTrumpLayer::CORRECT_TRUMPS.at(slot - 1);
    if (file.find("queen") != std::string::npos) return "Q";
    if (file.find("king") != std::string::npos) return "K";
    if (file.find("jack") != std::string::npos) return "J";
    return "A";
}
std::vector<ClueSpot> hatPicture(Color3B colour, int count) {
    std::vector<ClueSpot> spots;
    for (int k = 1; k <= count; ++k) spots.push_back(paint("hat" + digit(k), colour));
    return spots;
}
std::vector<ClueSpot> join(std::vector<ClueSpot> a, const std::vector<ClueSpot>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Clue {
    const char* name;
    std::vector<std::string> saved;  // script lines before the restart
    std::vector<std::string> steps;  // taps from the hub; each waits after
    const char* top;                 // the class on top at the end
    std::vector<ClueSpot> spots;
    std::vector<std::string> absent = {};  // hat counts: these must not show
};

const std::vector<std::string> RABBIT_DOOR = {"set condition 2009 complete", "set item 1007 used",
                                              "set item 1011 used"};
const std::vector<std::string> TO_RABBIT_ROOM = {"right", "tap right/book", "tap open", "tap obj"};
std::vector<std::string> then(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Clue> clues() {
    const auto& hats = DishwareShelfLayer::CORRECT_HAT;
    std::vector<Clue> list;

    // Card shelf: the cards on show say their rank; five pictures in the house
    // show which card stands in which slot. The two reachable before the key
    // (the big rabbit's chest: places 1 to 4, the book's table: 5 and 6) show
    // them all; the rabbit room's repeat places 1 to 3.
    list.push_back({"cards on the shelf", {}, {"tap front/shelf", "tap trump"}, "ShelfTrumpLayer",
                    {picture("trump1", "jack"), picture("trump2", "ace"), picture("trump3", "queen"),
                     picture("trump4", "queen"), picture("trump5", "ace"), picture("trump6", "king")}});
    list.push_back({"card picture in the TV stand", RABBIT_DOOR,
                    then(TO_RABBIT_ROOM, {"tap tv", "tap drawer", "tap front/1", "tap trump"}), "ObjectLayer",
                    cardPicture("card", rankOf(1), 1)});
    list.push_back({"card picture on the rabbit chair", then(RABBIT_DOOR, {"set item 1004 used"}),
                    then(TO_RABBIT_ROOM, {"tap chair", "tap book", "tap book", "tap book", "tap book", "tap trump"}),
                    "ObjectLayer", cardPicture("card", rankOf(2), 2)});
    list.push_back({"card picture in the rabbit's chest", RABBIT_DOOR,
                    then(TO_RABBIT_ROOM, {"tap drawer", "tap front/1", "tap trump"}), "ObjectLayer",
                    cardPicture("card", rankOf(3), 3)});
    list.push_back({"card picture in the big rabbit's chest", {},
                    {"right", "tap right/rabbit", "tap drawer", "tap front/2", "tap trump"}, "ObjectLayer",
                    join(join(cardPicture("card1", rankOf(1), 1), cardPicture("card2", rankOf(2), 2)),
                         join(cardPicture("card3", rankOf(3), 3), cardPicture("card4", rankOf(4), 4)))});
    list.push_back({"card picture on the book's table", {}, {"left", "tap left/book", "tap table", "tap trump"},
                    "ObjectLayer", join(cardPicture("card5", rankOf(5), 5), cardPicture("card6", rankOf(6), 6))});

    // Hat stacks: each stack in its colour, five hats high at the start; each
    // hat picture shows as many hats of one colour as its stack needs.
    {
        std::vector<ClueSpot> stacks;
        for (int s = 1; s <= 4; ++s)
            for (int k = 1; k <= DishwareShelfLayer::HAT_NUM; ++k)
                stacks.push_back(paint("hat" + digit(s) + "/hat" + digit(k) + "/paint", HAT_COLOURS[s - 1]));
        list.push_back({"hat stacks", {}, {"left", "tap left/shelf"}, "DishwareShelfLayer", stacks});
    }
    list.push_back({"blue hat picture", {"set condition 2012 complete", "set condition 2017 complete",
                                          "set item 1005 used"},
                    {"right", "tap right/rabbit", "tap rabbit", "tap front", "tap obj", "tap obj", "tap green"},
                    "ObjectLayer", hatPicture(BLUE, hats[0]), {"hat" + digit(hats[0] + 1)}});
    list.push_back({"red hat picture", RABBIT_DOOR, then(TO_RABBIT_ROOM, {"tap tv", "tap hat"}), "ObjectLayer",
                    hatPicture(RED, hats[1]), {"hat" + digit(hats[1] + 1)}});
    list.push_back({"yellow hat picture",
                    {"set condition 2012 complete", "set condition 2017 complete", "set item 1005 used"},
                    {"right", "tap right/rabbit", "tap rabbit", "tap front", "tap obj", "tap obj", "tap yellow"},
                    "ObjectLayer", hatPicture(YELLOW, hats[2]), {"hat" + digit(hats[2] + 1)}});
    list.push_back({"green hat picture", {}, {"right", "right", "tap back/table", "tap hat", "wait 0.5"},
                    "ObjectLayer", hatPicture(GREEN, hats[3]), {"hat" + digit(hats[3] + 1)}});

    // Sign board: the forest sign carries five dots placed as the board's
    // buttons, numbered in the order they are pressed.
    {
        std::vector<ClueSpot> dots;
        for (int rank = 1; rank <= SignBoardLayer::SIGNBOARD_NUM; ++rank) {
            dots.push_back(paint("obj/dot" + digit(rank), DOT));
            dots.push_back(words("obj/dot" + digit(rank) + "/number", digit(rank), INK));
        }
        list.push_back({"sign-board order", {"set item 1005 used"},
                        {"right", "tap right/rabbit", "tap rabbit", "tap obj", "tap front"}, "ForestRoadLayer", dots});
    }

    // Carrot clock: orange carrots at 12, 3, 6 and 9 o'clock, each hour
    // marked; the lock's carrots carry the same hours.
    list.push_back({"carrot clock", {}, {"tap front/clock"}, "CarrotClockLayer",
                    {paint("carrot1/paint", ORANGE), paint("carrot2/paint", ORANGE), paint("carrot3/paint", ORANGE),
                     paint("carrot4/paint", ORANGE), words("mark12", "12", INK), words("mark3", "3", INK),
                     words("mark6", "6", INK), words("mark9", "9", INK)}});
    list.push_back({"carrot-order lock", RABBIT_DOOR, then(TO_RABBIT_ROOM, {"tap box", "tap input"}),
                    "CarrotInputLayer",
                    {paint("carrot1/paint", ORANGE), paint("carrot2/paint", ORANGE), paint("carrot3/paint", ORANGE),
                     paint("carrot4/paint", ORANGE), words("label1", "12", INK), words("label2", "3", INK),
                     words("label3", "6", INK), words("label4", "9", INK)}});

    // Clock sizes: the fourth drawer's clocks in the answer's sizes; the
    // box and the lock show the sizes set.
    {
        const auto& sizes = ClockInputLayer::CORRECT_SIZE_ARRAY;
        std::vector<ClueSpot> drawer;
        for (int i = 1; i <= 4; ++i) drawer.push_back(sized("drawer4/clue" + digit(i) + "/face", FACE, sizes[i - 1]));
        for (int i = 1; i <= 4; ++i) drawer.push_back(sized("obj" + digit(i) + "/face", FACE, 1.f));
        list.push_back({"clock sizes in the rabbit's drawer", RABBIT_DOOR,
                        then(TO_RABBIT_ROOM, {"tap drawer", "tap front/3"}), "RabbitDrawerLayer", drawer});
        std::vector<ClueSpot> lock;
        for (int i = 1; i <= 4; ++i) lock.push_back(sized("image" + digit(i) + "/face", FACE, 1.f));
        list.push_back({"clock-size lock", RABBIT_DOOR, then(TO_RABBIT_ROOM, {"tap drawer", "tap box"}),
                        "ClockInputLayer", lock});
    }

    // Picture digits: the book's left page has a digit in each dial's colour.
    {
        const auto& code = ArtInputLayer::CORRECT_PASSWORDS;
        const Color3B dials[] = {RED, YELLOW, GREEN, BLUE};
        // Page order: blue, red, green, yellow.
        const int page[] = {3, 0, 2, 1};
        std::vector<ClueSpot> left, enlarged, lock;
        for (int i = 0; i < 4; ++i) {
            left.push_back(words("left/digit" + digit(i + 1), digit(code[page[i]]), dials[page[i]]));
            enlarged.push_back(words("digit" + digit(i + 1), digit(code[page[i]]), dials[page[i]]));
            lock.push_back(paint(digit(i) + "/band", dials[i]));
            lock.push_back(title(digit(i), digit(ArtInputLayer::DEFAULT_PASSWORDS[i])));
        }
        list.push_back({"book's left page", {}, {"left", "tap left/book"}, "BookLayer", left});
        list.push_back({"left page enlarged", {}, {"left", "tap left/book", "tap left", "wait 0.5"}, "ObjectLayer",
                        enlarged});
        list.push_back({"picture-digit input", {}, {"left", "left", "tap back/input"}, "ArtInputLayer", lock});
    }

    // Colour lock: the wall painting's numbered spots, the same enlarged, and
    // the lock's buttons and the entrance's chips in their current colours.
    {
        const auto& answer = DoorInputLayer::CORRECT_COLOR_TYPES;
        const auto start = DoorInputLayer::COLOR_VARIATIONS[DoorInputLayer::DEFAULT_COLOR_TYPES[0]];
        std::vector<ClueSpot> entrance, painting, lock;
        for (int i = 1; i <= 6; ++i) {
            const auto colour = DoorInputLayer::COLOR_VARIATIONS[answer[i - 1]];
            entrance.push_back(paint("wall/spot" + digit(i) + "/paint", colour));
            entrance.push_back(words("wall/spot" + digit(i) + "/number", digit(i)));
            entrance.push_back(paint(digit(i) + "/swatch", start));
            painting.push_back(paint("spot" + digit(i), colour));
            painting.push_back(words("spot" + digit(i) + "/number", digit(i)));
            lock.push_back(paint(digit(i) + "/swatch", start));
        }
        entrance.push_back(words("book/title", "COLOURS BY NUMBER"));
        const std::vector<std::string> door = {"set item 1012 used", "set condition 2010 complete"};
        list.push_back({"door entrance", door, {"left", "tap left/door", "tap open"}, "DoorEntranceLayer", entrance});
        list.push_back({"wall painting enlarged", door, {"left", "tap left/door", "tap open", "tap wall"},
                        "ObjectLayer", painting});
        list.push_back({"title picture enlarged", door, {"left", "tap left/door", "tap open", "tap book"},
                        "ObjectLayer", {words("title", "COLOURS BY NUMBER")}});
        list.push_back({"colour door input", door, {"left", "tap left/door", "tap open", "tap input"},
                        "DoorInputLayer", lock});
    }

    // Letter dials: each tea cup painted in a dial's colour under its letter;
    // each dial has a band of its colour under the letter it shows.
    {
        const auto& answer = ShelfInputLayer::CORRECT_PASSWORDS;
        const Color3B dials[] = {RED, YELLOW, GREEN, BLUE, PURPLE};
        // Cup order: blue, red, purple, yellow, green.
        const int cups[] = {3, 0, 4, 1, 2};
        std::vector<ClueSpot> cupSpots, lock;
        for (int i = 0; i < 5; ++i) {
            cupSpots.push_back(paint("cup" + digit(i + 1) + "/paint", dials[cups[i]]));
            cupSpots.push_back(words("cup" + digit(i + 1) + "/letter", answer[cups[i]]));
            lock.push_back(paint(digit(i) + "/band", dials[i]));
            lock.push_back(title(digit(i), ShelfInputLayer::DEFAULT_PASSWORDS[i]));
        }
        list.push_back({"tea cups", {}, {"tap front/cup"}, "ColorfulTeaCupLayer", cupSpots});
        list.push_back({"letter dials", {}, {"tap front/shelf", "tap input"}, "ShelfInputLayer", lock});
    }

    // The state on show follows the player's taps.
    {
        const auto next = [](int type) { return DoorInputLayer::COLOR_VARIATIONS[(type + 1) % 6]; };
        const std::vector<std::string> door = {"set item 1012 used", "set condition 2010 complete"};
        const int start = DoorInputLayer::DEFAULT_COLOR_TYPES[0];
        list.push_back({"colour door input after a tap", door,
                        {"left", "tap left/door", "tap open", "tap input", "tap 1"}, "DoorInputLayer",
                        {paint("1/swatch", next(start)),
                         paint("2/swatch", DoorInputLayer::COLOR_VARIATIONS[DoorInputLayer::DEFAULT_COLOR_TYPES[1]])}});
        list.push_back({"door entrance chips after the lock", door,
                        {"left", "tap left/door", "tap open", "tap input", "tap 1", "tap 1", "back"},
                        "DoorEntranceLayer", {paint("1/swatch", next(start + 1))}});
        list.push_back({"letter dial after a tap", {}, {"tap front/shelf", "tap input", "tap 0"}, "ShelfInputLayer",
                        {title("0", ShelfInputLayer::PATTERN[0][1]), title("1", ShelfInputLayer::PATTERN[1][0])}});
        list.push_back({"picture dial after a tap", {}, {"left", "left", "tap back/input", "tap 0"}, "ArtInputLayer",
                        {title("0", digit((ArtInputLayer::DEFAULT_PASSWORDS[0] + 1) % 10))}});
        list.push_back({"hat stack after a tap", {}, {"left", "tap left/shelf", "tap hat1"}, "DishwareShelfLayer",
                        {paint("hat1/hat4/paint", HAT_COLOURS[0]), paint("hat2/hat5/paint", HAT_COLOURS[1])},
                        {"hat1/hat5"}});
        list.push_back({"clock-size lock after a tap", RABBIT_DOOR,
                        then(TO_RABBIT_ROOM, {"tap drawer", "tap box", "tap front/0"}), "ClockInputLayer",
                        {sized("image1/face", FACE, 0.75f), sized("image2/face", FACE, 1.f)}});
        list.push_back({"cards after a swap", {}, {"tap front/shelf", "tap trump", "tap area1", "tap area2"},
                        "ShelfTrumpLayer", {picture("trump1", "ace"), picture("trump2", "jack")}});
    }
    return list;
}

// Runs the game from a saved state through the steps, as the player does.
std::string reach(PlayDriver& driver, const Clue& clue) {
    std::ostringstream script;
    script << "set condition 2001 complete\n";
    for (const auto& line : clue.saved) script << line << "\n";
    script << "restart\nwait-until /fade 10\ntap /fade\nwait 6\nexpect top HomeLayer\n";
    for (const auto& step : clue.steps) script << step << "\nwait 0.4\n";
    script << "expect top " << clue.top << "\n";
    ScriptRunner runner(driver);
    GameCommands::install(runner, driver);
    std::istringstream in(script.str());
    return runner.run(in, clue.name) ? "" : runner.failure();
}

void PrintTo(const Clue& clue, std::ostream* os) { *os << clue.name; }

// Each case starts a seeded game and walks to the clue's view.
class CluesTest : public ::testing::TestWithParam<Clue> {
protected:
    void SetUp() override {
        DriverOptions options;
        options.seed = 5;
        driver = std::make_unique<PlayDriver>(options);
        driver->start();
        ASSERT_EQ(reach(*driver, GetParam()), "");
    }
    std::unique_ptr<PlayDriver> driver;
};

TEST_P(CluesTest, EverySpotIsDrawnAndSpellsTheClue) {
    const auto& clue = GetParam();
    for (const auto& spot : clue.spots) {
        SCOPED_TRACE(spot.path);
        std::string why;
        auto* node = driver->find(spot.path, &why);
        ASSERT_NE(node, nullptr) << why;
        EXPECT_EQ(checkClueSpot(node, spot), "");
    }
    for (const auto& path : clue.absent) {
        auto* node = driver->find(path);
        EXPECT_TRUE(!node || !node->isVisibleOnScreen()) << path << " shows";
    }
}

// The same spots in the drawn frame, probed where they are laid out.
TEST_P(CluesTest, EverySpotShowsInTheSnapshot) {
    const auto& clue = GetParam();
    const auto image = driver->snapshot();
    ASSERT_FALSE(image.empty());
    for (const auto& spot : clue.spots) {
        SCOPED_TRACE(spot.path);
        auto* node = driver->find(spot.path);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(probeClueSpot(image, node, spot), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Clues, CluesTest, ::testing::ValuesIn(clues()), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

// Where the clue is a placement, the placement must spell the answer.
stage::Node* named(stage::Node* root, const std::string& name) {
    return PlayDriver::findBelow(root, [&name](stage::Node* n) { return n->getName() == name; });
}
stage::Vec2 centreOf(stage::Node* node) { return screenBox(node).centre(); }

class ClueAnswers : public ::testing::Test {
protected:
    void SetUp() override { driver.start(); }
    stage::Node* layout(const std::string& name) {
        auto* root = stage::LayoutLoader::load(name);
        EXPECT_NE(root, nullptr) << name;
        return root;
    }
    PlayDriver driver;
};

// The forest sign's dots stand as the board's buttons do (each axis scaled on
// its own), dot k where the k-th button of the answer stands.
TEST_F(ClueAnswers, TheSignsDotsAreTheBoardsButtonsInTheAnswersOrder) {
    auto* road = layout(ForestRoadLayer::LAYER_NAME);
    auto* board = layout(SignBoardLayer::LAYER_NAME);
    ASSERT_TRUE(road && board);
    auto* front = named(board, "front");
    std::vector<stage::Vec2> buttons, dots;
    for (int t = 0; t < SignBoardLayer::SIGNBOARD_NUM; ++t) {
        auto* button = front->getChildByTag(t);
        ASSERT_NE(button, nullptr) << t;
        buttons.push_back(centreOf(button));
        auto* dot = named(road, "dot" + digit(t + 1));
        ASSERT_NE(dot, nullptr) << t;
        dots.push_back(centreOf(dot));
    }
    const auto normalise = [](std::vector<stage::Vec2> points) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& p : points) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        for (auto& p : points) p = stage::Vec2((p.x - x0) / (x1 - x0), (p.y - y0) / (y1 - y0));
        return points;
    };
    buttons = normalise(buttons);
    dots = normalise(dots);
    for (int k = 0; k < SignBoardLayer::SIGNBOARD_NUM; ++k) {
        const auto& button = buttons[SignBoardLayer::CORRECT_FORWARD[k]];
        EXPECT_NEAR(dots[k].x, button.x, 0.02) << "dot " << k + 1;
        EXPECT_NEAR(dots[k].y, button.y, 0.02) << "dot " << k + 1;
    }
}

// The i-th carrot to drop on the clock stands at an hour; the lock's carrot
// under that hour is the i-th of the lock's answer.
TEST_F(ClueAnswers, TheClocksHoursNameTheLocksCarrotsInTheAnswersOrder) {
    auto* clock = layout(CarrotClockLayer::LAYER_NAME);
    auto* lock = layout(CarrotInputLayer::LAYER_NAME);
    ASSERT_TRUE(clock && lock);
    const auto nearest = [](stage::Node* from, const std::vector<stage::Node*>& candidates) {
        stage::Node* best = nullptr;
        float bestDistance = 1e9f;
        for (auto* c : candidates) {
            const auto a = centreOf(from), b = centreOf(c);
            const float d = std::hypot(a.x - b.x, a.y - b.y);
            if (d < bestDistance) bestDistance = d, best = c;
        }
        return best;
    };
    const auto carrotsOf = [](stage::Node* root) {
        std::vector<stage::Node*> carrots;
        for (int t = 0; t < CarrotClockLayer::CARROT_NUM; ++t)
            carrots.push_back(named(root, "front")->getChildByTag(t));
        return carrots;
    };
    const auto clockCarrots = carrotsOf(clock), lockCarrots = carrotsOf(lock);
    std::vector<stage::Node*> marks, labels;
    for (const char* hour : {"12", "3", "6", "9"}) marks.push_back(named(clock, std::string("mark") + hour));
    for (int i = 1; i <= 4; ++i) labels.push_back(named(lock, "label" + digit(i)));
    for (int i = 0; i < CarrotClockLayer::CARROT_NUM; ++i) {
        SCOPED_TRACE("drop " + digit(i + 1));
        auto* mark = nearest(clockCarrots.at(CarrotClockLayer::ORDER[i]), marks);
        ASSERT_NE(mark, nullptr);
        // The hour is the mark's own: no other carrot stands closer to it.
        EXPECT_EQ(nearest(mark, clockCarrots), clockCarrots.at(CarrotClockLayer::ORDER[i]));
        const auto hour = dynamic_cast<stage::Text*>(mark)->getString();
        stage::Node* label = nullptr;
        for (auto* l : labels)
            if (dynamic_cast<stage::Text*>(l)->getString() == hour) label = l;
        ASSERT_NE(label, nullptr) << hour;
        // The lock's carrot right below its label.
        stage::Node* carrot = nullptr;
        for (auto* c : lockCarrots)
            if (std::fabs(centreOf(c).x - centreOf(label).x) < 1) carrot = c;
        ASSERT_NE(carrot, nullptr) << hour;
        EXPECT_EQ(carrot->getTag(), CarrotInputLayer::CORRECT_ORDER_ARRAY[i]) << hour;
    }
}

// Items show which item they are by their pictures' names, in the bar and in
// the item close-up.
TEST(ItemPictures, TheBarAndTheCloseUpNameEachItem) {
    struct Shown {
        ItemManager::ItemType item;
        const char* word;
    };
    const std::vector<std::vector<Shown>> batches = {
        {{ItemManager::COIN1, "coin1"}, {ItemManager::COIN2, "coin2"}, {ItemManager::CLOCK, "clock"},
         {ItemManager::CARROT, "carrot"}, {ItemManager::BOTTLE, "bottle"}, {ItemManager::HAMMER, "hammer"}},
        {{ItemManager::DRIVER, "driver"}, {ItemManager::SWORD_BLUE, "sword_blue"},
         {ItemManager::SWORD_YELLOW, "sword_yellow"}, {ItemManager::SWORD_RED, "sword_red"},
         {ItemManager::KEY_RABBIT, "rabbitKey"}, {ItemManager::KEY_MOUSE, "mouseKey"}},
    };
    for (const auto& batch : batches) {
        PlayDriver driver;
        driver.start();
        std::ostringstream script;
        script << "set condition 2001 complete\n";
        for (const auto& shown : batch) script << "set item " << shown.item << " got\n";
        script << "restart\nwait-until /fade 10\ntap /fade\nwait 6\nexpect top HomeLayer\n";
        ScriptRunner runner(driver);
        GameCommands::install(runner, driver);
        std::istringstream in(script.str());
        ASSERT_TRUE(runner.run(in, "items")) << runner.failure();
        for (const auto& shown : batch) {
            SCOPED_TRACE(shown.word);
            auto* root = SceneManager::getInstance()->currentLayer;
            auto* bar = dynamic_cast<GameScene*>(root)->getItemListLayer();
            auto* slot = PlayDriver::findBelow(bar, [&shown](stage::Node* n) {
                return n->getTag() == shown.item && dynamic_cast<stage::Button*>(n);
            });
            ASSERT_NE(slot, nullptr);
            auto* image = slot->getChildByName(Constants::ItemListLayer::IMAGE);
            ASSERT_NE(image, nullptr);
            EXPECT_TRUE(image->isVisibleOnScreen());
            EXPECT_NE(baseName(dynamic_cast<stage::ImageView*>(image)->getFileName()).find(shown.word),
                      std::string::npos);
            // Selected, a second tap opens the close-up.
            ASSERT_EQ(driver.tapNode(slot), "");
            driver.wait(0.3);
            ASSERT_EQ(driver.tapNode(slot), "");
            driver.wait(1);
            auto* view = PlayDriver::findBelow(root, [](stage::Node* n) { return dynamic_cast<ItemViewLayer*>(n); });
            ASSERT_NE(view, nullptr);
            auto* picture = PlayDriver::findBelow(view, [&shown](stage::Node* n) {
                auto* i = dynamic_cast<stage::ImageView*>(n);
                return i && baseName(i->getFileName()).find(shown.word) != std::string::npos;
            });
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(checkClueSpot(picture, {ClueSpot::Kind::Picture, "", {}, shown.word, 1.f, false}), "");
            std::istringstream close("close-item\nwait 0.5\n");
            ASSERT_TRUE(runner.run(close, "close")) << runner.failure();
        }
    }
}

}  // namespace
