// What a person reads on the real screens without the artwork: the memo
// note while it is typed, the bonus counter's number, the hub's cards, the
// held items at the bar's faint opacity (also in a small window), the coin
// slot on the machine, the red hat, and the small rabbit figure.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameCommands.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "PlayDriver.h"
#include "Scene/BonusListLayer.h"
#include "Scene/GameScene.h"
#include "Scene/ItemListLayer.h"
#include "Scene/MemoLayer.h"
#include "ScriptRunner.h"
#include "overlay_fixture.h"
#include "scene_fixture.h"
#include "stage/Backends.h"
#include "stage/Render.h"
#include "support/contrast.h"

namespace {

using testsupport::contrast;
using testsupport::luminance;

// Writes the channels as decimal numbers for failure messages; a byte sent straight to a stream
// would come out as a character. Alpha is left out.
std::string show(const stage::Color4B& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// A node's box on the screen, in design coordinates.
stage::Rect screenRect(const stage::Node* node) {
    const auto size = node->getContentSize();
    const stage::Vec2 a = node->convertToWorldSpace(stage::Vec2(0, 0));
    const stage::Vec2 b = node->convertToWorldSpace(stage::Vec2(size.width, size.height));
    // Taking the smaller corner and the absolute size keeps the box valid for a node that is
    // mirrored by a negative scale. Two corners are enough while nodes are not rotated; a turned
    // node would need all four.
    return stage::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// One flag per frame pixel of a design box, rows from the top.
std::vector<bool> mask(const stage::Image& image, const stage::Rect& box,
                       const std::function<bool(const stage::Color4B&)>& test) {
    const auto& t = image.designToPixels();
    // Design coordinates grow upwards and pixel rows grow downwards, so the top-left pixel comes
    // from the smallest x and the largest y.
    const stage::Vec2 tl = t.apply(stage::Vec2(box.getMinX(), box.getMaxY()));
    const stage::Vec2 br = t.apply(stage::Vec2(box.getMaxX(), box.getMinY()));
    std::vector<bool> out;
    // Rounding outwards takes in pixels that the box covers just partly. The same box on images of
    // the same size gives masks of equal length, which is what lets two masks be compared
    // directly.
    for (int y = int(std::floor(tl.y)); y < int(std::ceil(br.y)); ++y)
        for (int x = int(std::floor(tl.x)); x < int(std::ceil(br.x)); ++x) out.push_back(test(image.at(x, y)));
    return out;
}

int count(const std::vector<bool>& m) { return int(std::count(m.begin(), m.end(), true)); }

// Frame rows of a design box with a passing pixel.
int rows(const stage::Image& image, const stage::Rect& box, const std::function<bool(const stage::Color4B&)>& test) {
    const auto& t = image.designToPixels();
    const stage::Vec2 tl = t.apply(stage::Vec2(box.getMinX(), box.getMaxY()));
    const stage::Vec2 br = t.apply(stage::Vec2(box.getMaxX(), box.getMinY()));
    int n = 0;
    for (int y = int(std::floor(tl.y)); y < int(std::ceil(br.y)); ++y) {
        bool any = false;
        // The scan of a row ends at its first passing pixel, so a row adds 1 at most, however much
        // ink it holds. The result measures how tall a drawing is, not how dense.
        for (int x = int(std::floor(tl.x)); x < int(std::ceil(br.x)) && !any; ++x) any = test(image.at(x, y));
        n += any;
    }
    return n;
}

// One channel that differs by more than the limit is enough. With the default, 100 against 161 is
// far and 100 against 160 is not.
bool far(const stage::Color4B& a, const stage::Color4B& b, int by = 60) {
    return std::abs(a.r - b.r) > by || std::abs(a.g - b.g) > by || std::abs(a.b - b.b) > by;
}

// The running frame drawn into a window of the given size.
stage::Image drawnIn(int width, int height) {
    const stage::DrawingBackend* backend = stage::drawingBackend();
    // Without a drawing backend the result is an empty image; the caller has to check for that
    // before it reads pixels.
    if (!backend) return stage::Image();
    auto canvas = backend->makeOffscreenCanvas(width, height);
    stage::Renderer renderer(*canvas);
    const stage::Viewport viewport(stage::Engine::get().getWinSize(), width, height);
    renderer.drawFrame(viewport);
    // The image gets the viewport's own mapping, so atDesign() and mask() take the same design
    // coordinates whatever the size of the window.
    return canvas->read(viewport.designToPixels());
}

// ---------------------------------------------------------------- the memo

class Readability : public overlaytest::OverlayTest {};

TEST_F(Readability, TheMemoNoteIsDrawnOverTheCoverWhileItIsTyped) {
    ScriptRunner runner(driver);
    GameCommands::install(runner, driver);
    // The keys command needs an edit box that is already open. Run before the memo is touched, it
    // must fail with that reason and not type into nothing.
    std::istringstream early("keys early\n");
    EXPECT_FALSE(runner.run(early, "memo"));
    EXPECT_NE(runner.failure().find("no edit box is open"), std::string::npos) << runner.failure();

    // The drag goes from the right edge to the left at half height, and the tap on the memo's
    // label then opens its edit box. The waits let the memo arrive and the box open before the
    // next step relies on them.
    std::istringstream script(
        "drag 630 568 500 568\n"
        "wait 0.4\n"
        "tap /MemoLayer/obj/label\n"
        "wait 0.3\n");
    ASSERT_TRUE(runner.run(script, "memo")) << runner.failure();
    // Taken with the box open but nothing typed yet, so that whatever is already dark on the first
    // line can be subtracted below.
    const stage::Image before = driver.snapshot();
    std::istringstream typing("keys \"买牛奶 milk\"\nwait 0.1\n");
    ASSERT_TRUE(runner.run(typing, "memo")) << runner.failure();
    auto* box = stage::EditBox::getEditing();
    ASSERT_NE(box, nullptr) << "keys leaves the box open";
    EXPECT_EQ(box->getText(), "买牛奶 milk");
    const stage::Image shot = driver.snapshot();
    // The field: 640 x 250 from the top-left corner at (0, 1126), over the
    // cover, its first line holding the text and the caret after it.
    const stage::Rect line(10, 1080, 400, 38);
    auto ink = [](const stage::Color4B& c) { return c.r < 90 && c.g < 90 && c.b < 90; };
    // The field reaches from y = 876 to 1126. The point at 950 lies inside it and well under the
    // first line of text, so it shows bare background; the point at 700 used below is already on
    // the cover.
    const stage::Color4B field = shot.atDesign(320, 950);
    EXPECT_GT(luminance(field), 0.8f) << "the field shows " << show(field);
    EXPECT_GT(contrast(field, before.atDesign(320, 700)), 3.f) << "the cover lies below the field";
    const int written = count(mask(shot, line, ink));
    EXPECT_GT(written, 150);
    EXPECT_GT(written, count(mask(before, line, ink)) + 100) << "the text so far shows";
    // More keys, still open: the caret moves on.
    std::istringstream more("keys \" and bread\"\n");
    ASSERT_TRUE(runner.run(more, "memo")) << runner.failure();
    // The strip starts at x = 200, to the right of where the text begins, so it gains ink when the
    // new words are added behind the old ones.
    EXPECT_GT(count(mask(driver.snapshot(), stage::Rect(200, 1080, 300, 38), ink)),
              count(mask(shot, stage::Rect(200, 1080, 300, 38), ink)) + 50);
    // Unlike keys, the type command finishes the input, so no box may be open after it.
    std::istringstream done("type \"买牛奶 milk\"\n");
    ASSERT_TRUE(runner.run(done, "memo")) << runner.failure();
    EXPECT_EQ(stage::EditBox::getEditing(), nullptr);
}

// ---------------------------------------------------------------- the bar

TEST_F(Readability, HeldItemsReadAtTheBarsOpacityInTheFullAndASmallWindow) {
    // Six different items fill the six slots that the loop below visits.
    hold({ItemManager::COIN1, ItemManager::COIN2, ItemManager::CLOCK, ItemManager::CARROT, ItemManager::HAMMER,
          ItemManager::SWORD_BLUE});
    driver.wait(0.5);
    // The small window is about 0.605 times the full size in both directions.
    for (const auto& [w, h] : {std::pair<int, int>{640, 1136}, {387, 688}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        // Both sizes are drawn from the same running frame; no game time passes between them.
        const stage::Image shot = drawnIn(w, h);
        ASSERT_FALSE(shot.empty());
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i + 1);
            ASSERT_EQ(slot(i)->getOpacity(), 64);
            const stage::Rect picture = screenRect(slotPicture(i));
            // The item as it shows at the faint opacity, low in its box where
            // no label lies; the label along its top reads at least 3:1 on it.
            const stage::Color4B ground = shot.atDesign(picture.getMidX(), picture.getMinY() + 8);
            // Counts pixels in an 18-point strip that ends 2 points below the picture's top edge
            // and leaves out 2 points on each side, so that the edges do not count as label.
            const int readable = count(mask(shot, stage::Rect(picture.getMinX() + 2, picture.getMaxY() - 20, picture.size.width - 4, 18),
                                            [&](const stage::Color4B& c) { return contrast(c, ground) >= 3.f; }));
            // The number of pixels shrinks with the area: 0.605 squared is about 0.37, which turns
            // a limit of 30 into about 11, hence 12 for the small window.
            EXPECT_GT(readable, w > 500 ? 30 : 12) << "on " << show(ground);
        }
    }
}

// ---------------------------------------------------------------- numbers and cards

TEST_F(Readability, TheBonusCounterShowsItsNumber) {
    // The condition is set before the scene is built, and the counter is then expected to be
    // visible from the start.
    ProgressManager::getInstance()->complateCondition(ProgressManager::CLEAR);
    openGameScene();
    auto* counter = scene->getBonusListLayer();
    ASSERT_TRUE(counter->isVisible());
    auto* label = dynamic_cast<stage::ImageView*>(counter->getChildren().front()->getChildByName("layer")->getChildByName("label"));
    ASSERT_NE(label, nullptr);
    std::vector<bool> seen[2];
    for (int i = 0; i < 2; ++i) {
        ItemManager::getInstance()->getItem(static_cast<ItemManager::ItemType>(1013 + i))->obtainItem();
        // The label's picture is set here from the current count, so the test covers how the
        // number pictures look and not when the counter refreshes itself. The count goes up by one
        // per round, giving 1 and then 2.
        label->loadTexture(Constants::BonusListLayer::NUMBER(BonusListLayer::getGingerCount()));
        const stage::Image shot = driver.snapshot();
        const stage::Rect box = screenRect(label);
        // A point 4 in from the lower left corner stands for the plain background, and ink is
        // whatever is far from it. The area below is drawn in by 3 on each side to leave the rim
        // out.
        const stage::Color4B fill = shot.atDesign(box.getMinX() + 4, box.getMinY() + 4);
        auto ink = [&](const stage::Color4B& c) { return far(c, fill); };
        const stage::Rect inside(box.getMinX() + 3, box.getMinY() + 3, box.size.width - 6, box.size.height - 6);
        // The number stands over most of the 60-point box.
        EXPECT_GE(rows(shot, inside, ink), int(box.size.height * 0.4f)) << label->getFileName();
        seen[i] = mask(shot, inside, ink);
    }
    // Each picture could pass the height check alone; comparing the masks is what shows that the
    // two numbers can be told apart.
    EXPECT_NE(seen[0], seen[1]) << "1 and 2 look the same";
}

TEST_F(Readability, TheHubsCardsReadAsTheirRanks) {
    const stage::Image shot = driver.snapshot();
    std::vector<std::pair<std::string, std::vector<bool>>> cards;
    for (int i = 1; i <= 6; ++i) {
        auto* card = dynamic_cast<stage::ImageView*>(driver.find("/layer/front/trump" + std::to_string(i)));
        ASSERT_NE(card, nullptr);
        const stage::Rect box = screenRect(card);
        // The background is sampled for each card near its bottom edge, so cards with different
        // fills are still compared by the shape of what is drawn on them.
        const stage::Color4B fill = shot.atDesign(box.getMidX(), box.getMinY() + 6);
        cards.push_back({card->getFileName(), mask(shot, stage::Rect(box.getMinX() + 3, box.getMinY() + 3,
                                                                     box.size.width - 6, box.size.height - 6),
                                                   [&](const stage::Color4B& c) { return far(c, fill); })});
    }
    int pairs = 0;
    for (size_t a = 0; a < cards.size(); ++a)
        for (size_t b = a + 1; b < cards.size(); ++b) {
            // Two cards may use the same picture and then have to look alike, so such a pair is
            // passed over.
            if (cards[a].first == cards[b].first) continue;
            ++pairs;
            EXPECT_NE(cards[a].second, cards[b].second) << cards[a].first << " reads as " << cards[b].first;
        }
    // If all six cards had the same picture, the loops would compare nothing and pass; at least
    // one real pair is required.
    EXPECT_GT(pairs, 0);
}

// ---------------------------------------------------------------- rooms

class ReadableRooms : public GameSceneFixture {
protected:
    // A failed ASSERT in a helper ends the helper and not the test, so the code after a failed tap
    // still runs. The null checks in the tests catch the result.
    void tap(const std::string& path) {
        ASSERT_EQ(driver.tapPath(path), "") << path;
        driver.wait(0.3);
    }
};

TEST_F(ReadableRooms, TheCoinSlotAndTheBottlePrizeStandOutFromTheMachine) {
    tap("front/game");
    auto* coin = driver.find("coin");
    auto* bottle = driver.find("2");
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(bottle, nullptr);
    // The prize as the machine shows it once the second game is won.
    bottle->setVisible(true);
    // Taken after the bottle is made visible; an earlier picture would show the bare machine in
    // its place.
    const stage::Image shot = driver.snapshot();
    for (const stage::Node* part : {coin, bottle}) {
        const stage::Rect box = screenRect(part);
        // Compares a point 10 above the part's bottom edge with one 10 below it, straight under
        // the middle, so the part is measured against what really surrounds it there.
        const stage::Color4B inside = shot.atDesign(box.getMidX(), box.getMinY() + 10);
        const stage::Color4B around = shot.atDesign(box.getMidX(), box.getMinY() - 10);
        EXPECT_GE(contrast(inside, around), 1.5f) << part->getName() << ": " << show(inside) << " on " << show(around);
    }
}

TEST_F(ReadableRooms, TheRedHatIsRed) {
    // The items and conditions are set in the callback, before the scene is built, so that the
    // rooms come up in that state.
    openGame(true, [&] {
        complete(ProgressManager::ConditionType(2001));
        complete(ProgressManager::ConditionType(2009));
        setItem(ItemManager::DRIVER, true, true);
        setItem(ItemManager::KEY_RABBIT, true, true);
    });
    ASSERT_EQ(driver.tapPath("/footer/right"), "");
    driver.wait(0.3);
    for (const char* path : {"right/book", "open", "obj", "tv"}) tap(path);
    auto* hat = driver.find("hat");
    ASSERT_NE(hat, nullptr);
    const stage::Rect box = screenRect(hat);
    const stage::Color4B c = driver.snapshot().atDesign(box.getMidX(), box.getMinY() + 10);
    // Red has to lead both other channels by more than 80. A bright but greyish colour fails,
    // however high its red value is.
    EXPECT_TRUE(c.r > c.g + 80 && c.r > c.b + 80) << dynamic_cast<stage::ImageView*>(hat)->getFileName() << " shows "
                                                  << show(c);
}

TEST_F(ReadableRooms, TheRabbitFigureIsSmallerThanTheBigRabbitItReplaces) {
    openGame(true, [&] {
        complete(ProgressManager::ConditionType(2001));
        setItem(ItemManager::BOTTLE, true, true);
    });
    ASSERT_EQ(driver.tapPath("/footer/right"), "");
    driver.wait(0.3);
    tap("right/rabbit");
    auto* figure = driver.find("rabbit");
    auto* big = driver.find("painted_rabbit");
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(big, nullptr);
    ASSERT_EQ(figure->getOpacity(), 255);
    const stage::Rect small = screenRect(figure), large = screenRect(big);
    // Compares areas, so the figure must cover less than half of what the big rabbit covers.
    EXPECT_LT(small.size.width * small.size.height, 0.5f * large.size.width * large.size.height);
    const stage::Image shot = driver.snapshot();
    // Where the big rabbit stood and the figure does not, the way shows, not the rabbit.
    const stage::Color4B beside = shot.atDesign(large.getMinX() + 10, large.getMinY() + 10);
    EXPECT_TRUE(far(beside, stage::Color4B(96, 80, 70, 255), 20)) << show(beside);
    // The limit is 20 here, not the default 60, so even a modest difference from the big rabbit's
    // placeholder colour is accepted as something else showing.
    EXPECT_TRUE(far(beside, stage::Renderer::placeholderColour("bigRabbit_small.png"), 20)) << show(beside);
}

}  // namespace
