// Root layer of the game scene: the header with the inventory bar and the
// bonus counter, the footer with BACK, LEFT and RIGHT, and the room container
// with the hub. Owns the stack of room views (the hub first, the top view
// last), hands every touch to the top view and opens the memo pad on a
// leftward swipe from the right edge.
#pragma once

#include <functional>

#include "Common/KestScene.h"
#include "ObjectLayer/ObjectLayer.h"
#include "stage/Base.h"

namespace stage {
class Button;
class Widget;
}  // namespace stage

class BonusListLayer;
class ItemListLayer;

class GameScene : public Kest::Scene {
public:
    static GameScene* create();
    ~GameScene() override;
    bool init() override;

    // Pushes the view as the new top view and sets the buttons for it.
    void addObjectLayer(ObjectLayer* view);
    // Closes the top view; the view below redraws at once and becomes the
    // top when the close animation ends. Nothing with the hub alone, nor
    // while the top view is already closing.
    void removeObjectLayer();
    // LEFT and RIGHT only for the hub, BACK for anything else (null too).
    // Misspelled, but callers know it by this name; keep it.
    void setBtnVisble(ObjectLayer* view);
    // Makes BACK touchable (true) or the blocker widget (false).
    void setTouchBlockEnabled(bool enabled);
    // A copy of the view stack; the last is the top view.
    stage::RefList<ObjectLayer> getObjectLayers() const { return objectLayers; }
    ItemListLayer* getItemListLayer() const { return itemListLayer; }
    BonusListLayer* getBonusListLayer() const { return bonusListLayer; }
    // A new hub room.
    ObjectLayer* getFirstRoom();
    // The scene's own buttons: a tap's end, while no view is animating.
    void setWidgetEvent(stage::Widget* button, const std::function<void()>& callback);

    void touch(const stage::Vec2& location) override;
    void touchMoved(const stage::Vec2& location) override;
    void touchEnded(const stage::Vec2& location) override;

private:
    void wireButtons();
    void openFirstPlay();

    // Where the touch in progress began; (0, 0) when none is.
    stage::Vec2 touchStart;
    stage::Node* header = nullptr;
    stage::Node* footer = nullptr;
    stage::Node* roomContainer = nullptr;
    stage::Button* backButton = nullptr;
    stage::Button* leftButton = nullptr;
    stage::Button* rightButton = nullptr;
    stage::Widget* blocker = nullptr;
    ItemListLayer* itemListLayer = nullptr;
    BonusListLayer* bonusListLayer = nullptr;
    stage::RefList<ObjectLayer> objectLayers;
    // The view whose close is running, so a second request cannot close the
    // view below it too.
    ObjectLayer* closingLayer = nullptr;
};
