// What the screens look like: snapshots of the real game drawn offscreen,
// probed at the spots the layouts give. The package has no artwork, so a
// picture shows as its placeholder colour.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "Common/FrameLayer.h"
#include "Constants/MessageConstants.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "GameCommands.h"
#include "PlayDriver.h"
#include "ScriptRunner.h"
#include "Scene/GameScene.h"
#include "Scene/ItemListLayer.h"
#include "Scene/MemoLayer.h"
#include "overlay_fixture.h"
#include "stage/Render.h"

namespace {

std::string show(const stage::Color4B& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

bool near(const stage::Color4B& a, const stage::Color4B& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Source over, as the renderer blends.
stage::Color4B over(const stage::Color4B& top, const stage::Color4B& below, int alpha) {
    auto mix = [alpha](int t, int b) { return uint8_t((t * alpha + b * (255 - alpha) + 127) / 255); };
    return stage::Color4B(mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 255);
}

stage::Color4B placeholder(const std::string& file) { return stage::Renderer::placeholderColour(file); }

#define EXPECT_SHOWS(image, x, y, colour)                                                                   \
    EXPECT_TRUE(near((image).atDesign(x, y), colour))                                                       \
        << "at (" << (x) << ", " << (y) << ") found " << show((image).atDesign(x, y)) << " not " << show(colour)

// Pixels of a design box far from a colour: text or shapes on a plain ground.
int differing(const stage::Image& image, const stage::Rect& box, const stage::Color4B& ground) {
    int n = 0;
    for (float y = box.getMinY() + 0.5f; y < box.getMaxY(); ++y)
        for (float x = box.getMinX() + 0.5f; x < box.getMaxX(); ++x) n += !near(image.atDesign(x, y), ground, 40);
    return n;
}

// ---------------------------------------------------------------- title

TEST(TitleSnapshot, ShowsTheTitleButtonsWhereTheLayoutPutsThem) {
    PlayDriver driver;
    driver.start();
    // Until the intro's cover has faded and the title takes its tap.
    ASSERT_EQ(driver.waitUntil("/fade", 10), "");
    const stage::Image shot = driver.snapshot();
    ASSERT_EQ(shot.width(), 640);
    ASSERT_EQ(shot.height(), 1136);
    // New game 300 x 80 at (320, 430), load at (320, 320), credits 200 x 60 at (320, 190).
    EXPECT_SHOWS(shot, 320, 405, placeholder("title_new.png"));
    EXPECT_SHOWS(shot, 320, 295, placeholder("title_load.png"));
    EXPECT_SHOWS(shot, 320, 170, placeholder("title_credit.png"));
    // Between them the background.
    EXPECT_SHOWS(shot, 320, 375, placeholder("title_back.jpg"));
}

// ---------------------------------------------------------------- the hub

class HubSnapshot : public overlaytest::OverlayTest {};

TEST_F(HubSnapshot, EachWallShowsItsOwnFurniture) {
    // A piece of each wall, at its place in the 640 x 736 view (which starts at y 200).
    const struct {
        const char* wall;
        const char* piece;
        float x, y;
    } walls[] = {{"front", "home_game.png", 150, 200 + 300},
                 {"right", "home_big_rabbit.png", 300, 200 + 300},
                 {"back", "home_round_table.png", 320, 200 + 190},
                 {"left", "home_dishware_shelf.png", 150, 200 + 540}};
    int seen = 0;
    for (int turn = 0; turn < 4; ++turn) {
        const stage::Image shot = driver.snapshot();
        for (const auto& w : walls) {
            auto* node = driver.find(std::string("/layer/") + w.wall);
            ASSERT_NE(node, nullptr) << w.wall;
            if (!node->isVisibleOnScreen()) continue;
            ++seen;
            SCOPED_TRACE(w.wall);
            EXPECT_SHOWS(shot, w.x, w.y, placeholder(w.piece));
            // The header and the footer stay.
            EXPECT_SHOWS(shot, 320, 1110, placeholder("game_header.jpg"));
            EXPECT_SHOWS(shot, 80, 60, placeholder("btn_left.png"));
        }
        ASSERT_EQ(driver.tapPath("/footer/right"), "");
        driver.wait(1);
    }
    EXPECT_EQ(seen, 4);
}

// ---------------------------------------------------------------- a dialog

TEST_F(HubSnapshot, ADialogShowsItsFrameTextAndButtonOverTheView) {
    const stage::Image before = driver.snapshot();
    auto* dialog =
        FrameLayer::createWithText(FrameLayer::OK, MessageConstants::FrameLayer::ITEM_MAX, FrameLayer::fileName::WARNING);
    driver.wait(1);
    const stage::Image shot = driver.snapshot();
    // The frame, 560 x 480 around the centre; its icon 120 x 120 at (280, 390) in it.
    // Frame and button in the shades their writing reads on.
    auto named = [dialog](const char* name) {
        return stage::Renderer::placeholderColour(
            PlayDriver::findBelow(dialog, [name](stage::Node* n) { return n->getName() == name; }));
    };
    const stage::Color4B frame = named("frame");
    EXPECT_SHOWS(shot, 100, 700, frame);
    EXPECT_SHOWS(shot, 320, 700, placeholder(FrameLayer::fileName::WARNING));
    // The one button, moved to the middle: (280, 70) in the frame.
    EXPECT_SHOWS(shot, 250, 380, named("Yes"));
    // The message is written on the frame in the text area (500 x 170 at
    // (280, 235) in the frame).
    const int written = differing(shot, stage::Rect(70, 478, 500, 170), frame);
    EXPECT_GT(written, 100);
    EXPECT_LT(written, 500 * 170 / 4);
    // Outside the frame the view is as it was.
    EXPECT_TRUE(near(shot.atDesign(20, 500), before.atDesign(20, 500)));
}

// ---------------------------------------------------------------- the inventory

TEST_F(HubSnapshot, TheInventoryShowsHeldItemsFaintAndTheSelectedOneWhole) {
    hold({ItemManager::COIN1, ItemManager::HAMMER});
    driver.wait(0.5);
    ASSERT_EQ(driver.tapNode(slot(1)), "");
    driver.wait(0.5);
    const stage::Image shot = driver.snapshot();
    // The bar lies at y 936; slots are 70 x 70 from (10, 35), 78 apart, the
    // picture 64 x 64 in the middle.
    const float y = 936 + 35 + 20;
    const stage::Color4B bar = placeholder("item_list.png");
    const stage::Color4B frame = placeholder("item_frame.png");
    const stage::Color4B coin = placeholder(ItemManager::getInstance()->getItemFileName(ItemManager::COIN1));
    // A picture in the colour of its frame takes another shade.
    const stage::Color4B hammer = stage::Renderer::placeholderColour(
        ItemManager::getInstance()->getItemFileName(ItemManager::HAMMER), stage::Renderer::placeholderColour("item_frame.png", bar));
    // Held, not selected: frame and picture at a quarter opacity over the bar.
    EXPECT_SHOWS(shot, 45, y, over(coin, over(frame, bar, 64), 64));
    // Selected: whole.
    EXPECT_SHOWS(shot, 123, y, hammer);
    // An empty slot shows its black stand-in as faint.
    EXPECT_SHOWS(shot, 201, y, over(placeholder("black.jpg"), over(frame, bar, 64), 64));
}

// ---------------------------------------------------------------- the memo pad

TEST_F(HubSnapshot, TheMemoPadShowsStrokesAndTheNoteTypedIntoIt) {
    ScriptRunner runner(driver);
    GameCommands::install(runner, driver);
    std::istringstream noEditing("type early\n");
    EXPECT_FALSE(runner.run(noEditing, "memo"));
    EXPECT_NE(runner.failure().find("no edit box is open"), std::string::npos) << runner.failure();

    std::istringstream script(
        "drag 630 568 500 568\n"
        "wait 0.4\n"
        "drag 100 600 300 600 0.3\n"
        "tap /MemoLayer/obj/label\n"
        "type \"买牛奶 milk\"\n"
        "wait 0.3\n");
    ASSERT_TRUE(runner.run(script, "memo")) << runner.failure();
    auto* pad = dynamic_cast<MemoLayer*>(PlayDriver::findBelow(SceneManager::getInstance()->currentLayer, [](stage::Node* n) {
        return dynamic_cast<MemoLayer*>(n) != nullptr;
    }));
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->getMemoText()->getString(), "买牛奶 milk");
    const stage::Image shot = driver.snapshot();
    const stage::Color4B paper = placeholder("memo_paper.jpg");
    // The pen's line: black at the strokes' opacity over the paper, at least
    // (where segments meet they overlap).
    const stage::Color4B line = shot.atDesign(200, 600), once = over(stage::Color4B(0, 0, 0, 255), paper, 216);
    EXPECT_TRUE(line.r <= once.r && line.g <= once.g && line.b <= once.b) << show(line);
    EXPECT_SHOWS(shot, 200, 620, paper);
    // The note from the top-left corner of the sheet, 30 points high.
    EXPECT_GT(differing(shot, stage::Rect(5, 1080, 300, 36), paper), 50);
    EXPECT_EQ(differing(shot, stage::Rect(5, 1000, 300, 60), paper), 0);
}

}  // namespace
