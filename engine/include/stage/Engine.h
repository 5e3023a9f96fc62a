// The run loop: view, virtual clock, running scene and scene fades.
//
// Nothing here reads a real clock. A frame is advanced by `stepFrame()`:
// queued host events and calls run, the accelerometer reading (if any) is delivered,
// actions are stepped in start order, then per-node updates in schedule
// order, then physics contacts, then the deferred-release pool drains.
// Touches are injected between frames and dispatched at once.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "stage/Base.h"
#include "stage/Event.h"

namespace stage {

class Node;
class Scene;
class Action;

// The window the engine draws into. Headless: only its settings are kept.
class View : public Ref {
public:
    enum class Policy { ShowAll, NoBorder, ExactFit };
    static View* create(const std::string& name, const Rect& rect, float frameZoom);
    bool init(const std::string& name, const Rect& rect, float frameZoom);
    const std::string& getName() const { return _name; }
    const Rect& getRect() const { return _rect; }
    float getFrameZoom() const { return _zoom; }
    Size getFrameSize() const { return _rect.size; }
    void setFrameSize(const Size& size) { _rect.size = size; }
    void setDesignResolutionSize(float width, float height, Policy policy);
    Size getDesignResolutionSize() const { return _design; }
    Policy getPolicy() const { return _policy; }
    // With ShowAll the whole design area is visible.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

private:
    std::string _name;
    Rect _rect;
    float _zoom = 1.f;
    Size _design;
    Policy _policy = Policy::ShowAll;
};

// Rendering-context attributes asked for before the view exists.
struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// The game's application object. The engine calls it at the four moments of
// the application's life.
class Application {
public:
    virtual ~Application() = default;
    virtual void initContextAttributes() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

class Engine {
public:
    static Engine& get();

    // Puts the engine back to a fresh state: drops scenes, actions,
    // schedules, listeners and queued work, drains the release pool, and puts
    // the clock, frame count, interval (1/60), animation and pause back. The
    // view and the application are kept. For tests and the player.
    void reset();

    // View and timing.
    View* getView() const { return _view; }
    void setView(View* view);
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const;
    void setAnimationInterval(double seconds) { _interval = seconds; }
    double getAnimationInterval() const { return _interval; }
    void setContextAttributes(const ContextAttributes& attrs) { _context = attrs; }
    const ContextAttributes& getContextAttributes() const { return _context; }
    // While stopped, frames pass without advancing time or running anything
    // but queued host events (so that a foreground from another thread still
    // arrives). While paused, a frame only runs queued main-thread work and
    // drains the release pool: no input, actions, updates, physics or fade
    // progress, and neither time nor the frame count moves.
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }

    // The application delegate and its lifecycle, driven by the host or a test.
    void setApplication(Application* app) { _app = app; }
    Application* getApplication() const { return _app; }
    // Going to the background cancels a touch in progress, then tells the
    // application; coming back only tells the application.
    void enterBackground();
    void enterForeground();

    // Scenes. runWithScene while a scene runs replaces it at once, without a
    // fade: the old scene exits now and is released at the end of the frame.
    void runWithScene(Scene* scene);
    // Fades through `color` over `seconds`: the incoming scene enters now
    // and is the running scene from now; the outgoing scene keeps running
    // its actions and is destroyed when the fade ends. Touches reach neither
    // scene while the fade runs.
    void replaceSceneWithFade(Scene* scene, float seconds, const Color3B& color);
    Scene* getRunningScene() const { return _running; }
    Scene* getOutgoingScene() const { return _outgoing; }
    bool isInTransition() const { return _outgoing != nullptr; }
    // How far the fade has run, 0 to 1 (0 when none runs), and its colour.
    float getFadeProgress() const;
    const Color3B& getFadeColor() const { return _fadeColor; }

    // Clock.
    void stepFrame();
    void stepFrames(int count);
    // As many frames as it takes to cover `seconds` (at least that long).
    void stepSeconds(double seconds);
    // Real time passed on a host whose display runs at its own rate: as many
    // frames of the animation interval as the time holds, the remainder
    // carried to the next call. At most kMaxAdvance is counted per call, so
    // a host that stalled does not make the game race to catch up. Returns
    // the frames stepped.
    static constexpr double kMaxAdvance = 0.25;
    int advance(double seconds);
    double getTime() const { return _time; }
    uint64_t getFrameCount() const { return _frames; }

