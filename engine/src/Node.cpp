/*
 * Implements the tree of nodes that makes up a scene, with its transforms, life cycle and the
 * simple node kinds built on it. A parent holds one reference to each child and keeps its children
 * sorted by local z, then by arrival. Entering and leaving a running tree passes down from parent
 * to child and also registers or unregisters physics bodies. Actions, timed callbacks and touch
 * listeners live in the Engine, and nodes only forward to it. Callbacks may change the tree, so
 * loops that call them walk a held copy of the child list.
 */
#include "stage/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>

#include "stage/Action.h"
#include "stage/Engine.h"
#include "stage/Event.h"
#include "stage/Files.h"
#include "stage/Log.h"
#include "stage/Physics.h"
#include "stage/RefPtr.h"

namespace stage {

namespace {

// Order of arrival is global so that ties sort the same wherever a node goes.
unsigned s_arrivalCounter = 0;

constexpr double kPi = 3.14159265358979323846;

}  // namespace

// ---------------------------------------------------------------- Node

Node* Node::create() { return makeObject<Node>(); }

Node::Node() = default;

// The child list is emptied before any onExit runs, so callbacks find no children here. A child
// held elsewhere outlives this node, which is why its parent pointer is cleared before the
// release.
Node::~Node() {
    Engine::get().forgetNode(this);
    std::vector<Node*> children;
    children.swap(_children);
    if (!children.empty()) EventDispatcher::touchOrderChanged();
    for (Node* child : children) {
        if (child->_running) child->onExit();
        child->_parent = nullptr;
        child->release();
    }
    if (_physicsBody) {
        // Must come before the body is released, since the world keeps a plain pointer to it.
        unregisterBody();
        _physicsBody->_node = nullptr;
        _physicsBody->release();
        _physicsBody = nullptr;
    }
}

bool Node::init() { return true; }

void Node::setPosition(const Vec2& p) { _position = p; }
void Node::setAnchorPoint(const Vec2& anchor) { _anchor = anchor; }
void Node::setContentSize(const Size& size) { _contentSize = size; }

void Node::setScale(float s) {
    _scaleX = s;
    _scaleY = s;
}
void Node::setScaleX(float s) { _scaleX = s; }
void Node::setScaleY(float s) { _scaleY = s; }
void Node::setRotation(float degrees) { _rotation = degrees; }

// The box is in the parent's space. All four corners are needed because rotation or a negative
// scale can make any of them the extreme: a 100 by 50 node turned by 90 degrees gives a box 50
// wide and 100 high.
Rect Node::getBoundingBox() const {
    Affine t = nodeToParentTransform();
    const float w = _contentSize.width, h = _contentSize.height;
    Vec2 corners[4] = {t.apply({0, 0}), t.apply({w, 0}), t.apply({0, h}), t.apply({w, h})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void Node::setOpacity(uint8_t opacity) { _opacity = opacity; }

// Multiplies up the chain until a parent does not cascade. An opacity of 128 under a parent
// displayed at 128 gives 128 * 128 / 255 = 64, rounded down.
uint8_t Node::getDisplayedOpacity() const {
    if (_parent && _parent->_cascadeOpacity)
        return uint8_t(unsigned(_opacity) * unsigned(_parent->getDisplayedOpacity()) / 255u);
    return _opacity;
}

bool Node::isVisibleOnScreen() const {
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_visible) return false;
    return true;
}

// The arrival number stays as it was, so among siblings of the new z the node is placed by when it
// was added, not by when its z changed.
void Node::setLocalZOrder(int z) {
    if (_localZ == z) return;
    _localZ = z;
    if (_parent) _parent->sortChildren();
}

void Node::setGlobalZOrder(float z) {
    if (_globalZ == z) return;
    _globalZ = z;
    EventDispatcher::touchOrderChanged();
}

void Node::sortChildren() {
    EventDispatcher::touchOrderChanged();
    std::stable_sort(_children.begin(), _children.end(), [](const Node* l, const Node* r) {
        if (l->_localZ != r->_localZ) return l->_localZ < r->_localZ;
        return l->_arrival < r->_arrival;
    });
}

// Expects a child that is already retained and has no parent; it does neither step itself. The
// upper_bound search relies on _children being sorted by z, which sortChildren restores after a z
// change.
void Node::insertChild(Node* child, int localZ) {
    child->_localZ = localZ;
    child->_arrival = ++s_arrivalCounter;
    child->_parent = this;
    // The newcomer has the latest arrival: it goes after every sibling of its z.
    auto at = std::upper_bound(_children.begin(), _children.end(), localZ,
                               [](int z, const Node* n) { return z < n->_localZ; });
    _children.insert(at, child);
    EventDispatcher::touchOrderChanged();
}

void Node::addChild(Node* child) {
    if (!child) {
        log("addChild: child is null");
        return;
    }
    addChild(child, child->_localZ);
}

void Node::addChild(Node* child, int localZ) {
    if (!child) {
        log("addChild: child is null");
        return;
    }
    // Walking up from this node also catches child == this. A cycle would make the loops that
    // follow _parent run forever.
    for (const Node* n = this; n; n = n->_parent) {
        if (n == child) {
            log("addChild: a node cannot become its own descendant");
            return;
        }
    }
    if (child->_parent == this) {
        log("addChild: node is already a child of this parent");
        return;
    }
    child->retain();  // the parent's reference
    // Comes after the retain, because the old parent's release could otherwise destroy the child.
    // Passing false keeps its actions and scheduled callbacks through the move.
    if (child->_parent) child->_parent->removeChild(child, false);
    insertChild(child, localZ);
    // A child moved from a running parent was taken out of the running state by removeChild, so it
    // enters again here.
    if (_running && !child->_running) child->onEnter();
}

void Node::addChild(Node* child, int localZ, int tag) {
    if (!child) {
        log("addChild: child is null");
        return;
    }
    // Set before the child is added, so its onEnter can already rely on the tag.
    child->setTag(tag);
    addChild(child, localZ);
}

void Node::addChild(Node* child, int localZ, const std::string& name) {
    if (!child) {
        log("addChild: child is null");
        return;
    }
    // As with the tag, the name is in place by the time onEnter runs.
    child->setName(name);
    addChild(child, localZ);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this) return;
    // Held across the callbacks: onExit may remove the child by itself. A
    // node nobody else holds goes when this lets go.
    const RefPtr<Node> held(child);
    // Runs while _parent is still set, so the callback can still reach the scene and its
    // ancestors.
    if (child->_running) child->onExit();
    if (cleanup) child->cleanup();
    // Searched only now because the callbacks may have reordered the list or removed the child. If
    // it is gone, the parent's reference was given up there and must not be released twice.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) {
        _children.erase(it);
        EventDispatcher::touchOrderChanged();
        child->_parent = nullptr;
        child->release();
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    // Not getChildByName: removing what is not there is no layout's fault.
    for (Node* child : _children)
        if (child->_name == name) return removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    // The copy stays valid while _children shrinks. A child that a callback has already taken away
    // fails the parent test in removeChild and is skipped.
    const auto hold = holdEach(_children);
    for (Node* child : hold) removeChild(child, true);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    // This node may be destroyed by the call if nobody else holds it, so nothing may touch it
    // afterwards.
    if (_parent) _parent->removeChild(this, cleanup);
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children)
        if (child->_name == name) return child;
    if (_layout) {
        // Each combination of layout, parent and child name is reported once, so a lookup repeated
        // every frame does not flood the log. Nodes without a layout name miss silently.
        static std::set<std::string> said;
        const std::string parent = _name.empty() ? std::string("its root") : "\"" + _name + "\"";
        if (said.insert(*_layout + '\n' + parent + '\n' + name).second)
            log("layout %s: no child \"%s\" in %s", _layout->c_str(), name.c_str(), parent.c_str());
    }
    return nullptr;
}

