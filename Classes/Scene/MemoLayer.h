// The player's scratch pad: a sheet that slides in from the right edge over
// the game scene, with a pen and an eraser, undo of the last stroke, clear,
// and a typed note. It stays in the scene, hidden off-screen, until the scene
// ends; nothing of it is saved.
#pragma once

#include "Common/BaseLayer.h"
#include "stage/Base.h"
#include "stage/Widgets.h"

class MemoLayer : public BaseLayer, public stage::EditBoxDelegate {
public:
    // The edit box's tag in the drawing area, a value no stroke uses.
    static constexpr int EDIT_BOX_TAG = -2;

    static MemoLayer* create();
    bool init() override;

    // Slides in; nothing while already visible.
    void show();
    void close();
    // Undo of the last stroke.
    void remove();
    // Drawings and note gone.
    void removeAll();
    void createEditBox();

    bool onTouchBegan(stage::Touch* touch) override;
    void onTouchMoved(stage::Touch* touch) override;
    void onTouchEnded(stage::Touch* touch) override;
    // Ends the stroke as a lift does (the app went to the background
    // mid-stroke), so the next touch starts a stroke of its own.
    void onTouchCancelled(stage::Touch* touch) override;

    void editBoxEditingDidBegin(stage::EditBox* box) override;
    void editBoxEditingDidEnd(stage::EditBox* box) override;

    // Times show() was asked for (the pad shows itself when made).
    int showCount() const { return _shows; }
    // Strokes recorded so far: the tag the next stroke's nodes get.
    int strokeCount() const { return strokeCounter; }
    stage::Widget* getDrawingArea() const { return drawingArea; }
    stage::EditBox* getEditBox() const { return editBox; }
    stage::Text* getMemoText() const { return memoText; }

private:
    // A new stroke node in the drawing area, tagged with the current stroke.
    stage::DrawNode* strokeNode();
    void chooseTool(const stage::Color4F& color, float radius, stage::Widget* button);
    // Removes the drawing area's nodes of one stroke.
    void removeStroke(int tag);

    stage::Node* layout = nullptr;
    stage::Widget* tools = nullptr;
    stage::Widget* closeButton = nullptr;
    stage::Widget* penButton = nullptr;
    stage::Widget* eraserButton = nullptr;
    stage::Widget* clearButton = nullptr;
    stage::Widget* undoButton = nullptr;
    stage::Widget* drawingArea = nullptr;
    stage::Widget* textButton = nullptr;
    stage::Text* memoText = nullptr;
    stage::Widget* editingCover = nullptr;
    stage::Text* toolMarker = nullptr;
    stage::EditBox* editBox = nullptr;
    stage::Color4F penColor{0, 0, 0, 1};
    float penRadius = 3.f;
    bool editing = false;
    stage::Vec2 touchStart;
    stage::Vec2 lastPoint;
    int segmentCounter = 0;
    int strokeCounter = 0;
    int _shows = 0;
};
