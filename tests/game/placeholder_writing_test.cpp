// Snapshots of the writing the game lays on its placeholders: the Yes/No
// dialog's titles and message read on their boxes, and an empty inventory
// slot is its flat black stand-in with no name on it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Common/FrameLayer.h"
#include "Constants/MessageConstants.h"
#include "PlayDriver.h"
#include "clue_spots.h"
#include "overlay_fixture.h"
#include "stage/Render.h"
#include "stage/Widgets.h"
#include "support/contrast.h"

namespace {

using testsupport::contrast;
using testsupport::luminance;

stage::Color4B opaque(const stage::Color3B& c) { return stage::Color4B(c.r, c.g, c.b, 255); }

stage::Color4B over(const stage::Color4B& top, const stage::Color4B& below, int alpha) {
    auto mix = [alpha](int t, int b) { return uint8_t((t * alpha + b * (255 - alpha) + 127) / 255); };
    return stage::Color4B(mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 255);
}

class WritingSnapshot : public overlaytest::OverlayTest {};

}  // namespace

// The Yes and No titles and the message, in their laid-out colours, stand
// out 3:1 from the boxes they are written on, and the boxes are drawn in
// the colour the renderer gives for them.
TEST_F(WritingSnapshot, TheYesNoDialogsTitlesAndMessageReadOnTheirBoxes) {
    auto* dialog =
        FrameLayer::createWithText(FrameLayer::YES_NO, MessageConstants::FrameLayer::NEW_GAME, FrameLayer::fileName::WARNING);
    ASSERT_NE(dialog, nullptr);
    driver.wait(1);
    const stage::Image shot = driver.snapshot();
    ASSERT_FALSE(shot.empty());
    auto named = [dialog](const std::string& name) {
        return PlayDriver::findBelow(dialog, [&name](stage::Node* n) { return n->getName() == name; });
    };
    auto* text = dialog->getText();
    ASSERT_NE(text, nullptr);
    ASSERT_FALSE(text->getString().empty());
    const struct {
        const char* box;
        stage::Color4B ink;
        stage::Node* writing;  // whose box holds the ink
    } cases[] = {
        {"Yes", opaque(dynamic_cast<stage::Button*>(named("Yes"))->getTitleColor()), named("Yes")},
        {"No", opaque(dynamic_cast<stage::Button*>(named("No"))->getTitleColor()), named("No")},
        {"frame", stage::Color4B(text->getTextColor().r, text->getTextColor().g, text->getTextColor().b, 255), text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        auto* node = named(c.box);
        ASSERT_NE(node, nullptr);
        // The bottom-right corner inside the border: clear of the name, the
        // writing and the buttons.
        const auto box = screenBox(node);
        const stage::Color4B seen = shot.atDesign(box.x1 - 8, box.y0 + 8);
        EXPECT_GE(contrast(seen, c.ink), 3.0) << describePixel(seen) << " under " << describePixel(c.ink);
        const stage::Color4B drawn = stage::Renderer::placeholderColour(node);
        EXPECT_TRUE(near(seen, stage::Color3B(drawn.r, drawn.g, drawn.b), 3)) << describePixel(seen);
        // The writing shows in its own colour.
        EXPECT_GT(countNear(shot, screenBox(c.writing), stage::Color3B(c.ink.r, c.ink.g, c.ink.b), 24), 20);
    }
}

// An empty slot shows its black stand-in as one flat colour, faint at the
// bar's opacity, with no border and no "black" written on it.
TEST_F(WritingSnapshot, AnEmptyInventorySlotIsAFlatFillWithoutAName) {
    driver.wait(0.5);
    const stage::Image shot = driver.snapshot();
    ASSERT_FALSE(shot.empty());
    auto* picture = slotPicture(2);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->getFileName(), "black.jpg");
    const auto box = screenBox(picture);
    const auto centre = box.centre();
    const stage::Color4B bar = stage::Renderer::placeholderColour("item_list.png");
    const stage::Color4B frame = stage::Renderer::placeholderColour(slot(2));
    const stage::Color4B fill = over(stage::Color4B(0, 0, 0, 255), over(frame, bar, 64), 64);
    EXPECT_TRUE(near(shot.atDesign(centre.x, centre.y), stage::Color3B(fill.r, fill.g, fill.b), 3))
        << describePixel(shot.atDesign(centre.x, centre.y)) << " not " << describePixel(fill);
    // Every pixel inside the picture's box but its outermost row is the fill.
    const ScreenBox inner{box.x0 + 1, box.y0 + 1, box.x1 - 1, box.y1 - 1};
    const int area = int((inner.x1 - inner.x0 + 1) * (inner.y1 - inner.y0 + 1));
    EXPECT_EQ(countNear(shot, inner, stage::Color3B(fill.r, fill.g, fill.b), 3), area) << "something is written on it";
}
