// The memo pad: the swipe that slides it in, pen and eraser strokes, undo,
// clear, the typed note, and closing.
#include <string>
#include <vector>

#include "Manager/MemoManager.h"
#include "Scene/MemoLayer.h"
#include "Scene/MenuLayer.h"
#include "scene_fixture.h"
#include "stage/Node.h"

namespace {

// Opens the pad with a real swipe, then draws, types and presses its tools through the driver and
// inspects the nodes left on the sheet. The tests rely on one numbering: a new stroke's nodes are
// tagged with the stroke count from before it, so the first stroke is 0 and strokes(pad, n) picks
// out a single one. The count also includes touches that drew nothing. The pad stays a child of
// the scene after closing, so its drawings are found again by the next swipe.
class MemoTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // Has to follow the base SetUp, because openGame sets the lookup root to the top view. The
        // pad hangs on the scene itself, outside that view.
        driver.lookupRoot = nullptr;
    }
    // The swipe from the right edge, then the slide.
    MemoLayer* swipeOpen() {
        // Starts beyond 600 and goes 130 to the left, well past what a swipe needs. The result is
        // null when no pad opened; the wait outlasts the slide, during which input is held.
        driver.drag(630, 568, 500, 568, 0.1);
        auto* pad = dynamic_cast<MemoLayer*>(scene->getChildByName("MemoLayer"));
        driver.wait(0.35);
        return pad;
    }
    // Drawn nodes of the sheet by stroke tag; the edit box is not one.
    std::vector<stage::DrawNode*> strokes(MemoLayer* pad, int tag = -100) const {
        // The default tag of -100 asks for all drawn nodes; real stroke tags start at 0 and cannot
        // collide with it.
        std::vector<stage::DrawNode*> out;
        for (auto* child : pad->getDrawingArea()->getChildren())
            if (auto* draw = dynamic_cast<stage::DrawNode*>(child))
                if (tag == -100 || draw->getTag() == tag) out.push_back(draw);
        return out;
    }
    // The leading slash starts the path at the root, and the tools sit together under "obj".
    std::string tool(const char* name) const { return std::string("/MemoLayer/obj/") + name; }
};

}  // namespace

TEST_F(MemoTest, TheSwipeSlidesThePadInWithInputHeldThenLaterSwipesKeepIt) {
    const int paper = soundsNamed(SoundManager::fileName::PAPER);
    // Drags by hand instead of calling swipeOpen, whose wait would hide the state during the slide
    // that is checked next.
    driver.drag(630, 568, 500, 568, 0.1);
    auto* pad = dynamic_cast<MemoLayer*>(scene->getChildByName("MemoLayer"));
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->getLocalZOrder(), 200);
    EXPECT_TRUE(pad->isVisible());
    // The hold is up while the pad moves and gone again once it has arrived.
    EXPECT_TRUE(GameManager::isTouch);
    EXPECT_EQ(soundsNamed(SoundManager::fileName::PAPER), paper + 1);
    driver.wait(0.35);
    EXPECT_EQ(pad->getPosition(), stage::Vec2(0, 0));
    EXPECT_FALSE(GameManager::isTouch);

    // A second swipe on an open pad must not restart the slide: no further paper sound, and the
    // position stays at zero.
    driver.drag(630, 568, 500, 568, 0.1);
    EXPECT_EQ(soundsNamed(SoundManager::fileName::PAPER), paper + 1) << "already open: nothing";
    EXPECT_EQ(pad->getPosition(), stage::Vec2(0, 0));
}

