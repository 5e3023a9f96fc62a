/*
 * Drives the stage in fixed time steps and owns the running scene, the one fading out, the
 * actions, the scheduled updates and the touch in progress. The advance and step calls turn time
 * into stepFrame, which runs host events, queued work, acceleration, actions, updates, physics and
 * the fade in that order, then drains the release pool. Callbacks may change the action and update
 * lists during a step, so entries are marked dead and erased afterwards. One mutex guards both
 * queues; the other state is used without a lock, so work from other threads has to come in
 * through a queue.
 */
#include "stage/Engine.h"

#include <algorithm>
#include <cmath>

#include "stage/Action.h"
#include "stage/Log.h"
#include "stage/Node.h"
#include "stage/Physics.h"

namespace stage {

namespace {

const Size kDefaultSize(640.f, 1136.f);
// Absorbs rounding in sums and quotients of frame times, so that a whole number of frames is not
// counted one too low or too high.
constexpr double kFadeEpsilon = 1e-6;

bool hasArea(const Size& s) { return s.width > 0.f && s.height > 0.f; }

}  // namespace

// ---------------------------------------------------------------- View

View* View::create(const std::string& name, const Rect& rect, float frameZoom) {
    return makeObject<View>(name, rect, frameZoom);
}

bool View::init(const std::string& name, const Rect& rect, float frameZoom) {
    _name = name;
    _rect = rect;
    _zoom = frameZoom;
    return true;
}

void View::setDesignResolutionSize(float width, float height, Policy policy) {
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(width > 0.f && height > 0.f)) {
        log("setDesignResolutionSize: %gx%g is not a size, ignored", double(width), double(height));
        return;
    }
    _design = Size(width, height);
    _policy = policy;
}

Size View::getVisibleSize() const {
    if (!hasArea(_design)) return _rect.size;
    if (_policy == Policy::NoBorder && hasArea(_rect.size)) {
        // The design area is scaled to cover the frame; part of it is cut off.
        float scale = std::max(_rect.size.width / _design.width, _rect.size.height / _design.height);
        // A 640x1136 design in a 640x960 frame has ratios 1 and about 0.845; the larger, 1, covers
        // the frame and leaves 640x960 visible.
        return Size(_rect.size.width / scale, _rect.size.height / scale);
    }
    return _design;
}

Vec2 View::getVisibleOrigin() const {
    if (_policy != Policy::NoBorder || !hasArea(_design)) return Vec2();
    Size visible = getVisibleSize();
    // The cut is split evenly between opposite edges: 1136 designed and 960 visible give an origin
    // of y = 88.
    return Vec2((_design.width - visible.width) * 0.5f, (_design.height - visible.height) * 0.5f);
}

// ---------------------------------------------------------------- Engine

Engine& Engine::get() {
    // Never destroyed: nodes that outlive main may still call forgetNode.
    static Engine* engine = new Engine();
    return *engine;
}

Engine::Engine() = default;

void Engine::setView(View* view) {
    if (view == _view) return;
    if (view) view->retain();
    if (_view) _view->release();
    _view = view;
}

Size Engine::getVisibleSize() const {
    if (!_view) return kDefaultSize;
    return _view->getVisibleSize();
}

Vec2 Engine::getVisibleOrigin() const { return _view ? _view->getVisibleOrigin() : Vec2(); }

// Gives the whole design area, including what NoBorder cuts off; getVisibleSize leaves that part
// out.
Size Engine::getWinSize() const {
    if (!_view) return kDefaultSize;
    if (hasArea(_view->getDesignResolutionSize())) return _view->getDesignResolutionSize();
    return _view->getFrameSize();
}

void Engine::enterBackground() {
    // The open touch is ended first, so listeners are done with it before the app hears of the
    // change.
    if (_touching) touchCancelled(_touch.getLocation().x, _touch.getLocation().y);
    if (_app) _app->applicationDidEnterBackground();
}

void Engine::enterForeground() {
    if (_app) _app->applicationWillEnterForeground();
}

