// Minimal physics: circle bodies that follow their nodes and report when two
// begin to overlap. There is no solver; the game needs overlap events only.
#pragma once

#include <cstdint>
#include <vector>

#include "stage/Base.h"

namespace stage {

class Node;
class Scene;
class PhysicsWorld;

struct PhysicsMaterial {
    float density = 0.1f;
    float restitution = 0.5f;
    float friction = 0.5f;
    PhysicsMaterial() = default;
    PhysicsMaterial(float d, float r, float f) : density(d), restitution(r), friction(f) {}
};

class PhysicsBody : public Ref {
public:
    static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = PhysicsMaterial(),
                                     const Vec2& offset = Vec2());
    // Leaves its world, if it is still in one.
    ~PhysicsBody() override;
    float getRadius() const { return _radius; }
    const Vec2& getOffset() const { return _offset; }
    const PhysicsMaterial& getMaterial() const { return _material; }
    // Area times density unless set.
    float getMass() const;
    void setMass(float mass) { _mass = mass; }
    void setDynamic(bool dynamic) { _dynamic = dynamic; }
    bool isDynamic() const { return _dynamic; }
    void setGravityEnable(bool enable) { _gravity = enable; }
    bool isGravityEnabled() const { return _gravity; }

    void setCategoryBitmask(uint32_t mask) { _category = mask; }
    uint32_t getCategoryBitmask() const { return _category; }
    void setCollisionBitmask(uint32_t mask) { _collision = mask; }
    uint32_t getCollisionBitmask() const { return _collision; }
    void setContactTestBitmask(uint32_t mask) { _contactTest = mask; }
    uint32_t getContactTestBitmask() const { return _contactTest; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

    Node* getNode() const { return _node; }
    // The world the body is registered with, or null.
    PhysicsWorld* getWorld() const { return _world; }
    // Centre in world space: the world position of the node's anchor point,
    // plus the offset (in world units, not turned or scaled with the node).
    Vec2 getWorldCenter() const;

private:
    friend class Node;
    friend class PhysicsWorld;
    float _radius = 0;
    Vec2 _offset;
    PhysicsMaterial _material;
    float _mass = -1;
    bool _dynamic = true;
    bool _gravity = true;
    uint32_t _category = 0xFFFFFFFF;
    uint32_t _collision = 0xFFFFFFFF;
    uint32_t _contactTest = 0;
    int _tag = 0;
    Node* _node = nullptr;
    PhysicsWorld* _world = nullptr;
};

class PhysicsContact {
public:
    PhysicsContact(PhysicsBody* a, PhysicsBody* b) : _a(a), _b(b) {}
    PhysicsBody* getBodyA() const { return _a; }
    PhysicsBody* getBodyB() const { return _b; }

private:
    PhysicsBody* _a;
    PhysicsBody* _b;
};

class PhysicsWorld : public Ref {
public:
    static PhysicsWorld* create(Scene* scene);
    // Bodies still registered are let go, not destroyed.
    ~PhysicsWorld() override;
    void setGravity(const Vec2& gravity) { _gravity = gravity; }
    const Vec2& getGravity() const { return _gravity; }
    void setSpeed(float speed) { _speed = speed; }
    float getSpeed() const { return _speed; }
    Scene* getScene() const { return _scene; }

    // Called by the engine once per frame after updates: finds pairs of
    // running bodies of this scene that overlap now and did not last frame,
    // and whose masks ask for a test on both sides ((catA & testB) and
    // (catB & testA) both non-zero, so a body of category 0 meets nothing); calls
    // the scene's contact listeners once per such pair. Masks may change
    // inside a callback. Overlap is centre distance < rA + rB; a pair that
    // overlapped last frame counts as touching whatever its masks were, so
    // masks switched on mid-touch report nothing until the pair parts.
    void step(float dt);

    // Bodies register themselves when their node gets one. The world holds
    // no reference: a body leaves its world when it is destroyed. Adding a
    // body that is in another world moves it here; adding twice is once.
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    bool hasBody(const PhysicsBody* body) const;
    size_t bodyCount() const { return _bodies.size(); }

private:
    Scene* _scene = nullptr;
    Vec2 _gravity{0, -98.f};
    float _speed = 1.f;
    std::vector<PhysicsBody*> _bodies;  // in registration order
    // Pairs that overlapped at the last step, each stored lower address first, sorted.
    std::vector<std::pair<PhysicsBody*, PhysicsBody*>> _touching;
};

}  // namespace stage