TEST_F(MemoTest, ATapLeavesADotAndADragJoinedSegmentsFromItsFirstMovePoint) {
    struct Case {
        const char* tool;
        float radius;
        stage::Color4F color;
    };
    const Case cases[] = {{"black", 3, stage::Color4F(0, 0, 0, 1)}, {"white", 15, stage::Color4F(1, 1, 1, 1)}};
    auto* pad = swipeOpen();
    ASSERT_NE(pad, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        // The count is also the next stroke's tag. The black round uses tags 0 and 1 for its dot
        // and line, so the white one starts at 2.
        const int stroke = pad->strokeCount();
        ASSERT_EQ(driver.tapPath(tool(c.tool)), "");
        // The marker image moves onto the button of the chosen tool.
        EXPECT_EQ(node("MemoLayer/obj/image")->getPosition(), node(std::string("MemoLayer/obj/") + c.tool)->getPosition());
        // Tool buttons take their own taps: no stroke of the sheet.
        EXPECT_EQ(pad->strokeCount(), stroke);

        driver.tap(300, 600);
        auto dot = strokes(pad, stroke);
        ASSERT_EQ(dot.size(), 1u);
        ASSERT_EQ(dot[0]->getDots().size(), 1u);
        EXPECT_EQ(dot[0]->getDots()[0].at, stage::Vec2(300, 600));
        EXPECT_FLOAT_EQ(dot[0]->getDots()[0].radius, c.radius);
        EXPECT_FLOAT_EQ(dot[0]->getDots()[0].color.r, c.color.r);
        EXPECT_EQ(dot[0]->getOpacity(), 255);
        EXPECT_EQ(dot[0]->getLocalZOrder(), 20);

        // The press at 100 and the move to 110 draw nothing; 110 to 120 and 120 to 130 then become
        // one node each. That makes two nodes for a single stroke, and the line starts at 110
        // rather than at the press.
        driver.press(100, 400);
        driver.move(110, 400);
        driver.move(120, 400);
        driver.move(130, 400);
        driver.lift(130, 400);
        auto line = strokes(pad, stroke + 1);
        ASSERT_EQ(line.size(), 2u) << "the first move only records its point";
        EXPECT_EQ(line[0]->getSegments().at(0).from, stage::Vec2(110, 400));
        EXPECT_EQ(line[1]->getSegments().at(0).to, stage::Vec2(130, 400));
        EXPECT_FLOAT_EQ(line[1]->getSegments().at(0).radius, c.radius);
        // Line segments are slightly see-through at 216, while a dot is fully opaque.
        EXPECT_EQ(line[0]->getOpacity(), 216);
        EXPECT_TRUE(line[0]->getDots().empty());
        EXPECT_EQ(pad->strokeCount(), stroke + 2);
    }
}

TEST_F(MemoTest, UndoTakesExactlyTheLastStrokeAndStopsAtAnEmptySheet) {
    auto* pad = swipeOpen();
    // Undo on an empty sheet must leave the count at 0; a negative count would give the next
    // stroke a wrong tag.
    ASSERT_EQ(driver.tapPath(tool("back")), "");
    EXPECT_EQ(pad->strokeCount(), 0) << "nothing to undo";
    // The edit box shares the sheet with the strokes, so removing nodes from the sheet must spare
    // it.
    EXPECT_NE(pad->getDrawingArea()->getChildByTag(MemoLayer::EDIT_BOX_TAG), nullptr);

    driver.tap(300, 600);
    driver.drag(100, 400, 200, 400, 0.1);
    driver.tap(400, 700);
    ASSERT_EQ(pad->strokeCount(), 3);
    // The drag has to consist of several nodes, or the test could not tell removing a stroke from
    // removing a single node.
    const size_t second = strokes(pad, 1).size();
    ASSERT_GT(second, 1u);
    std::vector<size_t> left;
    // Four undos for three strokes. The last dot goes first and leaves 1 + second nodes, the whole
    // drag goes next and leaves 1, then the sheet is empty and the fourth changes nothing.
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(driver.tapPath(tool("back")), "");
        left.push_back(strokes(pad).size());
    }
    EXPECT_EQ(left, (std::vector<size_t>{1 + second, 1, 0, 0}));
    EXPECT_EQ(pad->strokeCount(), 0);
    EXPECT_NE(pad->getDrawingArea()->getChildByTag(MemoLayer::EDIT_BOX_TAG), nullptr) << "the edit box stays";
}

