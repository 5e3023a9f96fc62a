/*
 * Finds overlapping circles among the bodies registered with a world and reports pairs that begin
 * to touch. Each step compares the bodies pair by pair and stores the touching pairs in a sorted
 * list, against which the next step decides what is new. A body's _world pointer records its
 * membership, and the world holds no reference to its bodies, so each destructor unlinks the other
 * side.
 */
#include "stage/Physics.h"

#include <algorithm>
#include <functional>

#include "stage/Engine.h"
#include "stage/Event.h"
#include "stage/Node.h"
#include "stage/RefPtr.h"

namespace stage {

namespace {

using Pair = std::pair<PhysicsBody*, PhysicsBody*>;

// Gives a pair one key whichever body comes first. std::less orders unrelated pointers reliably,
// which a plain < does not promise.
Pair orderedPair(PhysicsBody* a, PhysicsBody* b) {
    return std::less<PhysicsBody*>()(a, b) ? Pair(a, b) : Pair(b, a);
}

constexpr float kPi = 3.14159265358979f;

}  // namespace

// ---------------------------------------------------------------- PhysicsBody

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset) {
    auto* body = new PhysicsBody();
    // A negative radius is stored as 0.
    body->_radius = std::max(0.f, radius);
    body->_material = material;
    body->_offset = offset;
    body->autorelease();
    return body;
}

PhysicsBody::~PhysicsBody() {
    if (_world) _world->removeBody(this);
}

// A negative _mass means none was set, and mass is then density times area: density 1 and radius
// 10 give about 314.
float PhysicsBody::getMass() const {
    if (_mass >= 0.f) return _mass;
    return _material.density * kPi * _radius * _radius;
}

Vec2 PhysicsBody::getWorldCenter() const {
    if (!_node) return _offset;
    return _node->convertToWorldSpaceAR(Vec2()) + _offset;
}

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld* PhysicsWorld::create(Scene* scene) {
    auto* world = new PhysicsWorld();
    world->_scene = scene;
    world->autorelease();
    return world;
}

PhysicsWorld::~PhysicsWorld() {
    // Bodies may outlive the world; without this their destructors would call removeBody on a dead
    // object.
    for (auto* body : _bodies) body->_world = nullptr;
}

void PhysicsWorld::addBody(PhysicsBody* body) {
    if (!body || body->_world == this) return;
    // A body is in one world at most, so the old one drops it and its contacts first.
    if (body->_world) body->_world->removeBody(body);
    body->_world = this;
    _bodies.push_back(body);
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    if (!body || body->_world != this) return;
    _bodies.erase(std::remove(_bodies.begin(), _bodies.end(), body), _bodies.end());
    // A new body may later be made at the same address; it must not inherit this one's contacts.
    _touching.erase(std::remove_if(_touching.begin(), _touching.end(),
                                   [body](const Pair& p) { return p.first == body || p.second == body; }),
                    _touching.end());
    body->_world = nullptr;
}

bool PhysicsWorld::hasBody(const PhysicsBody* body) const { return body && body->_world == this; }

void PhysicsWorld::step(float) {
    // Callbacks may remove bodies and nodes: work on a held snapshot and ask
    // each time whether a body is still registered.
    const std::vector<PhysicsBody*> bodies = _bodies;
    const auto held = holdEach(bodies);

    std::vector<char> live(bodies.size(), 0);
    std::vector<Vec2> centres(bodies.size());
    for (size_t i = 0; i < bodies.size(); ++i) {
        Node* node = bodies[i]->_node;
        // Bodies whose node is not running or belongs to another scene sit out this step. Centres
        // are taken before any callback, so all pairs are judged by the same positions.
        live[i] = node && node->isRunning() && node->getScene() == _scene;
        if (live[i]) centres[i] = bodies[i]->getWorldCenter();
    }

    std::vector<Pair> touching;
    for (size_t i = 0; i < bodies.size(); ++i) {
        for (size_t j = i + 1; j < bodies.size(); ++j) {
            PhysicsBody* a = bodies[i];
            PhysicsBody* b = bodies[j];
            if (!live[i] || !live[j] || a->_world != this || b->_world != this) continue;
            // Circles that just meet do not touch: radii 10 and 15 at distance 25 are skipped, at
            // 24 they count.
            if (centres[i].distance(centres[j]) >= a->_radius + b->_radius) continue;
            const Pair key = orderedPair(a, b);
            // Recorded before the masks are tested, so a mask changed while two bodies already
            // overlap does not start a contact.
            touching.push_back(key);
            if (std::binary_search(_touching.begin(), _touching.end(), key)) continue;
            // Masks as they are now: an earlier callback of this step may have changed them.
            // Both sides must ask: a body with no category is found by nobody.
            if ((a->_category & b->_contactTest) == 0 || (b->_category & a->_contactTest) == 0) continue;
            PhysicsContact contact(a, b);
            Engine::get().getEventDispatcher().dispatchContactBegin(contact, _scene);
        }
    }

    // removeBody cleans _touching but cannot see this local list, so pairs broken up by callbacks
    // are dropped here.
    touching.erase(std::remove_if(touching.begin(), touching.end(),
                                  [this](const Pair& p) { return p.first->_world != this || p.second->_world != this; }),
                   touching.end());
    // The next step's binary_search depends on this order.
    std::sort(touching.begin(), touching.end());
    _touching = std::move(touching);
}

}  // namespace stage