void Node::setLayoutName(const std::string& layout) {
    static std::set<std::string> names;
    // Elements of a std::set do not move when others are inserted, so the pointer stays valid and
    // nodes of one layout share a single string.
    _layout = &*names.insert(layout).first;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

// Gives null when the topmost node is not a Scene, as in a subtree that has not been added yet.
Scene* Node::getScene() const {
    const Node* root = this;
    while (root->_parent) root = root->_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

Affine Node::nodeToParentTransform() const {
    double cosR = 1.0, sinR = 0.0;
    if (_rotation != 0.f) {
        // Quarter turns exactly, so boxes of rotated nodes do not drift.
        double turns = std::fmod(double(_rotation), 360.0);
        // fmod keeps the sign of its input: -90 becomes 270 here and so also gets the exact case
        // below.
        if (turns < 0) turns += 360.0;
        if (turns == 90.0) {
            cosR = 0.0, sinR = 1.0;
        } else if (turns == 180.0) {
            cosR = -1.0, sinR = 0.0;
        } else if (turns == 270.0) {
            cosR = 0.0, sinR = -1.0;
        } else if (turns != 0.0) {
            double rad = turns * kPi / 180.0;
            cosR = std::cos(rad);
            sinR = std::sin(rad);
        }
    }
    // Clockwise positive in a y-up space.
    Affine t;
    // With a turn of 90 and scale 1 this gives a = 0, b = -1, c = 1, d = 0, so the point (1, 0)
    // goes to (0, -1): right turns to down, which is clockwise.
    t.a = float(cosR * _scaleX);
    t.b = float(-sinR * _scaleX);
    t.c = float(sinR * _scaleY);
    t.d = float(cosR * _scaleY);
    const float ax = _anchor.x * _contentSize.width, ay = _anchor.y * _contentSize.height;
    // Shifts the node so that its anchor lands on _position. A 100 by 50 node with anchor (0.5,
    // 0.5) at (200, 100), unrotated and unscaled, has its lower left corner at (150, 75).
    t.tx = _position.x - (t.a * ax + t.c * ay);
    t.ty = _position.y - (t.b * ax + t.d * ay);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Goes from the nearest ancestor outwards; the order matters because rotations and scales do
    // not commute.
    for (const Node* p = _parent; p; p = p->_parent) t = t.then(p->nodeToParentTransform());
    return t;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return nodeToWorldTransform().inverse().apply(worldPoint);
}

// The point is measured from the anchor instead of the lower left corner, so (0, 0) gives the
// anchor's own place in the world.
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    Vec2 anchor(_anchor.x * _contentSize.width, _anchor.y * _contentSize.height);
    return convertToWorldSpace(nodePoint + anchor);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    Vec2 anchor(_anchor.x * _contentSize.width, _anchor.y * _contentSize.height);
    return convertToNodeSpace(worldPoint) - anchor;
}

// _running is set first, so a nested call returns at once and registerBody accepts the node.
// Children enter after their parent.
void Node::onEnter() {
    if (_running) return;
    _running = true;
    EventDispatcher::touchOrderChanged();
    registerBody();
    if (_children.empty()) return;
    const auto hold = holdEach(_children);
    for (Node* child : hold)
        if (child->_parent == this && !child->_running) child->onEnter();
}

// Clearing _running first stops a nested call and keeps registerBody from putting the body back
// while the children leave.
void Node::onExit() {
    if (!_running) return;
    _running = false;
    EventDispatcher::touchOrderChanged();
    unregisterBody();
    if (_children.empty()) return;
    const auto hold = holdEach(_children);
    for (Node* child : hold)
        if (child->_parent == this && child->_running) child->onExit();
}

// Covers the whole subtree whether it is running or not. Leaving the scene alone does not do this:
// onExit keeps actions and callbacks.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (_children.empty()) return;
    const auto hold = holdEach(_children);
    for (Node* child : hold) child->cleanup();
}

