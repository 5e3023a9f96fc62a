// Pictures, placeholders, drawn strokes, the fit into a window of another
// shape and the scene fade, checked by probing pixels.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "render_support.h"
#include "stage/Widgets.h"

using namespace stage;
using namespace rendertest;

namespace {

// Writes a small picture from rows of colours.
void writePicture(const std::string& path, const std::vector<std::vector<Color4B>>& rows) {
    // The width comes from the first row, so rows must not be empty and its rows must be equally
    // long; otherwise the bytes gathered below would not match w * h * 4.
    const int h = int(rows.size()), w = int(rows[0].size());
    std::vector<uint8_t> rgba;
    for (const auto& row : rows)
        for (const Color4B& c : row) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    // ASSERT_TRUE returns from the function it stands in, which is why this helper returns void.
    // It leaves writePicture, not the SetUp that called it.
    ASSERT_TRUE(sdl::savePng(Image(w, h, rgba, Affine()), path));
}

// Fixture that gives its tests real PNG files in a temporary directory and points the file lookup
// there, so tests name pictures without a path.
class Pictures : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The process id keeps test processes running side by side from writing to, or deleting,
        // one another's pictures. Tests within one process reuse the name, one after another.
        dir = std::filesystem::temp_directory_path() / ("render-pictures-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        // Left half red, right half blue.
        writePicture((dir / "halves.png").string(), {{kRed, kBlue}, {kRed, kBlue}});
        writePicture((dir / "green.png").string(), {{kGreen}});
        // A red frame around a green middle.
        writePicture((dir / "framed.png").string(), {{kRed, kRed, kRed}, {kRed, kGreen, kRed}, {kRed, kRed, kRed}});
        Files::get().setSearchPaths({dir.string()});
    }
    void TearDown() override {
        RenderTest::TearDown();
        // With an error_code, remove_all reports a failure there instead of throwing, so a
        // directory that cannot be deleted does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path dir;
};

// The node starts at the picture's own 2x2 size. Stretched to 80x40 around (100, 100) it covers x
// 60 to 140 and y 80 to 120, so 65 and 135 fall in different halves and y 125 lies just above it.
TEST_F(Pictures, APictureIsStretchedOverItsNode) {
    auto* image = ImageView::create("halves.png");
    EXPECT_EQ(image->getContentSize(), Size(2, 2));
    image->setContentSize(Size(80, 40));
    image->setPosition(100, 100);
    scene->addChild(image);
    const Image shot = draw();
    EXPECT_PIXEL(shot, 65, 100, kRed);
    EXPECT_PIXEL(shot, 135, 100, kBlue);
    EXPECT_PIXEL(shot, 100, 125, kBlack);
}

// The new picture is 1x1, so a swap that took over the picture's size would shrink the node. The
// final probe was red in halves.png, so green there also shows that the swap reached the screen.
TEST_F(Pictures, ASwappedPictureKeepsTheLaidOutSize) {
    auto* image = ImageView::create("halves.png");
    image->setContentSize(Size(80, 40));
    image->loadTexture("green.png");
    EXPECT_EQ(image->getContentSize(), Size(80, 40));
    auto* button = Button::create("halves.png");
    button->setContentSize(Size(60, 30));
    button->loadTextureNormal("green.png");
    EXPECT_EQ(button->getContentSize(), Size(60, 30));
    image->setPosition(100, 100);
    scene->addChild(image);
    EXPECT_PIXEL(draw(), 65, 100, kGreen);
}

TEST_F(Pictures, ANodeTintsItsPictureAndFadesIt) {
    // The white backdrop tells fading from tinting: over black, green at opacity 128 would come
    // out as (0, 128, 0), the same as the tinted sprite.
    auto* white = layer(kWhite, 200, 200);
    (void)white;
    auto* sprite = Sprite::create("green.png");
    sprite->setContentSize(Size(50, 50));
    sprite->setPosition(50, 50);
    sprite->setColor(Color3B(128, 128, 128));
    scene->addChild(sprite);
    auto* faded = Sprite::create("green.png");
    faded->setContentSize(Size(50, 50));
    faded->setPosition(150, 50);
    faded->setOpacity(128);
    scene->addChild(faded);
    const Image shot = draw();
    // Tinting multiplies: 255 * 128 / 255 = 128 in green. Fading mixes with the white behind: red
    // and blue keep 255 * (1 - 128 / 255) = 127, while green is 255 in both.
    EXPECT_PIXEL(shot, 50, 50, Color4B(0, 128, 0, 255));
    EXPECT_PIXEL(shot, 150, 50, Color4B(127, 255, 127, 255));
}

TEST_F(Pictures, NineSlicesKeepTheirEdgesThin) {
    auto* nine = NineSliceSprite::create("framed.png");
    // The insets mark the middle pixel of the 3x3 picture as the part that stretches, leaving a
    // border one unit thick.
    nine->setInsets(Rect(1, 1, 1, 1));
    nine->setAnchorPoint(Vec2(0, 0));
    nine->setContentSize(Size(60, 60));
    nine->setPosition(20, 20);
    scene->addChild(nine);
    const Image shot = draw();
    EXPECT_PIXEL(shot, 20.5f, 50, kRed);
    EXPECT_PIXEL(shot, 50, 79.5f, kRed);
    // The sprite covers 20 to 80 both ways. Plain stretching would make the frame 20 units thick
    // and x 22 red; with slices the frame ends at 21.
    EXPECT_PIXEL(shot, 22, 50, kGreen);
    EXPECT_PIXEL(shot, 50, 50, kGreen);
}

TEST_F(Pictures, AMissingPictureIsABoxInAColourOfItsName) {
    auto* sprite = Sprite::create("no_such_card.png");
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setContentSize(Size(60, 80));
    sprite->setPosition(10, 10);
    scene->addChild(sprite);
    auto* other = Sprite::create("no_such_hat.png");
    other->setAnchorPoint(Vec2(0, 0));
    other->setContentSize(Size(60, 80));
    other->setPosition(100, 10);
    other->setColor(Color3B(255, 0, 0));
    scene->addChild(other);
    const Image shot = draw();
    // The expected colours come from the renderer's own function, so the test ties the box to that
    // function without fixing particular colours. The two names must differ by more than the
    // tolerance of 10.
    const Color4B card = Renderer::placeholderColour("no_such_card.png");
    const Color4B hat = Renderer::placeholderColour("no_such_hat.png");
    EXPECT_FALSE(same(card, hat, 10));
    EXPECT_PIXEL(shot, 40, 30, card);
    // A darker border and the node's colour on the box.
    EXPECT_PIXEL(shot, 10.5f, 50, Color4B(card.r / 2, card.g / 2, card.b / 2, 255));
    // The node's red colour multiplies the placeholder, keeping its red channel and clearing the
    // other two. The next probe, x 80, is in the gap between the boxes, which end at 70 and start
    // at 100.
    EXPECT_PIXEL(shot, 130, 30, Color4B(hat.r, 0, 0, 255));
    EXPECT_PIXEL(shot, 80, 30, kBlack);
    // Its name is written in the box.
    int dark = 0;
    for (float y = 70; y < 90; ++y)
        for (float x = 12; x < 70; ++x) {
            const Color4B c = shot.atDesign(x, y);
            // The condition adds 0 or 1, so this counts dark samples in the top 20 units of the
            // box. Starting at x 12 skips the left border.
            dark += c.r < 100 && c.g < 100 && c.b < 100;
        }
    EXPECT_GT(dark, 10);
}

TEST_F(Pictures, SegmentsAndDotsAreDrawnWhereTheyWereRecorded) {
    layer(kWhite, 200, 200);
    auto* pad = DrawNode::create();
    pad->setPosition(10, 0);
    scene->addChild(pad);
    // Points are local to the pad, so its x of 10 shifts the line to run from 20 to 180. The 3 is
    // a half thickness: y 102 is covered and 105 is not, and the round end reaches x 183.
    pad->drawSegment(Vec2(10, 100), Vec2(170, 100), 3, Color4F(0, 0, 0, 1));
    pad->drawDot(Vec2(50, 50), 6, Color4F(1, 0, 0, 1));
    const Image shot = draw();
    EXPECT_PIXEL(shot, 100, 100, kBlack);
    EXPECT_PIXEL(shot, 100, 102, kBlack);
    EXPECT_PIXEL(shot, 100, 105, kWhite);
    EXPECT_PIXEL(shot, 181, 100, kBlack);  // round end
    EXPECT_PIXEL(shot, 60, 50, kRed);
    EXPECT_PIXEL(shot, 60, 58, kWhite);
}

TEST_F(Pictures, AParticleSystemShowsDotsOnlyWhileActive) {
    auto* burst = ParticleSystem::create("star.plist");
    burst->setPosition(100, 100);
    scene->addChild(burst);
    // Samples a 120x120 area around the emitter one unit apart and counts the yellowish points, so
    // the test need not know where a dot lands.
    auto yellow = [&](const Image& shot) {
        int n = 0;
        for (float y = 40; y < 160; ++y)
            for (float x = 40; x < 160; ++x) {
                const Color4B c = shot.atDesign(x, y);
                n += c.r > 200 && c.g > 180 && c.b < 160;
            }
        return n;
    };
    EXPECT_GT(yellow(draw()), 20);
    // No frames are stepped between stop() and the next draw, so the dots must vanish at once
    // rather than fade out.
    burst->stop();
    EXPECT_EQ(yellow(draw()), 0);
}

// ---------------------------------------------------------------- the frame

struct Frame {
    const char* name;
    int width, height;
    // Bars and designPixel are in frame pixels with y counted down from the top, while design y
    // counts up from the bottom.
    std::vector<Vec2> bars;  // pixels outside the design area
    Vec2 designPixel;        // where design (10, 30) lands
};

class Letterbox : public RenderTest, public ::testing::WithParamInterface<Frame> {};

TEST_P(Letterbox, TheDesignAreaFitsWholeWithBarsAndTouchesMapBack) {
    const Frame& f = GetParam();
    layer(kRed, 100, 200);
    auto* mark = layer(kGreen, 2, 2);
    // The 2x2 mark spans 9 to 11 and 29 to 31, centred on design (10, 30).
    mark->setPosition(9, 29);
    const Image shot = draw(100, 200, f.width, f.height);
    for (const Vec2& bar : f.bars) {
        EXPECT_TRUE(same(shot.at(int(bar.x), int(bar.y)), kBlack)) << bar.x << ", " << bar.y;
        EXPECT_FALSE(viewport.containsPixel(bar.x, bar.y));
    }
    // For "wide", x is 100 + 2 * 10 = 120 and y is 2 * (200 - 30) = 340. For "tall", the upper bar
    // adds 100 to 200 - 30, giving 270.
    EXPECT_TRUE(same(shot.at(int(f.designPixel.x), int(f.designPixel.y)), kGreen))
        << show(shot.at(int(f.designPixel.x), int(f.designPixel.y)));
    EXPECT_TRUE(same(shot.atDesign(50, 100), kRed));
    const Vec2 back = viewport.toDesign(f.designPixel.x, f.designPixel.y);
    // The tolerance of one unit allows for a pixel standing for a small area of the design, not an
    // exact point.
    EXPECT_NEAR(back.x, 10, 1);
    EXPECT_NEAR(back.y, 30, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Letterbox,
    ::testing::Values(
        // Twice as wide as the design's shape: scale 2, bars left and right.
        Frame{"wide", 400, 400, {{50, 200}, {350, 200}}, {120, 340}},
        // Taller: scale 1, bars above and below.
        Frame{"tall", 100, 400, {{50, 50}, {50, 350}}, {10, 270}},
        Frame{"exact", 100, 200, {}, {10, 170}}),
    [](const ::testing::TestParamInfo<Frame>& info) { return std::string(info.param.name); });

TEST_F(RenderTest, ATouchMappedBackThroughTheBarsReachesTheButtonUnderIt) {
    auto* button = Button::create("b.png");
    button->setContentSize(Size(20, 20));
    button->setPosition(50, 150);
    int taps = 0;
    // Counts the ENDED event alone, so a press and release on the button make one tap.
    button->addTouchEventListener([&](Ref*, Widget::TouchEventType t) { taps += t == Widget::TouchEventType::ENDED; });
    scene->addChild(button);
    // The image is not needed, but the draw is: it sets up the viewport for the 400x400 frame that
    // toDesign uses next.
    draw(100, 200, 400, 400);
    // The button's centre on the wide frame: x 100 + 2 * 50, y 2 * (200 - 150).
    const Vec2 at = viewport.toDesign(200, 100);
    Engine::get().touchBegan(at.x, at.y);
    Engine::get().touchEnded(at.x, at.y);
    EXPECT_EQ(taps, 1);
}

TEST_F(RenderTest, AFadeShowsTheOldSceneIntoTheColourThenTheNewOneOutOfIt) {
    layer(kRed, 200, 200);
    auto* next = Scene::create();
    next->addChild(ColorLayer::create(kGreen, 200, 200));
    Engine::get().replaceSceneWithFade(next, 1.0f, Color3B(255, 255, 255));
    Engine::get().stepFrames(16);  // a quarter through (the fade counts from the next frame)
    EXPECT_NEAR(Engine::get().getFadeProgress(), 0.25f, 0.02f);
    // In the first half the veil over the old scene has opacity 2 * 0.25 = 0.5, and red half
    // covered by white is (255, 128, 128).
    EXPECT_TRUE(same(draw().atDesign(100, 100), Color4B(255, 128, 128, 255), 8)) << show(draw().atDesign(100, 100));
    Engine::get().stepFrames(30);
    // In the second half the veil thins out over the new scene. Taking its strength from the
    // engine's progress avoids depending on exact frame timing: at 0.75 it is 0.5, so mixed is
    // 128.
    const float veil = 2 * (1 - Engine::get().getFadeProgress());
    // Stops the test if the veil is nearly gone, since the pixel would then say little about the
    // blending.
    ASSERT_GT(veil, 0.3f);
    const uint8_t mixed = uint8_t(std::lround(255 * veil));
    EXPECT_TRUE(same(draw().atDesign(100, 100), Color4B(mixed, 255, mixed, 255), 4)) << show(draw().atDesign(100, 100));
    // This makes 66 frames in total, past the end of the one second fade, so the new scene must
    // show without a veil.
    Engine::get().stepFrames(20);
    EXPECT_FALSE(Engine::get().isInTransition());
    EXPECT_PIXEL(draw(), 100, 100, kGreen);
}

}  // namespace
