/*
 * Turns touches into pen or eraser strokes on a drawing area and lets the player type a note over
 * it. Each move adds a small draw node tagged with the current stroke number; the lift raises the
 * number, and undo and clear find a stroke's nodes again by that tag. The note is typed in an edit
 * box and then copied to a text label, with a flag that stops drawing meanwhile. init() must find
 * the drawing area before it creates the edit box, and hide the pad before it calls show().
 */
#include "Scene/MemoLayer.h"

#include "Manager/AdManager.h"
#include "Manager/GameManager.h"
#include "Manager/SoundManager.h"
#include "stage/Action.h"
#include "stage/Layout.h"
#include "stage/Log.h"

namespace {

// The pad's layout and children are its own, named only here.
const std::string LAYOUT = "MemoLayer.csb";
// Some names occur twice in the layout, and the parent decides which node is meant. "close",
// "back" and "label" under the tools are buttons; directly under the layout they are the editing
// cover, the drawing area and the note's label.
const std::string TOOLS = "obj";
const std::string CLOSE = "close";
const std::string PEN = "black";
const std::string ERASER = "white";
const std::string TRASH = "trash";
const std::string BACK = "back";
const std::string LABEL = "label";
const std::string MARKER = "image";
const std::string EDIT_BACKGROUND = "white.jpg";

constexpr float SLIDE_SECONDS = 0.3f;
constexpr float EASE_RATE = 2.0f;
constexpr float OFF_SCREEN_X = 640.f;
constexpr float TOOLS_Y = -100.f;
constexpr float PAPER_VOLUME = 0.7f;
constexpr float PEN_RADIUS = 3.f;
constexpr float ERASER_RADIUS = 15.f;
const stage::Color4F PEN_COLOR(0, 0, 0, 1);
// The eraser paints wide white strokes and deletes nothing, so undoing an erasure brings the
// drawing under it back.
const stage::Color4F ERASER_COLOR(1, 1, 1, 1);
constexpr int STROKE_Z = 20;
constexpr uint8_t SEGMENT_OPACITY = 216;
// A runaway guard: no stroke has that many nodes.
constexpr int MAX_REMOVALS = 10000;

const stage::Size EDIT_BOX_SIZE(640, 250);
const stage::Vec2 EDIT_BOX_AT(0, 1126);
constexpr int MAX_NOTE_LENGTH = 1000;
constexpr float NOTE_FONT_SIZE = 30.f;
constexpr float NOTE_Y = 1116.f;
const stage::Size NOTE_AREA(630, 2272);
constexpr float NOTE_MAX_HEIGHT = 936.f;
constexpr int COVER_Z = 110;
constexpr float COVER_FADE = 0.2f;
// Lets the lifting touch that closed the keyboard draw nothing.
constexpr float EDITING_TAIL = 0.1f;
constexpr float CLEAR_LOCK_SECONDS = 1.0f;

}  // namespace

MemoLayer* MemoLayer::create() { return stage::makeObject<MemoLayer>(); }

bool MemoLayer::init() {
    if (!BaseLayer::initWithColor(stage::Color4B(0, 0, 0, 0))) return false;
    layout = stage::LayoutLoader::load(LAYOUT);
    if (!layout) layout = stage::Node::create();

    // Looks among the direct children only; a missing parent, a missing child or one that is no
    // widget gives null.
    auto find = [](stage::Node* parent, const std::string& name) -> stage::Widget* {
        return parent ? dynamic_cast<stage::Widget*>(parent->getChildByName(name)) : nullptr;
    };
    tools = find(layout, TOOLS);
    closeButton = find(tools, CLOSE);
    penButton = find(tools, PEN);
    eraserButton = find(tools, ERASER);
    clearButton = find(tools, TRASH);
    undoButton = find(tools, BACK);
    textButton = find(tools, LABEL);
    toolMarker = dynamic_cast<stage::Text*>(find(tools, MARKER));
    drawingArea = find(layout, BACK);
    memoText = dynamic_cast<stage::Text*>(find(layout, LABEL));
    editingCover = find(layout, CLOSE);
    // Strokes and the edit box are added to this node without a null check, so a plain panel is
    // supplied if the layout has none.
    if (!drawingArea) {
        stage::log("MemoLayer: \"%s\" がありません", BACK.c_str());
        drawingArea = stage::Panel::create();
        layout->addChild(drawingArea);
    }

    if (tools) tools->setPositionY(TOOLS_Y);
    if (memoText) memoText->setTextAreaSize(NOTE_AREA);

    setName("MemoLayer");
    createEditBox();

    setWidgetEvent(closeButton, [this] { close(); });
    setWidgetEvent(penButton, [this] { chooseTool(PEN_COLOR, PEN_RADIUS, penButton); });
    setWidgetEvent(eraserButton, [this] { chooseTool(ERASER_COLOR, ERASER_RADIUS, eraserButton); });
    setWidgetEvent(undoButton, [this] { remove(); });
    setWidgetEvent(clearButton, [this] { removeAll(); });
    setWidgetEvent(textButton, [this] { editBox->openKeyboard(); });

    setPositionX(OFF_SCREEN_X);
    // show() returns early on a visible layer, so the pad must be hidden first or the call below
    // would not slide it in.
    setVisible(false);
    addChild(layout);
    show();
    return true;
}