Action* Node::runAction(Action* action) {
    if (!action) {
        log("runAction: action is null");
        return nullptr;
    }
    Engine::get().addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    // The flag spares nodes that never had actions a call into the engine.
    if (_hadActions) Engine::get().removeActionsOf(this);
}

void Node::stopAction(Action* action) {
    // The target test keeps one node from stopping an action that belongs to another.
    if (action && action->getTarget() == this) Engine::get().removeAction(action);
}

void Node::stopActionByTag(int tag) { Engine::get().removeActionsOfByTag(this, tag, false); }
void Node::stopAllActionsByTag(int tag) { Engine::get().removeActionsOfByTag(this, tag, true); }
Action* Node::getActionByTag(int tag) const { return Engine::get().findActionByTag(this, tag); }
size_t Node::getNumberOfRunningActions() const { return _hadActions ? Engine::get().countActionsOf(this) : 0; }

// The empty key stands for the node's own update(). That is why schedule() refuses an empty key
// and unschedule() ignores it.
void Node::scheduleUpdate() { Engine::get().addUpdate(this, std::string(), nullptr); }
void Node::unscheduleUpdate() { Engine::get().removeUpdate(this, std::string()); }
bool Node::isUpdateScheduled() const { return _hadUpdates && Engine::get().hasUpdate(this, std::string()); }
void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    if (key.empty()) {
        log("schedule: a named callback needs a key");
        return;
    }
    if (!callback) {
        log("schedule: callback for \"%s\" is empty", key.c_str());
        return;
    }
    Engine::get().addUpdate(this, key, callback);
}