void Engine::reset() {
    forgetMissingPictures();
    _touching = false;
    _touchDuringFade = false;
    _dispatcher.dropTouch();
    if (Scene* outgoing = _outgoing) {
        // Cleared before the scene is dropped, so code run by its exit no longer finds it as the
        // outgoing scene.
        _outgoing = nullptr;
        dropScene(outgoing, false);
    }
    if (Scene* running = _running) {
        _running = nullptr;
        dropScene(running, false);
    }
    // Nodes made and never attached go now, while their listeners still
    // exist for them to remove.
    ReleasePool::get().drain();
    for (size_t i = 0; i < _actions.size(); ++i) killAction(i);
    _actions.clear();
    _updates.clear();
    _dispatcher.clear();
    {
        std::lock_guard<std::mutex> lock(_mainThreadMutex);
        // Calls still waiting in either queue are discarded without being run.
        _mainThread.clear();
        _hostEvents.clear();
        _queueBudget = kQueueBudget;
    }
    _carry = 0.0;
    _hasAcceleration = false;
    _acceleration = Acceleration();
    _time = 0.0;
    _frames = 0;
    _interval = 1.0 / 60.0;
    _animating = true;
    _paused = false;
    _fadeLeft = 0.0;
    _fadeTotal = 0.0;
    _fadeBeganFrame = 0;
    _touchId = 0;
    _touch = Touch();
    // Dropping actions, updates and listeners may have queued more objects, so the pool is drained
    // a second time.
    ReleasePool::get().drain();
}

// ---------------------------------------------------------------- scenes

void Engine::dropScene(Scene* scene, bool deferRelease) {
    // Gives up the engine's reference to a scene. With deferRelease the reference goes to the
    // release pool, so the scene outlives the current call and dies at a later drain at the
    // earliest.
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    if (deferRelease)
        scene->autorelease();
    else
        scene->release();
}

void Engine::runWithScene(Scene* scene) {
    if (!scene) {
        log("runWithScene: scene is null");
        return;
    }
    if (scene == _running) return;
    scene->retain();  // the engine's reference
    // The requested scene may be the very one fading out. The retain above keeps it alive while it
    // is exited here and entered again below.
    if (_outgoing) finishTransition();
    Scene* old = _running;
    _running = scene;
    // Deferred: the caller may be a node of the old scene.
    if (old) dropScene(old, true);
    scene->onEnter();
}

void Engine::replaceSceneWithFade(Scene* scene, float seconds, const Color3B& color) {
    if (!scene) {
        log("replaceSceneWithFade: scene is null");
        return;
    }
    if (scene == _running) {
        log("replaceSceneWithFade: scene is already the running scene");
        return;
    }
    if (!_running) {
        runWithScene(scene);
        return;
    }
    // Without a running scene there is nothing to fade from, so that case has already been handled
    // as a plain start.
    scene->retain();  // the engine's reference, taken before a fade in progress ends
    if (_outgoing) finishTransition();
    // The engine's reference moves along with the pointer. The old scene is not exited until
    // finishTransition, so both scenes are live during the fade.
    _outgoing = _running;
    _running = scene;
    // Negative or NaN seconds become 0, and such a fade ends at its first countdown.
    _fadeLeft = std::max(0.0, double(seconds));
    _fadeTotal = _fadeLeft;
    _fadeColor = color;
    // stepFrame counts down only once _frames has passed this value, so a fade begun by an action
    // or update loses no time in that same frame.
    _fadeBeganFrame = _frames;
    scene->onEnter();
}

float Engine::getFadeProgress() const {
    // Zero both without a fade and for a fade of no length, which also avoids dividing by zero.
    if (!_outgoing || !(_fadeTotal > 0.0)) return 0.f;
    // With 0.25 s left of 1 s this gives 0.75.
    return float(std::clamp(1.0 - _fadeLeft / _fadeTotal, 0.0, 1.0));
}

void Engine::finishTransition() {
    Scene* old = _outgoing;
    if (!old) return;
    // Cleared before the drop: a scene change made from the old scene's onExit must not finish the
    // same transition twice.
    _outgoing = nullptr;
    _fadeLeft = 0.0;
    dropScene(old, false);
}

// ---------------------------------------------------------------- clock

