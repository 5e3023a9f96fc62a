/*
 * Registers touch, acceleration and contact listeners, each tied to a node, and delivers events to
 * them. A touch is offered by global z and then from the last drawn node back; listeners whose
 * onTouchBegan returns true become claimers, and only these hear the rest of the touch. The order
 * is cached until the scene or a shared generation number changes. A registered listener carries
 * one reference taken here. Callbacks may add or remove listeners, so each dispatch loops over a
 * held copy and checks a listener again before calling it.
 */
#include "stage/Event.h"

#include <algorithm>

#include "stage/Log.h"
#include "stage/Node.h"
#include "stage/RefPtr.h"

namespace stage {

namespace {

template <class L>
bool contains(const std::vector<L*>& list, const L* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <class L>
bool eraseOne(std::vector<L*>& list, const L* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

TouchListener* TouchListener::create() { return makeObject<TouchListener>(); }

void TouchListener::setEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The cached order leaves out disabled listeners, so it has to be rebuilt.
    EventDispatcher::touchOrderChanged();
}

// Shared by all dispatchers; touchOrder rebuilds when the value it stored differs from this one.
unsigned long EventDispatcher::s_orderGeneration = 0;

AccelerationListener* AccelerationListener::create(const std::function<void(const Acceleration&)>& fn) {
    return makeObject<AccelerationListener>(fn);
}

ContactListener* ContactListener::create() { return makeObject<ContactListener>(); }

// ---------------------------------------------------------------- registration

void EventDispatcher::addTouchListener(TouchListener* listener, Node* node) {
    if (!listener || !node) {
        log("addTouchListener: listener or node is null");
        return;
    }
    if (listener->_registered && listener->_node == node) return;
    // Taken before the removal below, which releases the old registration's reference and could
    // otherwise delete the listener.
    listener->retain();
    if (listener->_registered) removeTouchListener(listener);  // moves to the new node
    listener->_node = node;
    listener->_registered = true;
    _touch.push_back(listener);
    // The node's own list lets touchOrder and removeListenersOf find its listeners without
    // searching _touch. It holds plain pointers, so both lists must change together.
    node->_listeners.push_back(listener);
    touchOrderChanged();
}

void EventDispatcher::removeTouchListener(TouchListener* listener) {
    if (!listener || !listener->_registered) return;
    eraseOne(_touch, listener);
    if (listener->_node) eraseOne(listener->_node->_listeners, listener);
    // A listener removed in the middle of a touch loses its claim and hears no more of it.
    eraseOne(_claimers, listener);
    listener->_registered = false;
    listener->_node = nullptr;
    touchOrderChanged();
    // Comes last, as it may delete the listener.
    listener->release();
}

void EventDispatcher::addAccelerationListener(AccelerationListener* listener, Node* node) {
    if (!listener || !node) {
        log("addAccelerationListener: listener or node is null");
        return;
    }
    // A listener already registered only changes its node; a second retain would never be matched
    // by a release.
    if (contains(_accel, listener)) {
        listener->_node = node;
        return;
    }
    listener->retain();
    listener->_node = node;
    _accel.push_back(listener);
}

void EventDispatcher::addContactListener(ContactListener* listener, Node* node) {
    if (!listener || !node) {
        log("addContactListener: listener or node is null");
        return;
    }
    if (contains(_contact, listener)) {
        listener->_node = node;
        return;
    }
    listener->retain();
    listener->_node = node;
    _contact.push_back(listener);
}

void EventDispatcher::removeAccelerationListener(AccelerationListener* listener) {
    // eraseOne doubles as the test for being registered, so removing twice does not release twice.
    if (!listener || !eraseOne(_accel, listener)) return;
    listener->_node = nullptr;
    listener->release();
}

void EventDispatcher::removeContactListener(ContactListener* listener) {
    if (!listener || !eraseOne(_contact, listener)) return;
    listener->_node = nullptr;
    listener->release();
}

void EventDispatcher::removeListenersOf(Node* node) {
    if (!node) return;
    if (!node->_listeners.empty()) {
        // A copy, because removeTouchListener erases from the node's list during the loop.
        std::vector<TouchListener*> own = node->_listeners;
        for (TouchListener* l : own) removeTouchListener(l);
    }
    // Matches are collected first, since removing one while walking _accel would invalidate the
    // loop.
    std::vector<AccelerationListener*> accel;
    for (AccelerationListener* l : _accel)
        if (l->_node == node) accel.push_back(l);
    for (AccelerationListener* l : accel) removeAccelerationListener(l);
    std::vector<ContactListener*> contact;
    for (ContactListener* l : _contact)
        if (l->_node == node) contact.push_back(l);
    for (ContactListener* l : contact) removeContactListener(l);
}

void EventDispatcher::clear() {
    while (!_touch.empty()) removeTouchListener(_touch.back());
    while (!_accel.empty()) removeAccelerationListener(_accel.back());
    while (!_contact.empty()) removeContactListener(_contact.back());
    _claimers.clear();
    touchOrderChanged();
}

// ---------------------------------------------------------------- touches

const std::vector<TouchListener*>& EventDispatcher::touchOrder(Scene* running) const {
    // A change to the tree, z order or listeners has to go through touchOrderChanged, or the old
    // order is served here.
    if (_orderValid && _orderScene == running && _orderGeneration == s_orderGeneration) return _order;
    struct Offer {
        TouchListener* listener;
        float globalZ;
        unsigned drawn;  // position in the draw order
        unsigned added;  // position among the node's own listeners, latest first
    };
    struct Walk {
        std::vector<Offer> offers;
        unsigned drawn = 0;
        void visit(Node* node) {
            const std::vector<Node*>& children = node->getChildren();
            // Both loops share i and rely on the children being sorted by local z: the first stops
            // at the first child at zero or above, the second draws the rest after the parent.
            size_t i = 0;
            // Children below zero are drawn before their parent.
            for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(children[i]);
            unsigned order = drawn++;
            // A node that is not running offers no listeners, but it still takes a draw number and
            // its children are visited.
            if (node->isRunning()) {
                unsigned added = 0;
                const std::vector<TouchListener*>& own = node->_listeners;
                for (auto it = own.rbegin(); it != own.rend(); ++it)
                    if ((*it)->isEnabled()) offers.push_back({*it, node->getGlobalZOrder(), order, added++});
            }
            for (; i < children.size(); ++i) visit(children[i]);
        }
    };
    _order.clear();
    _orderScene = running;
    _orderGeneration = s_orderGeneration;
    _orderValid = true;
    // The empty order was marked valid above, so it is cached as well.
    if (!running || _touch.empty()) return _order;
    Walk walk;
    walk.visit(running);
    // Highest global z first; within one, the node drawn last first.
    std::sort(walk.offers.begin(), walk.offers.end(), [](const Offer& l, const Offer& r) {
        // Global z outweighs drawing: z 1 drawn first comes before z 0 drawn sixth. At equal z the
        // sixth comes before the fourth.
        if (l.globalZ != r.globalZ) return l.globalZ > r.globalZ;
        if (l.drawn != r.drawn) return l.drawn > r.drawn;
        // On one node the listener added last has 0 and goes first.
        return l.added < r.added;
    });
    _order.reserve(walk.offers.size());
    for (const Offer& o : walk.offers) _order.push_back(o.listener);
    return _order;
}

void EventDispatcher::dispatchTouchBegan(Touch& touch, Scene* running) {
    _claimers.clear();
    if (!running) return;
    // Kept alive while their callbacks run; a callback may remove any of them.
    const auto offered = holdEach(touchOrder(running));
    for (TouchListener* l : offered) {
        // An earlier callback may have removed, disabled or detached it.
        if (!l->_registered || !l->_enabled || !l->_node || !l->_node->isRunning()) continue;
        if (!l->onTouchBegan) continue;
        // Called through a copy, so the callback may replace or clear its own handler while it
        // runs.
        auto began = l->onTouchBegan;
        if (!began(&touch)) continue;
        // The callback may have removed its listener, which then must not become a claimer.
        if (l->_registered && !contains(_claimers, l)) _claimers.push_back(l);
        // Reached only after a claim: a swallowing listener that declines lets the touch go on to
        // the next.
        if (l->_swallow) break;
    }
}

namespace {

template <class Member>
void deliver(std::vector<TouchListener*>& claimers, Touch& touch, Member member) {
    // The held copy fixes who may be called, while claimers is asked again each time because
    // dropTouch or a removal can shrink it.
    const auto held = holdEach(claimers);
    for (TouchListener* l : held) {
        // Only claimers still registered and not dropped meanwhile.
        if (!contains(claimers, l)) continue;
        auto fn = l->*member;
        if (fn) fn(&touch);
    }
}

}  // namespace

void EventDispatcher::dispatchTouchMoved(Touch& touch) { deliver(_claimers, touch, &TouchListener::onTouchMoved); }

void EventDispatcher::dispatchTouchEnded(Touch& touch) {
    deliver(_claimers, touch, &TouchListener::onTouchEnded);
    // Cleared after delivery, since deliver skips a listener that is no longer in the list.
    _claimers.clear();
}

void EventDispatcher::dispatchTouchCancelled(Touch& touch) {
    deliver(_claimers, touch, &TouchListener::onTouchCancelled);
    _claimers.clear();
}

// ---------------------------------------------------------------- others

void EventDispatcher::dispatchAcceleration(const Acceleration& a, Scene* running) {
    if (!running || _accel.empty()) return;
    const auto held = holdEach(_accel);
    for (AccelerationListener* l : held) {
        if (!contains(_accel, l) || !l->onAcceleration) continue;
        Node* node = l->_node;
        // During a fade, nodes of the outgoing scene get no readings, as only the running scene is
        // passed in.
        if (!node || !node->isRunning() || node->getScene() != running) continue;
        auto fn = l->onAcceleration;
        fn(a);
    }
}

void EventDispatcher::dispatchContactBegin(PhysicsContact& contact, Scene* scene) {
    if (!scene || _contact.empty()) return;
    const auto held = holdEach(_contact);
    for (ContactListener* l : held) {
        if (!contains(_contact, l) || !l->onContactBegin) continue;
        Node* node = l->_node;
        // Matching the scene keeps contacts of one physics world from listeners in the other scene
        // during a fade. Unlike for acceleration, the node need not be running.
        if (!node || node->getScene() != scene) continue;
        auto fn = l->onContactBegin;
        fn(contact);  // the answer is not used: there is no solver
    }
}

}  // namespace stage
