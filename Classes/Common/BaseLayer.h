// A solid-colour layer that claims, and swallows, every touch that begins
// inside its bounding box, and the common rule for widget taps: a tap counts
// when the finger is lifted inside the widget and no view is animating
// (GameManager::isTouch). Base of overlays, room views, mini-games and the
// input blockers.
#pragma once

#include <functional>

#include "stage/Event.h"
#include "stage/Node.h"

namespace stage {
class Widget;
}

class BaseLayer : public stage::ColorLayer {
public:
    static BaseLayer* create(const stage::Color4B& color);
    bool initWithColor(const stage::Color4B& color) override;

    // Replaces the widget's touch callback with one that calls `callback`
    // on a tap's end while GameManager::isTouch is clear.
    static void setWidgetEvent(stage::Widget* widget, const std::function<void()>& callback);

    // Hooks for subclasses, in world coordinates. The game scene calls the
    // first three on its top room view.
    virtual void touch(const stage::Vec2& location);
    virtual void touchMoved(const stage::Vec2& location);
    virtual void touchEnded(const stage::Vec2& location);
    virtual void touchCanceled(const stage::Vec2& location);

    // The layer's own listener handlers. Began claims a touch inside the
    // bounding box; the others do nothing unless overridden.
    virtual bool onTouchBegan(stage::Touch* touch);
    virtual void onTouchMoved(stage::Touch* touch);
    virtual void onTouchEnded(stage::Touch* touch);
    virtual void onTouchCancelled(stage::Touch* touch);

protected:
    stage::TouchListener* _touchListener = nullptr;
};
