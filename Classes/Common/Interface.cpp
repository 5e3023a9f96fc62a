#include "Common/Interface.h"

#include "Common/KestScene.h"
#include "stage/Engine.h"

Interface* Interface::create() { return stage::makeObject<Interface>(); }

Interface::~Interface() {
    if (_listener) stage::Engine::get().getEventDispatcher().removeTouchListener(_listener);
}

bool Interface::init() {
    if (!stage::Layer::init()) return false;
    _scene = nullptr;
    _listener = stage::TouchListener::create();
    _listener->setSwallowTouches(false);
    _listener->onTouchBegan = [this](stage::Touch* t) {
        if (!_scene) return false;
        _scene->touch(t->getLocation());
        return true;
    };
    _listener->onTouchMoved = [this](stage::Touch* t) {
        if (_scene) _scene->touchMoved(t->getLocation());
    };
    _listener->onTouchEnded = [this](stage::Touch* t) {
        if (_scene) _scene->touchEnded(t->getLocation());
    };
    _listener->wouldClaim = [this](const stage::Vec2&) { return _scene != nullptr; };
    // A cancelled touch reaches no hook.
    _listener->onTouchCancelled = [](stage::Touch*) {};
    stage::Engine::get().getEventDispatcher().addTouchListener(_listener, this);
    return true;
}