    // Work to run on the main thread between frames (host calls). Safe to
    // call from any thread; runs at the start of the next frame that
    // animates (work queued by that work waits for the frame after). At most
    // the queue budget runs per frame; the rest waits, in order, for the
    // frames after.
    void queueOnMainThread(const std::function<void()>& fn);
    // The host's input and lifecycle (touches, tilt, typing, background and
    // foreground) from other threads: run at the next frame even while the
    // animation is stopped, before queued calls, in order; at most the
    // budget per frame.
    void queueHostEvent(const std::function<void()>& fn);
    static constexpr size_t kQueueBudget = 1000;
    void setQueueBudget(size_t perFrame) { _queueBudget = perFrame > 0 ? perFrame : 1; }
    size_t getQueueBudget() const { return _queueBudget; }
    size_t queuedCount();

    // Input, in design coordinates. One touch at a time: a began while a
    // touch is in progress first cancels that touch.
    void touchBegan(float x, float y);
    void touchMoved(float x, float y);
    void touchEnded(float x, float y);
    void touchCancelled(float x, float y);
    bool isTouching() const { return _touching; }
    // Delivered at the start of the next frame; a later reading in the same
    // frame replaces an earlier one.
    void setAcceleration(const Acceleration& a);

    EventDispatcher& getEventDispatcher() { return _dispatcher; }

    // Internal: action and schedule bookkeeping used by Node.
    struct ActionEntry {
        Node* target;
        Action* action;
        uint64_t startFrame;
        bool alive;
    };
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeActionsOf(Node* target);
    void removeActionsOfByTag(Node* target, int tag, bool all);
    Action* findActionByTag(const Node* target, int tag) const;
    size_t countActionsOf(const Node* target) const;

    struct UpdateEntry {
        Node* target;
        std::string key;  // empty for the node's own update()
        std::function<void(float)> fn;
        bool alive;
    };
    // Adding a target and key that are already scheduled keeps the place in
    // the order and takes the new callback.
    void addUpdate(Node* target, const std::string& key, const std::function<void(float)>& fn);
    void removeUpdate(const Node* target, const std::string& key);
    void removeUpdatesOf(const Node* target);
    bool hasUpdate(const Node* target, const std::string& key) const;

    // Called by Node when it is destroyed.
    void forgetNode(Node* node);

private:
    Engine();
    void stepActions(float dt);
    void stepUpdates(float dt);
    void finishTransition();
    void killAction(size_t index);
    void compactActions();
    void compactUpdates();
    void dropScene(Scene* scene, bool deferRelease);
    // The end of a touch, lifted (cancelled false) or cancelled.
    void finishTouch(float x, float y, bool cancelled);
    void runQueued(std::deque<std::function<void()>>& queue);

    View* _view = nullptr;
    Application* _app = nullptr;
    ContextAttributes _context;
    double _interval = 1.0 / 60.0;
    bool _animating = true;
    bool _paused = false;
    double _time = 0.0;
    uint64_t _frames = 0;
    Scene* _running = nullptr;
    Scene* _outgoing = nullptr;
    double _fadeLeft = 0.0;
    double _fadeTotal = 0.0;
    uint64_t _fadeBeganFrame = 0;  // a fade counts from the frame after it began
    Color3B _fadeColor;
    std::vector<ActionEntry> _actions;
    std::vector<UpdateEntry> _updates;
    std::deque<std::function<void()>> _mainThread;
    std::deque<std::function<void()>> _hostEvents;
    size_t _queueBudget = kQueueBudget;
    double _carry = 0.0;  // real time not yet stepped, for advance
    bool _hasAcceleration = false;
    Acceleration _acceleration;
    bool _touching = false;
    bool _touchDuringFade = false;
    EventDispatcher _dispatcher;
    Touch _touch;
    int _touchId = 0;
    bool _actionPhase = false;  // entries are only marked dead while iterated
    bool _updatePhase = false;
    std::mutex _mainThreadMutex;  // host calls may queue from other threads
};

}  // namespace stage
