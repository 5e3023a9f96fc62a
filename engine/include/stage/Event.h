// Touch, accelerometer and physics-contact listeners and their dispatcher.
//
// Touch order: listeners are offered a touch in descending global z order of
// their node, and within one global z from the node drawn last to the node
// drawn first; of several listeners on one node, the one added last is
// offered first. `onTouchBegan` returns whether the listener claims the touch;
// only claimers receive its moved, ended and cancelled events; a swallowing
// claimer keeps the touch from every listener after it. A listener is active
// only while its node runs inside the running scene.
#pragma once

#include <functional>
#include <vector>

#include "stage/Base.h"

namespace stage {

class Node;
class Scene;
class PhysicsContact;

class Touch {
public:
    Touch() = default;
    Touch(int id, const Vec2& start) : _id(id), _start(start), _location(start), _previous(start) {}
    int getId() const { return _id; }
    // World (design) coordinates.
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    void moveTo(const Vec2& p) {
        _previous = _location;
        _location = p;
    }

private:
    int _id = 0;
    Vec2 _start, _location, _previous;
};

class TouchListener : public Ref {
public:
    static TouchListener* create();
    bool init() { return true; }
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;
    // Optional probe, without side effects: would a touch beginning at this
    // world point be claimed? Never called by the dispatcher; tools use it
    // to explain where a tap would go.
    std::function<bool(const Vec2&)> wouldClaim;
    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    Node* getNode() const { return _node; }

private:
    friend class EventDispatcher;
    friend class Node;
    bool _swallow = false;
    bool _enabled = true;
    Node* _node = nullptr;
    bool _registered = false;
};

struct Acceleration {
    double x = 0, y = 0, z = 0;  // in g
    double timestamp = 0;
};

class AccelerationListener : public Ref {
public:
    static AccelerationListener* create(const std::function<void(const Acceleration&)>& fn);
    bool init(const std::function<void(const Acceleration&)>& fn) {
        onAcceleration = fn;
        return true;
    }
    std::function<void(const Acceleration&)> onAcceleration;
    Node* getNode() const { return _node; }

private:
    friend class EventDispatcher;
    Node* _node = nullptr;
};

// Called once per pair when two bodies begin to overlap. The result of the
// callback is recorded and otherwise ignored (there is no solver).
class ContactListener : public Ref {
public:
    static ContactListener* create();
    bool init() { return true; }
    std::function<bool(PhysicsContact&)> onContactBegin;
    Node* getNode() const { return _node; }

private:
    friend class EventDispatcher;
    Node* _node = nullptr;
};

class EventDispatcher {
public:
    // Attaches the listener to the node (scene-graph priority). The
    // dispatcher keeps a reference until the node goes or the listener is removed.
    void addTouchListener(TouchListener* listener, Node* node);
    void addAccelerationListener(AccelerationListener* listener, Node* node);
    void addContactListener(ContactListener* listener, Node* node);
    void removeTouchListener(TouchListener* listener);
    void removeAccelerationListener(AccelerationListener* listener);
    void removeContactListener(ContactListener* listener);
    // Drops every listener attached to the node (the node is going away).
    void removeListenersOf(Node* node);
    void clear();

    // Dispatch, used by the engine.
    void dispatchTouchBegan(Touch& touch, Scene* running);
    void dispatchTouchMoved(Touch& touch);
    void dispatchTouchEnded(Touch& touch);
    void dispatchTouchCancelled(Touch& touch);
    void dispatchAcceleration(const Acceleration& a, Scene* running);
    void dispatchContactBegin(PhysicsContact& contact, Scene* scene);
    // Forgets the claimers of the touch in progress without telling them.
    void dropTouch() { _claimers.clear(); }

    // The listeners that would be offered a touch now, in offer order. Kept
    // between calls until something that decides the order changes.
    const std::vector<TouchListener*>& touchOrder(Scene* running) const;
    // Called by the scene graph whenever a node is added, removed, reordered,
    // enters or exits, or a z order or a listener changes.
    static void touchOrderChanged() { ++s_orderGeneration; }
    size_t touchListenerCount() const { return _touch.size(); }
    size_t accelerationListenerCount() const { return _accel.size(); }
    size_t contactListenerCount() const { return _contact.size(); }

private:
    std::vector<TouchListener*> _touch;
    std::vector<AccelerationListener*> _accel;
    std::vector<ContactListener*> _contact;
    std::vector<TouchListener*> _claimers;  // of the touch in progress, in claim order
    static unsigned long s_orderGeneration;
    mutable std::vector<TouchListener*> _order;
    mutable const Scene* _orderScene = nullptr;
    mutable unsigned long _orderGeneration = 0;
    mutable bool _orderValid = false;
};

}  // namespace stage