TEST_F(MemoTest, AStrokeCutOffByTheBackgroundEndsThereAndTheNextStandsAlone) {
    auto* pad = swipeOpen();
    ASSERT_NE(pad, nullptr);
    // No lift follows: going to the background is what ends this stroke, after two segments.
    driver.press(100, 400);
    driver.move(110, 400);
    driver.move(120, 400);
    driver.move(130, 400);
    driver.background();
    driver.foreground();
    driver.wait(0.1);
    const auto cut = strokes(pad, 0);
    ASSERT_EQ(cut.size(), 2u);
    // If the cut stroke were not counted, the next would reuse tag 0 and one undo would take both.
    EXPECT_EQ(pad->strokeCount(), 1) << "the cut stroke is recorded";

    // The new stroke has to forget the old last point at (130, 400). Its single segment runs from
    // 310 to 320, as for any fresh stroke.
    driver.press(300, 600);
    driver.move(310, 600);
    driver.move(320, 600);
    driver.lift(320, 600);
    const auto next = strokes(pad, 1);
    ASSERT_EQ(next.size(), 1u) << "no segment from the old stroke's last point";
    ASSERT_EQ(next[0]->getSegments().size(), 1u);
    EXPECT_EQ(next[0]->getSegments()[0].from, stage::Vec2(310, 600));
    EXPECT_EQ(next[0]->getSegments()[0].to, stage::Vec2(320, 600));
    EXPECT_EQ(strokes(pad, 0).size(), 2u) << "the new stroke shares no tag with the cut one";
    ASSERT_EQ(pad->strokeCount(), 2);

    ASSERT_EQ(driver.tapPath(tool("back")), "");
    EXPECT_TRUE(strokes(pad, 1).empty());
    EXPECT_EQ(strokes(pad, 0).size(), 2u) << "one undo takes only the new stroke";
    EXPECT_EQ(pad->strokeCount(), 1);
}

TEST_F(MemoTest, TouchesWhileTypingAndJustAfterDrawNothingYetCountAsStrokes) {
    auto* pad = swipeOpen();
    ASSERT_EQ(driver.tapPath(tool("label")), "");
    EXPECT_TRUE(pad->getEditBox()->isEditing());
    EXPECT_TRUE(pad->getEditBox()->isVisible());
    EXPECT_TRUE(node("MemoLayer/close")->isVisible());
    // While the keyboard is up the touch leaves no node, but the count rises to 1.
    driver.tap(300, 600);
    EXPECT_TRUE(strokes(pad).empty());
    EXPECT_EQ(pad->strokeCount(), 1);

    pad->getEditBox()->typeText("milk");
    EXPECT_EQ(pad->getMemoText()->getString(), "milk");
    EXPECT_TRUE(pad->getMemoText()->isVisible());
    EXPECT_FALSE(pad->getEditBox()->isVisible());
    EXPECT_FALSE(node("MemoLayer/close")->isVisible());
    // Counts as the second stroke, again without a drawing, because it falls within the short
    // pause after typing.
    driver.tap(300, 600);
    EXPECT_TRUE(strokes(pad).empty()) << "within 0.1 s of the keyboard closing";
    // Just longer than the 0.1 s pause, so the next tap draws and becomes stroke three.
    driver.wait(0.12);
    driver.tap(300, 600);
    EXPECT_EQ(strokes(pad).size(), 1u);

    // Three counted strokes take three undos, although the sheet shows just one dot: the first
    // removes it and the other two step back over the touches that drew nothing.
    ASSERT_EQ(driver.tapPath(tool("back")), "");
    ASSERT_EQ(driver.tapPath(tool("back")), "");
    EXPECT_TRUE(strokes(pad).empty());
    ASSERT_EQ(driver.tapPath(tool("back")), "");
    EXPECT_EQ(pad->strokeCount(), 0);
}