void Engine::runQueued(std::deque<std::function<void()>>& queue) {
    // Calls are moved out under the lock and run after it is freed, so a call may queue another
    // without deadlock. What it adds waits for a later run.
    std::deque<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(_mainThreadMutex);
        if (queue.size() <= _queueBudget) {
            work.swap(queue);
        } else {
            // Over budget, only the oldest calls are taken. The rest stay in front, in order, for
            // the next frame.
            const auto end = queue.begin() + static_cast<long>(_queueBudget);
            work.assign(std::make_move_iterator(queue.begin()), std::make_move_iterator(end));
            queue.erase(queue.begin(), end);
        }
    }
    for (auto& fn : work)
        if (fn) fn();
}

void Engine::stepFrame() {
    // A foreground queued from another thread must arrive while stopped.
    runQueued(_hostEvents);
    // While stopped only host events run; queued main thread work stays in its queue.
    if (!_animating) return;
    runQueued(_mainThread);

    // Paused differs from stopped: queued work has already run above and the pool is still
    // drained, but time and frame count stand still.
    if (_paused) {
        ReleasePool::get().drain();
        return;
    }

    if (_hasAcceleration) {
        // Cleared before dispatch, so a reading set by a listener is kept for the next frame.
        // Readings that arrive between two frames overwrite each other and only the last is
        // delivered.
        _hasAcceleration = false;
        Acceleration reading = _acceleration;
        _dispatcher.dispatchAcceleration(reading, _running);
    }

    const double dt = _interval;
    _time += dt;
    ++_frames;

    stepActions(float(dt));
    stepUpdates(float(dt));

    // Physics of both scenes while a fade runs; they stay alive meanwhile
    // even if a contact callback changes scenes.
    Scene* scenes[2] = {_running, _outgoing};
    for (Scene* s : scenes)
        if (s) s->retain();
    for (Scene* s : scenes)
        if (s && s->getPhysicsWorld()) s->getPhysicsWorld()->step(float(dt));
    for (Scene* s : scenes)
        if (s) s->release();

    // Counted after actions, updates and physics, so the outgoing scene still gets its full last
    // frame before it is dropped.
    if (_outgoing && _frames > _fadeBeganFrame) {
        _fadeLeft -= dt;
        if (_fadeLeft <= kFadeEpsilon) finishTransition();
    }

    ReleasePool::get().drain();
}

void Engine::stepFrames(int count) {
    for (int i = 0; i < count; ++i) stepFrame();
}

void Engine::stepSeconds(double seconds) {
    if (!(seconds > 0.0) || !(_interval > 0.0)) return;
    // Rounds up to whole frames: at 1/60 s, 0.06 s is 3.6 intervals and runs 4 frames. The epsilon
    // keeps a quotient just above 3 from becoming 4.
    const long frames = long(std::ceil(seconds / _interval - kFadeEpsilon));
    for (long i = 0; i < frames; ++i) stepFrame();
}

int Engine::advance(double seconds) {
    if (!(seconds > 0.0) || !(_interval > 0.0)) return 0;
    // _carry holds the part of a frame left by earlier calls, so short calls add up to the right
    // number of steps.
    _carry += std::min(seconds, kMaxAdvance);
    const int most = int(std::floor(kMaxAdvance / _interval + kFadeEpsilon));
    // At 1/60 s a carry of 0.025 s is 1.5 intervals: one step now, and about 0.0083 s is kept.
    int steps = int(std::floor(_carry / _interval + kFadeEpsilon));
    if (steps > most) {
        // A stall: what it held beyond the cap is not made up for.
        steps = most;
        _carry = 0.0;
    } else {
        // The epsilon can grant a step slightly early, which would leave a tiny negative rest; max
        // turns it into 0.
        _carry = std::max(0.0, _carry - steps * _interval);
    }
    for (int i = 0; i < steps; ++i) stepFrame();
    // Counts calls of stepFrame, including those that return early while paused or stopped.
    return steps;
}

void Engine::queueOnMainThread(const std::function<void()>& fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(_mainThreadMutex);
    _mainThread.push_back(fn);
}

