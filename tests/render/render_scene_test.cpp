// Drawing small scenes offscreen, checked by probing pixels at laid-out
// spots: transforms, draw order, visibility and opacity rules, text.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "render_support.h"
#include "stage/Widgets.h"

using namespace stage;
using namespace rendertest;

namespace {

// Pixels of a design box matching a test.
int count(const Image& image, const Rect& box, const std::function<bool(const Color4B&)>& test) {
    // Samples the centre of each one-unit cell, so a probe does not sit on the box's edge when its
    // sides are whole numbers. A box of no width or height gives 0.
    int n = 0;
    for (float y = box.getMinY() + 0.5f; y < box.getMaxY(); y += 1.f)
        for (float x = box.getMinX() + 0.5f; x < box.getMaxX(); x += 1.f)
            if (test(image.atDesign(x, y))) ++n;
    return n;
}

// Meant for black glyphs on a lighter ground: the paler pixels along a glyph's soft edges fail the
// limit of 100, so the tests ask for a minimum count rather than an exact one.
bool dark(const Color4B& c) { return c.r < 100 && c.g < 100 && c.b < 100; }

// ---------------------------------------------------------------- transforms

struct Placement {
    const char* name;
    Vec2 position, anchor;
    float scaleX, scaleY, rotation;
    // Design points that must be red or black. They sit close to the box's edges, so a small error
    // in the transform flips at least one of them.
    std::vector<Vec2> inside, outside;
};

class Transforms : public RenderTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(Transforms, ABoxCoversExactlyWhereItsTransformPutsIt) {
    const Placement& p = GetParam();
    auto* box = layer(kRed, 40, 20);
    box->setPosition(p.position);
    box->setAnchorPoint(p.anchor);
    // Scaling works outwards from the anchor. In "scaled" the 40x20 box becomes 80x10 from (10,
    // 10), so it ends at x 90 and y 20, between the inside and outside probes.
    box->setScaleX(p.scaleX);
    box->setScaleY(p.scaleY);
    // In "quarter turn" the box covers x 100 to 120 and y 60 to 100; turned the other way it would
    // miss both inside probes. In "eighth turn" the doubled height makes a 40x40 square, whose
    // corners reach about 28 from the centre once turned: (100, 125) is inside, and (118, 118) is
    // outside though the unturned square would hold it.
    box->setRotation(p.rotation);
    const Image image = draw();
    for (const Vec2& at : p.inside) EXPECT_PIXEL(image, at.x, at.y, kRed);
    for (const Vec2& at : p.outside) EXPECT_PIXEL(image, at.x, at.y, kBlack);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, Transforms,
    ::testing::Values(
        Placement{"corner", {50, 50}, {0, 0}, 1, 1, 0, {{51, 51}, {89, 69}}, {{49, 49}, {91, 60}, {60, 71}}},
        Placement{"centred", {100, 100}, {0.5f, 0.5f}, 1, 1, 0, {{81, 91}, {119, 109}}, {{79, 100}, {100, 111}}},
        Placement{"scaled", {10, 10}, {0, 0}, 2, 0.5f, 0, {{89, 11}, {11, 19}}, {{91, 15}, {50, 21}}},
        // Clockwise in y-up space: the box's x axis points down.
        Placement{"quarter turn", {100, 100}, {0, 0}, 1, 1, 90, {{110, 62}, {119, 98}}, {{90, 70}, {110, 102}, {122, 80}}},
        Placement{"eighth turn", {100, 100}, {0.5f, 0.5f}, 1, 2, 45, {{100, 125}, {100, 75}}, {{118, 118}, {82, 82}}}),
    [](const ::testing::TestParamInfo<Placement>& info) {
        // GoogleTest accepts letters, digits and underscores in parameter names, so "quarter turn"
        // has to become "quarter_turn".
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// Mixes a move, a scale and a turn over two parents, so applying them in the wrong order moves the
// box. Local (x, y) ends up at (100 + 2y, 90 - x): the middle (10, 2.5) is drawn at (105, 80).
TEST_F(RenderTest, AChildFollowsItsWholeParentChain) {
    auto* outer = Node::create();
    outer->setPosition(100, 100);
    outer->setScale(2);
    outer->setRotation(90);
    scene->addChild(outer);
    auto* inner = Node::create();
    inner->setPosition(5, 0);
    inner->setScaleX(0.5f);
    outer->addChild(inner);
    auto* box = layer(kRed, 20, 5, inner);
    const Image image = draw();
    // Where the engine itself says the box's points are.
    for (const Vec2& local : {Vec2(1, 1), Vec2(19, 4), Vec2(10, 2.5f)}) {
        // The expected spot comes from the node's own conversion, so the test holds the renderer
        // and the engine to the same transform.
        const Vec2 at = box->convertToWorldSpace(local);
        EXPECT_PIXEL(image, at.x, at.y, kRed);
    }
    for (const Vec2& local : {Vec2(-2, 2.5f), Vec2(22, 2.5f), Vec2(10, 7)}) {
        const Vec2 at = box->convertToWorldSpace(local);
        EXPECT_PIXEL(image, at.x, at.y, kBlack);
    }
}

// ---------------------------------------------------------------- order

TEST_F(RenderTest, LocalZThenArrivalDecidesWhatIsOnTop) {
    // Red covers x 0 to 50 and green 25 to 75, so x 40 lies in the overlap and x 60 shows that
    // green was drawn at all. The second pair repeats this from x 100 with equal z.
    layer(kRed, 50, 50, nullptr, 1)->setPosition(0, 0);
    layer(kGreen, 50, 50, nullptr, 0)->setPosition(25, 0);   // under red though added later
    layer(kBlue, 50, 50, nullptr, 1)->setPosition(100, 0);
    layer(kGreen, 50, 50, nullptr, 1)->setPosition(125, 0);  // same z: the later one on top
    const Image image = draw();
    EXPECT_PIXEL(image, 40, 25, kRed);
    EXPECT_PIXEL(image, 60, 25, kGreen);
    EXPECT_PIXEL(image, 140, 25, kGreen);
    EXPECT_PIXEL(image, 110, 25, kBlue);
}

TEST_F(RenderTest, ChildrenBelowZeroAreDrawnUnderTheirParent) {
    auto* parent = layer(kRed, 40, 40);
    // The child is exactly as big as its parent, so at z -1 it is fully covered. The pair on the
    // right differs in z alone, and there the child covers the parent.
    layer(kGreen, 40, 40, parent, -1);
    auto* right = layer(kRed, 40, 40);
    right->setPosition(100, 0);
    layer(kGreen, 40, 40, right, 0);
    const Image image = draw();
    EXPECT_PIXEL(image, 20, 20, kRed);
    EXPECT_PIXEL(image, 120, 20, kGreen);
}

TEST_F(RenderTest, GlobalZLiftsANodeAboveTheWholeTree) {
    auto* low = layer(kRed, 40, 40, nullptr, 0);
    // Global z is compared before local z, so 1 here beats the green layer's local 5, which would
    // otherwise put green on top.
    low->setGlobalZOrder(1);
    layer(kGreen, 40, 40, nullptr, 5);
    EXPECT_PIXEL(draw(), 20, 20, kRed);
}

// ---------------------------------------------------------------- visibility and opacity

TEST_F(RenderTest, AHiddenParentHidesItsWholeBranch) {
    auto* parent = Node::create();
    scene->addChild(parent);
    layer(kRed, 40, 40, parent);
    auto* shown = layer(kGreen, 40, 40);
    shown->setPosition(100, 0);
    auto* hiddenChild = layer(kRed, 20, 20, shown);
    // The probe at (110, 10) lies inside this child's area, so seeing green there shows that the
    // child is skipped while its parent is still drawn.
    hiddenChild->setVisible(false);
    // The child's own visible flag is left alone; the parent's flag has to be enough to drop the
    // branch.
    parent->setVisible(false);
    const Image image = draw();
    EXPECT_PIXEL(image, 20, 20, kBlack);
    EXPECT_PIXEL(image, 110, 10, kGreen);
}

struct OpacityCase {
    const char* name;
    // A function rather than a node, because GoogleTest builds the parameter values before a
    // fixture's SetUp has run.
    std::function<Node*()> makeParent;  // opacity 128, holding a red child box
    Color4B expected;
};

class Opacity : public RenderTest, public ::testing::WithParamInterface<OpacityCase> {};

TEST_P(Opacity, ChildrenFadeWithTheirParentOnlyWhereItCascades) {
    Node* parent = GetParam().makeParent();
    // The opacity is set before the child is added, so cascading must also reach children that
    // arrive later.
    parent->setOpacity(128);
    scene->addChild(parent);
    auto* child = Panel::create();
    child->setAnchorPoint(Vec2(0, 0));
    child->setContentSize(Size(40, 40));
    child->setBackgroundColor(kRed);
    // Places the child well away from the colour layer case's 10x10 parent at the origin, so the
    // probe sees the child over black alone.
    child->setPosition(100, 100);
    parent->addChild(child);
    EXPECT_PIXEL(draw(), 120, 120, GetParam().expected);
}

// Of these parents the widget alone passes its opacity on: red at 128 over black gives (128, 0,
// 0), while the other two leave the child fully red.
INSTANTIATE_TEST_SUITE_P(
    Parents, Opacity,
    ::testing::Values(OpacityCase{"widget", [] { return static_cast<Node*>(Panel::create()); }, Color4B(128, 0, 0, 255)},
                      OpacityCase{"colour_layer",
                                  [] { return static_cast<Node*>(ColorLayer::create(Color4B(0, 0, 0, 0), 10, 10)); },
                                  kRed},
                      OpacityCase{"plain_node", [] { return Node::create(); }, kRed}),
    [](const ::testing::TestParamInfo<OpacityCase>& info) { return std::string(info.param.name); });

TEST_F(RenderTest, ColourLayersBlendByTheirOpacity) {
    layer(kWhite, 200, 200);
    layer(Color4B(0, 0, 255, 128), 50, 50);
    // Opacity 128 leaves 255 * (1 - 128 / 255) = 127 of the white in red and green; blue is 255 in
    // both layers.
    EXPECT_PIXEL(draw(), 25, 25, Color4B(127, 127, 255, 255));
}

TEST_F(RenderTest, ANodeAtOpacityZeroIsNotDrawnButItsOwnChildrenMayBe) {
    auto* gone = layer(kRed, 40, 40);
    layer(kGreen, 20, 20, gone);
    draw();
    // The count belongs to the latest draw, so it must be read before drawing again. One less
    // afterwards means the parent was skipped and its child was not.
    const size_t before = renderer->drawnLastFrame();
    gone->setOpacity(0);
    const Image image = draw();
    EXPECT_EQ(renderer->drawnLastFrame(), before - 1);
    EXPECT_PIXEL(image, 30, 30, kBlack);
    EXPECT_PIXEL(image, 10, 10, kGreen);  // a colour layer does not pass its opacity on
}

// ---------------------------------------------------------------- text

TEST_F(RenderTest, TextIsDrawnInItsColourInsideItsBox) {
    layer(kWhite, 200, 200);
    auto* text = Text::create("漢字 Ab", "", 30);
    text->setTextColor(Color4B(0, 0, 0, 255));
    text->setPosition(100, 100);
    scene->addChild(text);
    const Image image = draw();
    // Both colour checks use this box, which works because changing colours does not move or
    // resize the text.
    const Rect box = text->getBoundingBox();
    EXPECT_GT(count(image, box, dark), 40);
    // The strips above and below the centred text must stay free of glyphs, which catches text
    // drawn at the wrong height.
    EXPECT_EQ(count(image, Rect(0, 0, 200, 60), dark), 0);
    EXPECT_EQ(count(image, Rect(0, 140, 200, 60), dark), 0);

    // The node's colour tints the text.
    text->setColor(Color3B(255, 0, 0));
    // The text colour becomes white, which would not show on the white layer. The red pixels
    // counted next can therefore come only from the node's colour multiplying it.
    text->setTextColor(Color4B(255, 255, 255, 255));
    const Image red = draw();
    EXPECT_GT(count(red, box, [](const Color4B& c) { return c.r > 200 && c.g < 80 && c.b < 80; }), 40);
}

TEST_F(RenderTest, AreaTextWrapsAtTheAreaWidth) {
    layer(kWhite, 200, 200);
    auto* text = Text::create("一二三四五六七八九十", "", 20);
    text->setTextColor(Color4B(0, 0, 0, 255));
    // The area covers 50 to 150 both ways. Ten glyphs need 200 units, so five go on a line.
    text->setTextAreaSize(Size(100, 100));
    text->setAnchorPoint(Vec2(0, 0));
    text->setPosition(50, 50);
    scene->addChild(text);
    const Image image = draw();
    // Ten glyphs of 20 do not fit in 100: two lines from the top, nothing
    // past the area's right edge or below the second line.
    EXPECT_GT(count(image, Rect(50, 128, 100, 22), dark), 20);
    EXPECT_GT(count(image, Rect(50, 102, 100, 24), dark), 20);
    // Starts one unit beyond the area's right edge at 150, leaving room for soft glyph edges
    // there.
    EXPECT_EQ(count(image, Rect(151, 50, 49, 100), dark), 0);
    EXPECT_EQ(count(image, Rect(50, 50, 100, 45), dark), 0);
}

TEST_F(RenderTest, AButtonShowsItsTitleAndAnEditBoxItsText) {
    auto* button = Button::create("ok_button.png");
    button->setContentSize(Size(120, 40));
    button->setPosition(100, 150);
    button->setTitleText("OK");
    button->setTitleFontSize(24);
    button->setTitleColor(Color3B(0, 0, 0));
    scene->addChild(button);
    auto* edit = EditBox::create(Size(180, 50), nullptr);
    edit->setPosition(100, 50);
    edit->setFontColor(Color3B(255, 255, 255));
    edit->setText("memo");
    scene->addChild(edit);
    const Image image = draw();
    // The button covers x 40 to 160 and y 130 to 170; counting in the middle 40x20 part keeps its
    // borders out of the result.
    EXPECT_GT(count(image, Rect(80, 140, 40, 20), dark), 10);
    // There is no white layer in this test, so the white letters can be found by their brightness.
    // The box is the edit box's whole area, 180x50 around (100, 50).
    EXPECT_GT(count(image, Rect(10, 25, 180, 50), [](const Color4B& c) { return c.r > 200 && c.g > 200; }), 20);
}

}  // namespace