TEST_F(MemoTest, ANoteTallerThanTheSheetIsScaledToFit) {
    struct Case {
        int lines;
        float scale;
    };
    // 30-point lines of 36 points: 26 lines fit in 936, 40 lines are 1440.
    const Case cases[] = {{1, 1.0f}, {26, 1.0f}, {40, 936.0f / 1440.0f}};
    auto* pad = swipeOpen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        std::string note = "a";
        // Starts at 1 because the first line is already there, so the note has exactly `lines`
        // lines.
        for (int i = 1; i < c.lines; ++i) note += "\na";
        pad->getEditBox()->typeText(note);
        EXPECT_FLOAT_EQ(pad->getMemoText()->getScale(), c.scale);
    }
}

TEST_F(MemoTest, ClearEmptiesNoteAndSheetAndHoldsItsButtonForASecond) {
    auto* pad = swipeOpen();
    pad->getEditBox()->typeText("note");
    // Waits out the pause after typing; otherwise the tap below would draw nothing and there would
    // be less to clear.
    driver.wait(0.2);
    driver.tap(300, 600);
    driver.drag(100, 400, 200, 400, 0.1);
    const int trash = soundsNamed(SoundManager::fileName::TRASH);
    ASSERT_EQ(driver.tapPath(tool("trash")), "");
    EXPECT_TRUE(strokes(pad).empty());
    EXPECT_EQ(pad->strokeCount(), 0);
    EXPECT_EQ(pad->getMemoText()->getString(), "");
    // The edit box keeps its own text, so it has to be emptied along with the shown note, or the
    // old words would be there at the next edit.
    EXPECT_EQ(pad->getEditBox()->getText(), "");
    EXPECT_EQ(soundsNamed(SoundManager::fileName::TRASH), trash + 1);
    auto* button = dynamic_cast<stage::Widget*>(node("MemoLayer/obj/trash"));
    // The button is off right after the tap and back after 1.05 s, which keeps a quick second tap
    // from clearing again.
    EXPECT_FALSE(button->isTouchEnabled());
    driver.wait(1.05);
    EXPECT_TRUE(button->isTouchEnabled());
}

TEST_F(MemoTest, CloseSlidesOutAndHidesTheDrawingsStayForTheNextOpening) {
    auto* pad = swipeOpen();
    driver.tap(300, 600);
    ASSERT_EQ(driver.tapPath(tool("close")), "");
    driver.wait(0.35);
    EXPECT_FALSE(pad->isVisible());
    // The pad is parked one screen width to the right, where the next slide in begins.
    EXPECT_EQ(pad->getPositionX(), 640);
    const int before = pad->strokeCount();
    driver.tap(300, 600);
    EXPECT_EQ(pad->strokeCount(), before) << "a hidden pad takes no touch";
    // The same object comes back rather than a new pad, which is why the dot drawn before closing
    // is still on the sheet.
    EXPECT_EQ(swipeOpen(), pad);
    EXPECT_TRUE(pad->isVisible());
    EXPECT_EQ(strokes(pad).size(), 1u);
}

TEST_F(MemoTest, ClosingWhileTheMenuIsOpenBringsBackNoAdvertPanel) {
    auto* pad = swipeOpen();
    ASSERT_NE(pad, nullptr);
    // A choice made now would pick the menu's own panel.
    GameManager::getInstance()->setMenuLayerFlg(true);
    // Counts both panel calls, since either one would mean that closing the pad had brought an
    // advert back over the menu.
    auto shows = [this] {
        int n = 0;
        for (const auto& call : driver.hostCalls())
            if (call.method == "showPanelView1" || call.method == "showPanelView2") ++n;
        return n;
    };
    // Compared as a difference, because panels may have been shown before the pad was closed.
    const int before = shows();
    ASSERT_EQ(driver.tapPath(tool("close")), "");
    driver.wait(0.35);
    EXPECT_FALSE(pad->isVisible());
    EXPECT_EQ(shows(), before);
    // The flag lives in the shared GameManager, and the fixture's static reset does not cover it.
    GameManager::getInstance()->setMenuLayerFlg(false);
}