void Engine::queueHostEvent(const std::function<void()>& fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(_mainThreadMutex);
    _hostEvents.push_back(fn);
}

size_t Engine::queuedCount() {
    std::lock_guard<std::mutex> lock(_mainThreadMutex);
    return _mainThread.size() + _hostEvents.size();
}

// ---------------------------------------------------------------- input

void Engine::touchBegan(float x, float y) {
    // Only one touch is tracked, so a new one first cancels the one still open.
    if (_touching) touchCancelled(_touch.getLocation().x, _touch.getLocation().y);
    _touching = true;
    _touch = Touch(++_touchId, Vec2(x, y));
    _dispatcher.dropTouch();
    if (_outgoing) {
        // Held back whole, to its end, even if the fade ends first.
        _touchDuringFade = true;
        return;
    }
    _touchDuringFade = false;
    if (!_running) return;
    // Listeners get a copy, so a touch begun or moved from inside a callback does not change the
    // object they are reading.
    Touch touch = _touch;
    _dispatcher.dispatchTouchBegan(touch, _running);
}

void Engine::touchMoved(float x, float y) {
    if (!_touching) return;
    _touch.moveTo(Vec2(x, y));
    // The position above is kept current even when listeners are not told, because cancelling
    // reuses it.
    if (_touchDuringFade || _outgoing) return;
    Touch touch = _touch;
    _dispatcher.dispatchTouchMoved(touch);
}

void Engine::touchEnded(float x, float y) { finishTouch(x, y, false); }

void Engine::touchCancelled(float x, float y) { finishTouch(x, y, true); }

void Engine::finishTouch(float x, float y, bool cancelled) {
    if (!_touching) return;
    _touch.moveTo(Vec2(x, y));
    // Cleared before listeners run: a callback that leads back here, for example through
    // enterBackground, finds no open touch and cannot end it twice.
    _touching = false;
    // Also true for a touch that began before a fade still in progress; its claimers then hear
    // neither an end nor a cancel.
    const bool dropped = _touchDuringFade || _outgoing;
    _touchDuringFade = false;
    if (dropped) {
        _dispatcher.dropTouch();
        return;
    }
    Touch touch = _touch;
    if (cancelled)
        _dispatcher.dispatchTouchCancelled(touch);
    else
        _dispatcher.dispatchTouchEnded(touch);
}

void Engine::setAcceleration(const Acceleration& a) {
    _acceleration = a;
    _hasAcceleration = true;
}

// ---------------------------------------------------------------- actions

void Engine::addAction(Action* action, Node* target) {
    if (!action || !target) {
        log("runAction: action or target is null");
        return;
    }
    // An action can have only one live entry, since its flag and its progress belong to the action
    // itself.
    if (action->_inEngine) {
        log("runAction: action is already running");
        return;
    }
    action->retain();
    action->_inEngine = true;
    target->_hadActions = true;
    // The target is not retained. Its entries must be removed through forgetNode before the node
    // is gone, or the next step would use a dead pointer.
    _actions.push_back({target, action, _frames, true});
    // Started last, so code run by the start can already find or remove the action.
    action->startWithTarget(target);
}

void Engine::killAction(size_t index) {
    ActionEntry& entry = _actions[index];
    if (!entry.alive) return;
    // Marked dead before stop runs, so a nested removal skips this entry and the reference is
    // released only once.
    entry.alive = false;
    // Read out now, because entry would dangle if stop led to a change of the list.
    Action* action = entry.action;
    action->_inEngine = false;
    action->stop();
    action->release();
}

void Engine::compactActions() {
    // stepActions works by index, so nothing may be erased during its pass; it compacts when done.
    if (_actionPhase) return;
    _actions.erase(std::remove_if(_actions.begin(), _actions.end(), [](const ActionEntry& e) { return !e.alive; }),
                   _actions.end());
}

void Engine::removeAction(Action* action) {
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_actions[i].alive && _actions[i].action == action) {
            killAction(i);
            break;
        }
    }
    compactActions();
}

void Engine::removeActionsOf(Node* target) {
    for (size_t i = 0; i < _actions.size(); ++i)
        if (_actions[i].alive && _actions[i].target == target) killAction(i);
    compactActions();
}