void Node::unschedule(const std::string& key) {
    if (!key.empty()) Engine::get().removeUpdate(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return _hadUpdates && !key.empty() && Engine::get().hasUpdate(this, key);
}

void Node::unscheduleAllCallbacks() {
    if (_hadUpdates) Engine::get().removeUpdatesOf(this);
}

// Does nothing until there is a body, the node runs and its scene has a physics world. Both
// onEnter and setPhysicsBody call it, so body and scene may arrive in either order. A set
// _bodyWorld means the body is already registered.
void Node::registerBody() {
    if (!_physicsBody || _bodyWorld || !_running) return;
    Scene* scene = getScene();
    if (!scene || !scene->getPhysicsWorld()) return;
    _bodyWorld = scene->getPhysicsWorld();
    _bodyWorld->addBody(_physicsBody);
}

// Uses the remembered world rather than getScene(), so it does not depend on what the tree above
// looks like by now.
void Node::unregisterBody() {
    if (_bodyWorld && _physicsBody) _bodyWorld->removeBody(_physicsBody);
    _bodyWorld = nullptr;
}

void Node::setPhysicsBody(PhysicsBody* body) {
    if (body == _physicsBody) return;
    if (body) {
        // Retained before the other node lets go, since that release could be the last one.
        body->retain();
        // A body follows one node only.
        if (body->_node && body->_node != this) body->_node->setPhysicsBody(nullptr);
    }
    if (_physicsBody) {
        unregisterBody();
        _physicsBody->_node = nullptr;
        _physicsBody->release();
    }
    _physicsBody = body;
    if (body) {
        // Set before registering, because the world's step skips a body that has no node.
        body->_node = this;
        registerBody();
    }
}

void Node::attachListener(TouchListener* listener) {
    Engine::get().getEventDispatcher().addTouchListener(listener, this);
}

void Node::detachListener(TouchListener* listener) {
    // A listener attached to another node is left alone.
    if (listener && listener->getNode() == this) Engine::get().getEventDispatcher().removeTouchListener(listener);
}

// ---------------------------------------------------------------- Layer

Layer* Layer::create() { return makeObject<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(Engine::get().getVisibleSize());
    return true;
}

ColorLayer* ColorLayer::create() { return makeObject<ColorLayer>(); }
ColorLayer* ColorLayer::create(const Color4B& color) { return makeObject<ColorLayer>(color); }
ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    return makeObject<ColorLayer>(color, width, height);
}

