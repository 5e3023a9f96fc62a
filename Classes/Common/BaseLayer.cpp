/*
 * Turns touches inside a coloured layer's box into virtual calls and gates widget taps on the
 * global isTouch flag. Initialisation registers one swallowing listener whose handlers forward to
 * the onTouch methods, where a subclass can step in. The touch hooks are a separate set: the
 * handlers here do not call them.
 */
#include "Common/BaseLayer.h"

#include "Manager/GameManager.h"
#include "stage/Engine.h"
#include "stage/Widgets.h"

BaseLayer* BaseLayer::create(const stage::Color4B& color) {
    auto* layer = new BaseLayer();
    if (layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    // Not yet autoreleased at this point, so a layer that failed to initialise has to be deleted
    // directly.
    delete layer;
    return nullptr;
}

bool BaseLayer::initWithColor(const stage::Color4B& color) {
    if (!stage::ColorLayer::initWithColor(color)) return false;
    _touchListener = stage::TouchListener::create();
    _touchListener->setSwallowTouches(true);
    // Bound through virtuals so subclasses' overrides receive the events.
    _touchListener->onTouchBegan = [this](stage::Touch* t) { return onTouchBegan(t); };
    _touchListener->onTouchMoved = [this](stage::Touch* t) { onTouchMoved(t); };
    _touchListener->onTouchEnded = [this](stage::Touch* t) { onTouchEnded(t); };
    _touchListener->onTouchCancelled = [this](stage::Touch* t) { onTouchCancelled(t); };
    // Tests the box itself, so it does not follow a subclass that overrides onTouchBegan.
    _touchListener->wouldClaim = [this](const stage::Vec2& p) { return getBoundingBox().containsPoint(p); };
    stage::Engine::get().getEventDispatcher().addTouchListener(_touchListener, this);
    return true;
}

void BaseLayer::setWidgetEvent(stage::Widget* widget, const std::function<void()>& callback) {
    if (!widget) return;
    widget->addTouchEventListener([callback](stage::Ref*, stage::Widget::TouchEventType type) {
        if (type != stage::Widget::TouchEventType::ENDED) return;
        // Read when the finger lifts, not when the callback is set, so a tap that began before an
        // animation is dropped if the flag is up by then.
        if (GameManager::isTouch) return;
        if (callback) callback();
    });
}

void BaseLayer::touch(const stage::Vec2&) {}
void BaseLayer::touchMoved(const stage::Vec2&) {}
void BaseLayer::touchEnded(const stage::Vec2&) {}
void BaseLayer::touchCanceled(const stage::Vec2&) {}

bool BaseLayer::onTouchBegan(stage::Touch* touch) {
    // World point against the parent-space box, unconverted: exact for
    // layers placed at the origin of a full-screen parent.
    return getBoundingBox().containsPoint(touch->getLocation());
}

void BaseLayer::onTouchMoved(stage::Touch*) {}
void BaseLayer::onTouchEnded(stage::Touch*) {}
void BaseLayer::onTouchCancelled(stage::Touch*) {}
