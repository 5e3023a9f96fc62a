// The scene graph: nodes, layers, sprites and scenes.
//
// Children are kept sorted by local z order, ties broken by the order in which
// they arrived, which is also the draw order. A node is "running" between
// onEnter and onExit; actions, updates and touch listeners of a node that is
// not running wait.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "stage/Affine.h"
#include "stage/Base.h"
// Sprites and image views size themselves by their pictures.
#include "stage/PictureSize.h"

namespace stage {

class Action;
class Scene;
class PhysicsBody;
class PhysicsWorld;
class TouchListener;
class Engine;
class EventDispatcher;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init();

    // Geometry, all in the parent's space unless said otherwise.
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchor; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    // Axis-aligned box of the node's rect after its own transform, in parent space.
    Rect getBoundingBox() const;
    virtual void setScale(float s);
    void setScaleX(float s);
    void setScaleY(float s);
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Degrees, clockwise, not wrapped.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    // Appearance.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _opacity; }
    // Own opacity times the parent's displayed opacity where the parent cascades.
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { _cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    virtual void setColor(const Color3B& color) { _color = color; }
    const Color3B& getColor() const { return _color; }
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    // Visible itself and every ancestor visible.
    bool isVisibleOnScreen() const;

    // Identity.
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

    // Ordering.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZ; }
    void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return _globalZ; }
    unsigned getOrderOfArrival() const { return _arrival; }

    // Hierarchy.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZ);
    virtual void addChild(Node* child, int localZ, int tag);
    virtual void addChild(Node* child, int localZ, const std::string& name);
    // Detaches the child; if nothing else holds it, it is destroyed here.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren();
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    Node* getParent() const { return _parent; }
    // Direct children only, in draw order. On a node built from a layout, a
    // name the layout lacks is logged, once for each layout, parent and name.
    Node* getChildByName(const std::string& name) const;
    // The layout the node was built from (the loader sets it).
    void setLayoutName(const std::string& layout);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    // The scene this node is attached to, or null.
    Scene* getScene() const;

    // Space conversion.
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // Same, measured from the anchor point.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;

    // Lifecycle.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return _running; }
    // Stops actions and schedules of this node and its children.
    virtual void cleanup();

    // Actions (see Action.h). Actions run in the order they were started.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Per-frame update. Scheduling twice is one schedule; unscheduling from
    // inside the update is allowed.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    virtual void update(float dt);
    // A named per-frame callback, for updates other than `update`.
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Physics.
    void setPhysicsBody(PhysicsBody* body);
    PhysicsBody* getPhysicsBody() const { return _physicsBody; }

    // Touch listeners attached to this node, removed with it (see Event.h).
    void attachListener(TouchListener* listener);
    void detachListener(TouchListener* listener);

    // Pause keeps actions and schedules but stops stepping them.
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }

protected:
    void sortChildren();
    void insertChild(Node* child, int localZ);

    Vec2 _position;
    Vec2 _anchor;
    Size _contentSize;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    float _rotation = 0.f;
    uint8_t _opacity = 255;
    bool _cascadeOpacity = false;
    Color3B _color;
    bool _visible = true;
    std::string _name;
    int _tag = INVALID_TAG;
    int _localZ = 0;
    float _globalZ = 0.f;
    unsigned _arrival = 0;
    Node* _parent = nullptr;
    std::vector<Node*> _children;
    bool _running = false;
    bool _paused = false;
    PhysicsBody* _physicsBody = nullptr;
    std::vector<TouchListener*> _listeners;

private:
    friend class Engine;
    friend class EventDispatcher;
    void registerBody();
    void unregisterBody();
    PhysicsWorld* _bodyWorld = nullptr;  // where the body is registered now
    bool _hadActions = false;            // lets destruction skip the engine's lists
    bool _hadUpdates = false;
    const std::string* _layout = nullptr;  // interned: layouts are few
};

// A node the size of the visible area.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A solid rectangle of colour; its alpha is the node's opacity. Does not
// cascade opacity to its children.
class ColorLayer : public Layer {
public:
    static ColorLayer* create();
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);
    bool init() override;
    bool init(const Color4B& color) { return initWithColor(color); }
    bool init(const Color4B& color, float width, float height) { return initWithColor(color, width, height); }
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);
    void changeWidthAndHeight(float width, float height);
};

// A picture. Missing files still make a sprite (0 x 0 unless sized), and log.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    bool init() override;
    bool init(const std::string& file) { return initWithFile(file); }
    virtual bool initWithFile(const std::string& file);
    void setTexture(const std::string& file);
    const std::string& getFileName() const { return _file; }

protected:
    std::string _file;
};

// A picture stretched in nine slices: the insets' corners keep their size.
class NineSliceSprite : public Sprite {
public:
    static NineSliceSprite* create(const std::string& file);
    void setInsets(const Rect& capInsets) { _insets = capInsets; }
    const Rect& getInsets() const { return _insets; }

private:
    Rect _insets;
};

// Records segments and dots, which the renderer draws as recorded.
class DrawNode : public Node {
public:
    struct Segment {
        Vec2 from, to;
        float radius;
        Color4F color;
    };
    struct Dot {
        Vec2 at;
        float radius;
        Color4F color;
    };
    static DrawNode* create();
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawDot(const Vec2& at, float radius, const Color4F& color);
    void clear();
    const std::vector<Segment>& getSegments() const { return _segments; }
    const std::vector<Dot>& getDots() const { return _dots; }

private:
    std::vector<Segment> _segments;
    std::vector<Dot> _dots;
};

// An emitter known only by its definition name. A new system emits from the
// moment it is made; start() and reset() begin the emission again from now.
// An emission with a finite duration finishes after that many seconds of the
// system's own updates (it updates while running); with auto-remove set the
// system then removes itself from its parent. stop() ends the emission and
// never removes the system, so a stopped emitter can be restarted later.
class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& definition);
    using Node::init;
    bool init(const std::string& definition) { return initWithDefinition(definition); }
    bool initWithDefinition(const std::string& definition);
    void start();
    void stop();
    void reset();
    bool isActive() const { return _active; }
    void setAutoRemoveOnFinish(bool on) { _autoRemove = on; }
    bool isAutoRemoveOnFinish() const { return _autoRemove; }
    // Seconds an emission lasts; negative means until stopped. Read from the
    // definition file's "duration" key when it has one, else 1.
    void setDuration(float seconds) { _duration = seconds; }
    float getDuration() const { return _duration; }
    const std::string& getDefinition() const { return _definition; }
    void update(float dt) override;
    void onEnter() override;

private:
    std::string _definition;
    bool _active = false;
    bool _autoRemove = false;
    float _duration = 1.f;
    double _elapsed = 0.0;
};

class PhysicsWorld;

// The root of a displayed tree. A scene made with physics owns a world.
class Scene : public Node {
public:
    static Scene* create();
    static Scene* createWithPhysics();
    ~Scene() override;
    bool init() override;
    bool initWithPhysics();
    // Lets createWithPhysics go through makeObject.
    struct WithPhysics {};
    bool init(WithPhysics) { return initWithPhysics(); }
    PhysicsWorld* getPhysicsWorld() const { return _world; }

private:
    PhysicsWorld* _world = nullptr;
};

}  // namespace stage