bool ColorLayer::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool ColorLayer::initWithColor(const Color4B& color) {
    Size size = Engine::get().getVisibleSize();
    return initWithColor(color, size.width, size.height);
}

// Layer::init sets the visible size, so the requested size has to be set after it. The colour's
// alpha becomes the node's opacity.
bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void ColorLayer::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

// ---------------------------------------------------------------- Sprite

Sprite* Sprite::create() { return makeObject<Sprite>(); }
Sprite* Sprite::create(const std::string& file) { return makeObject<Sprite>(file); }

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    if (!Sprite::init()) return false;
    setTexture(file);
    return true;
}

void Sprite::setTexture(const std::string& file) {
    _file = file;
    Size size;
    // If the picture is missing or its size cannot be read, the content size stays as it was,
    // though the name is recorded.
    if (lookUpPicture(file, size)) setContentSize(size);
}

NineSliceSprite* NineSliceSprite::create(const std::string& file) { return makeObject<NineSliceSprite>(file); }

// ---------------------------------------------------------------- DrawNode

DrawNode* DrawNode::create() { return makeObject<DrawNode>(); }

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    _segments.push_back({from, to, radius, color});
}

void DrawNode::drawDot(const Vec2& at, float radius, const Color4F& color) { _dots.push_back({at, radius, color}); }

void DrawNode::clear() {
    _segments.clear();
    _dots.clear();
}

// ---------------------------------------------------------------- ParticleSystem

ParticleSystem* ParticleSystem::create(const std::string& definition) {
    return makeObject<ParticleSystem>(definition);
}

bool ParticleSystem::initWithDefinition(const std::string& definition) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _definition = definition;
    _duration = 1.f;
    _active = true;
    _elapsed = 0.0;
    std::string path = Files::get().fullPathForFilename(definition);
    if (path.empty()) {
        log("particle definition not found: %s", definition.c_str());
        // A missing definition is not a failure: the system is still created and runs for the
        // default 1 second.
        return true;
    }
    float duration = 1.f;
    if (readParticleDuration(Files::get().getStringFromFile(path), duration)) _duration = duration;
    return true;
}

void ParticleSystem::start() {
    _active = true;
    _elapsed = 0.0;
}

void ParticleSystem::stop() { _active = false; }

void ParticleSystem::reset() { start(); }

void ParticleSystem::update(float dt) {
    // A negative duration never ends by itself. A stopped system does not count time either, so
    // stop() alone does not trigger the automatic removal.
    if (!_active || _duration < 0.f) return;
    _elapsed += dt;
    // The tolerance absorbs rounding in the summed steps: sixty steps of 1/60 may add up to
    // slightly less than 1 and would otherwise cost one more frame.
    if (_elapsed >= double(_duration) - 1e-6) {
        _active = false;
        // Kept last, because it may destroy this object.
        if (_autoRemove) removeFromParent();
    }
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Done on every enter because a removal with cleanup drops the schedule.
    scheduleUpdate();
}

// ---------------------------------------------------------------- Scene

Scene* Scene::create() { return makeObject<Scene>(); }
Scene* Scene::createWithPhysics() { return makeObject<Scene>(WithPhysics{}); }

// ~Node runs only after this body. Left to it, the children would call unregisterBody on a world
// that may already be gone.
Scene::~Scene() {
    // Children go first: their bodies leave the world before it goes.
    removeAllChildren();
    if (_world) _world->release();
    _world = nullptr;
}

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(Engine::get().getVisibleSize());
    return true;
}

bool Scene::initWithPhysics() {
    if (!Scene::init()) return false;
    _world = PhysicsWorld::create(this);
    // create() returns an autoreleased world; this reference keeps it until the scene's destructor
    // releases it.
    if (_world) _world->retain();
    return true;
}

}  // namespace stage