void MemoLayer::createEditBox() {
    editBox = stage::EditBox::create(EDIT_BOX_SIZE, stage::NineSliceSprite::create(EDIT_BACKGROUND));
    editBox->setAnchorPoint(stage::Vec2(0, 1));
    editBox->setMaxLength(MAX_NOTE_LENGTH);
    editBox->setPosition(EDIT_BOX_AT);
    editBox->setFontSize(NOTE_FONT_SIZE);
    editBox->setFontColor(stage::Color3B(0, 0, 0));
    editBox->setPlaceholderFontColor(stage::Color3B(0, 0, 0));
    editBox->setDelegate(this);
    editBox->setTag(EDIT_BOX_TAG);
    editBox->setVisible(false);
    drawingArea->addChild(editBox);

    if (memoText) memoText->setPositionY(NOTE_Y);
    if (editingCover) {
        editingCover->setGlobalZOrder(COVER_Z);
        editingCover->setLocalZOrder(COVER_Z);
    }
}

void MemoLayer::chooseTool(const stage::Color4F& color, float radius, stage::Widget* button) {
    penColor = color;
    penRadius = radius;
    // Marker and buttons are both children of the tools node, so the position can be copied
    // without conversion.
    if (toolMarker && button) toolMarker->setPosition(button->getPosition());
}

void MemoLayer::show() {
    // Counted before the visibility check, so requests that open nothing count too.
    ++_shows;
    if (isVisible()) return;
    GameManager::getInstance()->createTouchBlockLayer(SLIDE_SECONDS);
    AdManager::getInstance()->hideNativeMovie();
    // Stays up for the 0.3 s of the slide; the last step of the sequence below lowers it.
    GameManager::isTouch = true;

    layout->setOpacity(0);
    layout->runAction(stage::EaseInOut::create(stage::FadeIn::create(SLIDE_SECONDS), EASE_RATE));
    setVisible(true);
    runAction(stage::Sequence::create(
        stage::EaseInOut::create(stage::MoveTo::create(SLIDE_SECONDS, stage::Vec2(0, 0)), EASE_RATE),
        stage::Call::create([] { GameManager::isTouch = false; })));
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::PAPER, PAPER_VOLUME);
}

void MemoLayer::close() {
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::PAPER, PAPER_VOLUME);
    GameManager::getInstance()->createTouchBlockLayer(SLIDE_SECONDS);
    layout->runAction(stage::EaseInOut::create(stage::FadeOut::create(SLIDE_SECONDS), EASE_RATE));
    runAction(stage::Sequence::create(
        stage::EaseInOut::create(stage::MoveTo::create(SLIDE_SECONDS, stage::Vec2(OFF_SCREEN_X, 0)), EASE_RATE),
        stage::Call::create([this] {
            // The pad counts as visible until the slide out ends; a show() asked for before that
            // is counted but opens nothing.
            setVisible(false);
            // The menu keeps its own panel.
            if (!GameManager::getInstance()->isMenuLayer()) AdManager::getInstance()->showPanelView();
        })));
}

stage::DrawNode* MemoLayer::strokeNode() {
    auto* node = stage::DrawNode::create();
    // The counter changes only when a touch ends, so all nodes of one stroke share a tag: the
    // third stroke on a fresh pad has tag 2.
    node->setTag(strokeCounter);
    drawingArea->addChild(node, STROKE_Z);
    return node;
}