void Engine::removeActionsOfByTag(Node* target, int tag, bool all) {
    for (size_t i = 0; i < _actions.size(); ++i) {
        const ActionEntry& e = _actions[i];
        if (!e.alive || e.target != target || e.action->getTag() != tag) continue;
        killAction(i);
        if (!all) break;
    }
    compactActions();
}

Action* Engine::findActionByTag(const Node* target, int tag) const {
    for (const ActionEntry& e : _actions)
        if (e.alive && e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

size_t Engine::countActionsOf(const Node* target) const {
    size_t n = 0;
    for (const ActionEntry& e : _actions)
        if (e.alive && e.target == target) ++n;
    return n;
}

void Engine::stepActions(float dt) {
    _actionPhase = true;
    // Actions started from here on wait for the next frame.
    const size_t count = _actions.size();
    // The second test covers a callback that empties the list, as reset does.
    for (size_t i = 0; i < count && i < _actions.size(); ++i) {
        // A copy, since step may add actions and move the entries in memory.
        const ActionEntry entry = _actions[i];
        if (!entry.alive || !entry.target->isRunning() || entry.target->isPaused()) continue;
        // Both stay alive through callbacks that remove the node or stop it.
        entry.target->retain();
        entry.action->retain();
        entry.action->step(dt);
        // Looked up again after the callback: an entry killed meanwhile has already given up the
        // engine's reference.
        if (i < _actions.size() && _actions[i].alive && entry.action->isDone()) killAction(i);
        entry.action->release();
        entry.target->release();
    }
    _actionPhase = false;
    compactActions();
}

// ---------------------------------------------------------------- updates

void Engine::addUpdate(Node* target, const std::string& key, const std::function<void(float)>& fn) {
    if (!target) return;
    target->_hadUpdates = true;
    for (UpdateEntry& e : _updates) {
        if (e.alive && e.target == target && e.key == key) {
            // Scheduling a key again swaps the function and keeps the entry's place, so it never
            // runs twice a frame.
            e.fn = fn;
            return;
        }
    }
    _updates.push_back({target, key, fn, true});
}

void Engine::compactUpdates() {
    if (_updatePhase) return;
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), [](const UpdateEntry& e) { return !e.alive; }),
                   _updates.end());
}

void Engine::removeUpdate(const Node* target, const std::string& key) {
    for (UpdateEntry& e : _updates) {
        if (e.alive && e.target == target && e.key == key) {
            e.alive = false;
            break;
        }
    }
    compactUpdates();
}

void Engine::removeUpdatesOf(const Node* target) {
    // Dead entries are marked again harmlessly, and during stepUpdates the erasing waits for the
    // end of the pass.
    for (UpdateEntry& e : _updates)
        if (e.target == target) e.alive = false;
    compactUpdates();
}

bool Engine::hasUpdate(const Node* target, const std::string& key) const {
    for (const UpdateEntry& e : _updates)
        if (e.alive && e.target == target && e.key == key) return true;
    return false;
}

void Engine::stepUpdates(float dt) {
    _updatePhase = true;
    const size_t count = _updates.size();
    // The count is fixed beforehand, so updates added by a callback first run in the next frame.
    for (size_t i = 0; i < count && i < _updates.size(); ++i) {
        if (!_updates[i].alive) continue;
        Node* target = _updates[i].target;
        if (!target->isRunning() || target->isPaused()) continue;
        target->retain();
        // An empty key stands for the node's own update method; the stored function is then not
        // called.
        if (_updates[i].key.empty()) {
            target->update(dt);
        } else {
            // A copy: the callback may reschedule its own key.
            auto fn = _updates[i].fn;
            if (fn) fn(dt);
        }
        target->release();
    }
    _updatePhase = false;
    compactUpdates();
}

void Engine::forgetNode(Node* node) {
    if (!node) return;
    // The two flags spare a search of the lists for nodes that never had an action or update.
    if (node->_hadActions) removeActionsOf(node);
    if (node->_hadUpdates) removeUpdatesOf(node);
    _dispatcher.removeListenersOf(node);
}

}  // namespace stage
