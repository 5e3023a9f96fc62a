/*
 * Forwards touch locations to a scene that is set after creation. One registered listener reads
 * the scene pointer at each touch, so setScene can change the receiver without a new registration.
 */
#include "Common/Interface.h"

#include "Common/KestScene.h"
#include "stage/Engine.h"

Interface* Interface::create() { return stage::makeObject<Interface>(); }

Interface::~Interface() {
    // The hooks capture this, so the listener has to leave the dispatcher before the object goes.
    // It is still null when init stopped at the base class.
    if (_listener) stage::Engine::get().getEventDispatcher().removeTouchListener(_listener);
}

bool Interface::init() {
    if (!stage::Layer::init()) return false;
    scene = nullptr;
    _listener.reset(stage::TouchListener::create());
    _listener->setSwallowTouches(false);
    _listener->onTouchBegan = [this](stage::Touch* t) {
        if (!scene) return false;
        scene->touch(t->getLocation());
        return true;
    };
    _listener->onTouchMoved = [this](stage::Touch* t) {
        if (scene) scene->touchMoved(t->getLocation());
    };
    _listener->onTouchEnded = [this](stage::Touch* t) {
        if (scene) scene->touchEnded(t->getLocation());
    };
    // Gives the answer onTouchBegan would give, without forwarding the location.
    _listener->wouldClaim = [this](const stage::Vec2&) { return scene != nullptr; };
    // A cancelled touch reaches no hook.
    _listener->onTouchCancelled = [](stage::Touch*) {};
    stage::Engine::get().getEventDispatcher().addTouchListener(_listener, this);
    return true;
}