bool MemoLayer::onTouchBegan(stage::Touch* touch) {
    touchStart = touch->getLocation();
    return isVisible();
}

void MemoLayer::onTouchMoved(stage::Touch* touch) {
    const stage::Vec2 at = drawingArea->convertToNodeSpace(touch->getLocation());
    // (0, 0) stands for no previous point. The first move of a stroke therefore only records where
    // it is, and 40 moves away from the start give at most 39 segments.
    if (lastPoint != stage::Vec2(0, 0) && touch->getLocation() != touchStart && !editing) {
        auto* node = strokeNode();
        node->setOpacity(SEGMENT_OPACITY);
        node->drawSegment(lastPoint, at, penRadius, penColor);
        ++segmentCounter;
    }
    // Recorded even when nothing was drawn, so that the next segment starts at the finger and not
    // at an older point.
    lastPoint = at;
}

void MemoLayer::onTouchEnded(stage::Touch* touch) {
    // A tap leaves no segment and would be invisible, so it gets a dot.
    if (segmentCounter == 0 && !editing)
        strokeNode()->drawDot(drawingArea->convertToNodeSpace(touch->getLocation()), penRadius, penColor);
    ++strokeCounter;
    stage::log("count %d", segmentCounter);
    stage::log("draw count %d", strokeCounter);
    segmentCounter = 0;
    // Without this reset the next stroke would be joined to the end of this one by a line.
    lastPoint = stage::Vec2(0, 0);
}

void MemoLayer::onTouchCancelled(stage::Touch* touch) { onTouchEnded(touch); }

void MemoLayer::removeStroke(int tag) {
    // Removing by tag takes one child per call, while a stroke has a node for each segment, hence
    // the loop until none is left.
    for (int i = 0; i < MAX_REMOVALS && drawingArea->getChildByTag(tag); ++i) drawingArea->removeChildByTag(tag);
}

void MemoLayer::remove() {
    stage::log("%d", strokeCounter);
    // The counter names the next stroke, so the last finished one is one below. After three
    // strokes tag 2 goes and the counter returns to 2, which the next stroke uses again. On an
    // empty pad the tag is -1, which no stroke has, and the counter stays 0.
    removeStroke(strokeCounter - 1);
    if (strokeCounter > 0) --strokeCounter;
}

void MemoLayer::removeAll() {
    if (memoText) memoText->setString("");
    editBox->setText("");
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::TRASH, 1.0f);
    if (clearButton) {
        auto* button = clearButton;
        // Locks the button for a second, so repeated taps do not clear and play the sound again.
        button->setTouchEnabled(false);
        button->runAction(stage::Sequence::create(stage::Delay::create(CLEAR_LOCK_SECONDS),
                                                  stage::Call::create([button] { button->setTouchEnabled(true); })));
    }
    stage::log("%d", strokeCounter);
    // Stroke tags run from 0 to one below the counter; the edit box has a negative tag, so it
    // survives the clearing.
    for (int tag = 0; tag < strokeCounter; ++tag) removeStroke(tag);
    strokeCounter = 0;
}

void MemoLayer::editBoxEditingDidBegin(stage::EditBox*) {
    if (editingCover) {
        editingCover->setVisible(true);
        editingCover->setOpacity(0);
        editingCover->runAction(stage::FadeIn::create(COVER_FADE));
    }
    editBox->setVisible(true);
    if (memoText) memoText->setVisible(false);
    // Both drawing paths, segment and dot, test this flag, so touches made while typing leave no
    // marks.
    editing = true;
}

void MemoLayer::editBoxEditingDidEnd(stage::EditBox*) {
    const std::string& note = editBox->getText();
    const float height = stage::Text::measure(note, NOTE_FONT_SIZE).height;
    editBox->setVisible(false);
    if (memoText) {
        memoText->setVisible(true);
        memoText->setString(note);
        // Shrinks a long note to the height available and never enlarges a short one: a measured
        // height of 1872 gives 936 / 1872 = 0.5, one of 500 keeps 1.
        memoText->setScale(height > NOTE_MAX_HEIGHT ? NOTE_MAX_HEIGHT / height : 1.0f);
    }
    if (editingCover) editingCover->setVisible(false);
    runAction(stage::Sequence::create(stage::Delay::create(EDITING_TAIL), stage::Call::create([this] {
        editing = false;
    })));
}
