/*
 * Runs timed changes on a node: an action is started on a target, fed frame times through step,
 * and turns the elapsed time into new property values. For a simple action, advanceTo maps the
 * time to a fraction from 0 to 1 and update applies it. Sequence, Spawn and Repeat override
 * advanceTo to hand each child its own local time, while RepeatForever steps its inner action
 * itself. Wrappers retain their children in init and release them in the destructor.
 * startWithTarget must come before any step, because a stopped or unstarted action ignores time.
 */
#include "stage/Action.h"

#include <algorithm>
#include <cmath>

#include "stage/Log.h"
#include "stage/Node.h"

namespace stage {

namespace {

// The finite test also catches NaN, which passes the comparison with zero. Either way the action
// gets length 0 and so completes on its first step.
float checkedLength(float seconds, const char* what) {
    if (seconds < 0.f || !std::isfinite(seconds)) {
        log("%s: length %g is not valid, using 0", what, double(seconds));
        return 0.f;
    }
    return seconds;
}

// Endless actions carry a negative duration; counting them as 0 keeps them from shortening a
// total.
double lengthOf(const Action* action) { return std::max(0.0, double(action->getDuration())); }

// Returns the end value itself at t = 1, since from + (to - from) can miss it by a rounding error.
float lerp(float from, float to, float t) { return t >= 1.f ? to : from + (to - from) * t; }

}  // namespace

// ---------------------------------------------------------------- Action

void Action::startWithTarget(Node* target) {
    // Clears all progress, so the same object can be run again; Repeat and RepeatForever depend on
    // this for every new round.
    _target = target;
    _elapsed = 0.0;
    _started = true;
    _stepped = false;
}

// Leaves the elapsed time and the target in place, but step and advanceTo do nothing from here on
// and isDone turns false.
void Action::stop() { _started = false; }

// The default has no effect on the target, which is all a Delay needs: it only takes up time.
void Action::update(float) {}

void Action::step(float dt) {
    if (!_started) return;
    // isDone requires this flag, so even a zero-length action gets one update before it counts as
    // finished.
    _stepped = true;
    _elapsed += dt;
    // Once the end is reached, END_OF_TIME is passed on instead of the raw sum, so that children
    // finish fully whatever the rounding.
    advanceTo(reachedEnd(_elapsed) ? END_OF_TIME : _elapsed);
}

void Action::advanceTo(double time) {
    if (!_started) return;
    float t = 1.f;
    // With a length of 2, a time of 0.5 gives t = 0.25. A length of 0 skips the division and keeps
    // t = 1.
    if (_duration > 0.f && !reachedEnd(time)) t = float(std::clamp(time / double(_duration), 0.0, 1.0));
    update(t);
}

// A negative duration is never done, which is how RepeatForever keeps running.
bool Action::isDone() const { return _started && _stepped && _duration >= 0.f && reachedEnd(_elapsed); }

// Time left over after the end: length 1 with 1.05 elapsed gives about 0.05. RepeatForever feeds
// it into the next round so that loops do not drift.
double Action::getOvershoot() const {
    if (!isDone()) return 0.0;
    return std::max(0.0, _elapsed - double(_duration));
}

// ---------------------------------------------------------------- Sequence

Sequence* Sequence::create(const std::vector<Action*>& actions) { return makeObject<Sequence>(actions); }

// _ends holds the running total at which each child finishes: lengths 1, 0 and 2 give 1, 1 and 3.
// Null entries are skipped in both lists, so the indexes keep matching.
bool Sequence::init(const std::vector<Action*>& actions) {
    double end = 0.0;
    for (Action* action : actions) {
        if (!action) {
            log("Sequence: null action skipped");
            continue;
        }
        if (action->getDuration() < 0.f) log("Sequence: an endless action never finishes inside a sequence");
        action->retain();
        _actions.push_back(action);
        end += lengthOf(action);
        _ends.push_back(end);
    }
    _duration = float(end);
    // The last child ends where the sequence does, to the bit.
    if (!_ends.empty()) _ends.back() = double(_duration);
    return true;
}

Sequence::~Sequence() {
    for (Action* action : _actions) action->release();
}

// Only the first child starts here. The others start when their turn comes, so a MoveTo or FadeTo
// reads the value its predecessor left behind.
void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
    if (!_actions.empty()) {
        _actions[0]->startWithTarget(target);
        _currentStarted = true;
    }
}

void Sequence::stop() {
    // A child that has finished was already stopped in advanceTo; the flag keeps it from being
    // stopped twice.
    if (_current < _actions.size() && _currentStarted) _actions[_current]->stop();
    _currentStarted = false;
    Action::stop();
}

// Turns a fraction back into a time for the children; a full fraction becomes END_OF_TIME so the
// last child is sure to complete.
void Sequence::update(float t) { advanceTo(t >= 1.f ? END_OF_TIME : double(t) * double(_duration)); }

// Works through as many children as the time covers. With lengths 1 and 2 and a time of 1.5, the
// first child is completed and stopped, then the second is started and given 0.5. Zero-length
// children are therefore run in order within one call, and a long frame skips none.
void Sequence::advanceTo(double time) {
    while (_started && _current < _actions.size()) {
        Action* child = _actions[_current];
        if (!_currentStarted) {
            child->startWithTarget(_target);
            _currentStarted = true;
        }
        const double begin = _current == 0 ? 0.0 : _ends[_current - 1];
        const double end = _ends[_current];
        if (time < end - TIME_EPSILON) {
            // A child may finish up to TIME_EPSILON early, which would make its successor's local
            // time slightly negative.
            child->advanceTo(std::max(0.0, time - begin));
            return;
        }
        // Finished: the rest of the time goes on to the next child.
        child->advanceTo(END_OF_TIME);
        if (!_started) return;  // a callback stopped the sequence
        child->stop();
        ++_current;
        _currentStarted = false;
    }
}

// Children are cloned too, so the copy shares no running state with this sequence.
Action* Sequence::clone() const {
    std::vector<Action*> copies;
    copies.reserve(_actions.size());
    for (Action* action : _actions) copies.push_back(action->clone());
    Sequence* copy = Sequence::create(copies);
    copy->setTag(_tag);
    return copy;
}

// ---------------------------------------------------------------- Spawn

Spawn* Spawn::create(const std::vector<Action*>& actions) { return makeObject<Spawn>(actions); }

// The length is that of the longest child, as all of them start together.
bool Spawn::init(const std::vector<Action*>& actions) {
    double longest = 0.0;
    for (Action* action : actions) {
        if (!action) {
            log("Spawn: null action skipped");
            continue;
        }
        action->retain();
        _actions.push_back(action);
        longest = std::max(longest, lengthOf(action));
    }
    _duration = float(longest);
    return true;
}

Spawn::~Spawn() {
    for (Action* action : _actions) action->release();
}

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // One flag per child, reset on every start, so a short child is completed once and then left
    // alone while longer ones go on.
    _finished.assign(_actions.size(), false);
    for (Action* action : _actions) action->startWithTarget(target);
}

void Spawn::stop() {
    // _finished is empty until the first start, hence the size check; children already completed
    // were stopped at that point.
    for (size_t i = 0; i < _actions.size(); ++i)
        if (i < _finished.size() && !_finished[i]) _actions[i]->stop();
    Action::stop();
}

void Spawn::update(float t) { advanceTo(t >= 1.f ? END_OF_TIME : double(t) * double(_duration)); }

// Every unfinished child gets the same time. With lengths 1 and 3, a time of 2 completes the first
// and advances the second to 2. _started is tested on each pass because a child's callback may
// stop the whole group.
void Spawn::advanceTo(double time) {
    for (size_t i = 0; _started && i < _actions.size(); ++i) {
        if (_finished[i]) continue;
        Action* child = _actions[i];
        if (time < lengthOf(child) - TIME_EPSILON) {
            child->advanceTo(time);
            continue;
        }
        child->advanceTo(END_OF_TIME);
        if (!_started) return;
        child->stop();
        _finished[i] = true;
    }
}

Action* Spawn::clone() const {
    std::vector<Action*> copies;
    copies.reserve(_actions.size());
    for (Action* action : _actions) copies.push_back(action->clone());
    Spawn* copy = Spawn::create(copies);
    copy->setTag(_tag);
    return copy;
}

// ---------------------------------------------------------------- Delay, Call

Delay* Delay::create(float seconds) { return makeObject<Delay>(seconds); }

bool Delay::init(float seconds) {
    _duration = checkedLength(seconds, "Delay");
    return true;
}

Action* Delay::clone() const {
    Delay* copy = Delay::create(_duration);
    copy->setTag(_tag);
    return copy;
}

Call* Call::create(const std::function<void()>& fn) { return makeObject<Call>(fn); }

bool Call::init(const std::function<void()>& fn) {
    _fn = fn;
    return true;
}

// Clearing the flag on start lets a repeated Call run its function once per round.
void Call::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _called = false;
}

void Call::update(float) {
    if (_called) return;
    // Set before the function runs, so an update made from inside it cannot call it again.
    _called = true;
    if (!_fn) return;
    // A copy: the callback may drop the last reference to this action.
    auto fn = _fn;
    fn();
}

Action* Call::clone() const {
    Call* copy = Call::create(_fn);
    copy->setTag(_tag);
    return copy;
}

// ---------------------------------------------------------------- Fades

FadeTo* FadeTo::create(float seconds, uint8_t opacity) { return makeObject<FadeTo>(seconds, opacity); }

bool FadeTo::init(float seconds, uint8_t opacity) {
    _duration = checkedLength(seconds, "FadeTo");
    _to = opacity;
    return true;
}

// The starting opacity is read at start, not at creation, so the fade begins from whatever the
// target shows then.
void FadeTo::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _from = target ? target->getOpacity() : 0;
}

void FadeTo::update(float t) {
    if (!_target) return;
    if (t >= 1.f) {
        _target->setOpacity(_to);
        return;
    }
    // Worked out in double and rounded, because the opacity is a whole number: from 0 to 255 at t
    // = 0.5 is 127.5, which becomes 128.
    double value = double(_from) + (double(_to) - double(_from)) * double(t);
    _target->setOpacity(uint8_t(std::clamp(std::lround(value), 0L, 255L)));
}

Action* FadeTo::clone() const {
    FadeTo* copy = FadeTo::create(_duration, _to);
    copy->setTag(_tag);
    return copy;
}

FadeIn* FadeIn::create(float seconds) { return makeObject<FadeIn>(seconds, uint8_t(255)); }

// The length is enough to rebuild it, since create fixes the opacity.
Action* FadeIn::clone() const {
    FadeIn* copy = FadeIn::create(_duration);
    copy->setTag(_tag);
    return copy;
}

FadeOut* FadeOut::create(float seconds) { return makeObject<FadeOut>(seconds, uint8_t(0)); }

Action* FadeOut::clone() const {
    FadeOut* copy = FadeOut::create(_duration);
    copy->setTag(_tag);
    return copy;
}

// ---------------------------------------------------------------- Moves

MoveTo* MoveTo::create(float seconds, const Vec2& to) { return makeObject<MoveTo>(seconds, to); }

bool MoveTo::init(float seconds, const Vec2& to) {
    _duration = checkedLength(seconds, "MoveTo");
    _to = to;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (target) _from = target->getPosition();
}

// Writes an absolute position, so a move made by anything else during the action is overwritten;
// MoveBy keeps such moves.
void MoveTo::update(float t) {
    if (_target) _target->setPosition(Vec2(lerp(_from.x, _to.x, t), lerp(_from.y, _to.y, t)));
}

Action* MoveTo::clone() const {
    MoveTo* copy = MoveTo::create(_duration, _to);
    copy->setTag(_tag);
    return copy;
}

MoveBy* MoveBy::create(float seconds, const Vec2& delta) { return makeObject<MoveBy>(seconds, delta); }

bool MoveBy::init(float seconds, const Vec2& delta) {
    _duration = checkedLength(seconds, "MoveBy");
    _delta = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // _last starts equal to _from, so the first update sees no outside movement unless there was
    // some.
    if (target) _from = _last = target->getPosition();
}

// Moving by (100, 0) from the origin, t = 0.5 puts the target at (50, 0). If something else then
// shifts it to (50, 20), _from becomes (0, 20) and t = 0.75 gives (75, 20). Two MoveBy actions on
// one node thus add up.
void MoveBy::update(float t) {
    if (!_target) return;
    // Whatever else moved the target since the last update is kept.
    _from = _from + (_target->getPosition() - _last);
    _last = _from + _delta * std::min(t, 1.f);
    _target->setPosition(_last);
}

Action* MoveBy::clone() const {
    MoveBy* copy = MoveBy::create(_duration, _delta);
    copy->setTag(_tag);
    return copy;
}

// ---------------------------------------------------------------- Scale, rotate

ScaleTo* ScaleTo::create(float seconds, float scale) { return makeObject<ScaleTo>(seconds, scale); }

bool ScaleTo::init(float seconds, float scale) {
    _duration = checkedLength(seconds, "ScaleTo");
    _to = scale;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Each axis keeps its own start, so an unevenly scaled node ends with both axes at the same
    // scale.
    if (target) {
        _fromX = target->getScaleX();
        _fromY = target->getScaleY();
    }
}

void ScaleTo::update(float t) {
    if (!_target) return;
    _target->setScaleX(lerp(_fromX, _to, t));
    _target->setScaleY(lerp(_fromY, _to, t));
}

Action* ScaleTo::clone() const {
    ScaleTo* copy = ScaleTo::create(_duration, _to);
    copy->setTag(_tag);
    return copy;
}

RotateTo* RotateTo::create(float seconds, float degrees) { return makeObject<RotateTo>(seconds, degrees); }

bool RotateTo::init(float seconds, float degrees) {
    _duration = checkedLength(seconds, "RotateTo");
    _to = degrees;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (target) _from = target->getRotation();
}

// Interpolates the plain numbers without looking for the shorter way round: from 350 to 10 passes
// through 180.
void RotateTo::update(float t) {
    if (_target) _target->setRotation(lerp(_from, _to, t));
}

Action* RotateTo::clone() const {
    RotateTo* copy = RotateTo::create(_duration, _to);
    copy->setTag(_tag);
    return copy;
}

RotateBy* RotateBy::create(float seconds, float degrees) { return makeObject<RotateBy>(seconds, degrees); }

bool RotateBy::init(float seconds, float degrees) {
    _duration = checkedLength(seconds, "RotateBy");
    _delta = degrees;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (target) _from = target->getRotation();
}

// Counts from the angle at the start, so a delta of 360 makes a full turn, and rotation set by
// others meanwhile is overwritten.
void RotateBy::update(float t) {
    if (_target) _target->setRotation(_from + _delta * std::min(t, 1.f));
}

Action* RotateBy::clone() const {
    RotateBy* copy = RotateBy::create(_duration, _delta);
    copy->setTag(_tag);
    return copy;
}

// ---------------------------------------------------------------- Repeat

Repeat* Repeat::create(Action* action, unsigned times) { return makeObject<Repeat>(action, times); }

// With times at 0 the length is 0 and the inner action is never started.
bool Repeat::init(Action* action, unsigned times) {
    if (!action) {
        log("Repeat: action is null");
        return false;
    }
    action->retain();
    _inner = action;
    _times = times;
    _duration = float(lengthOf(action) * times);
    return true;
}

Repeat::~Repeat() {
    // init can fail before an inner action is set, so there may be nothing to release.
    if (_inner) _inner->release();
}

void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = 0;
    if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop() {
    // After the last round the inner action has already been stopped, and with 0 rounds it never
    // started.
    if (_done < _times) _inner->stop();
    Action::stop();
}

void Repeat::update(float t) { advanceTo(t >= 1.f ? END_OF_TIME : double(t) * double(_duration)); }

// One inner action is restarted for each round. With length 2, 3 rounds and a time of 5, rounds
// ending at 2 and 4 are completed and the third is given 1. Each round is run to its end even when
// one frame covers several, so its callbacks are not lost.
void Repeat::advanceTo(double time) {
    const double length = lengthOf(_inner);
    while (_started && _done < _times) {
        const double begin = _done * length;
        // The last round ends at the stored float duration, which may differ slightly from the
        // product in double.
        const double end = _done + 1 == _times ? double(_duration) : (_done + 1) * length;
        if (time < end - TIME_EPSILON) {
            _inner->advanceTo(std::max(0.0, time - begin));
            return;
        }
        _inner->advanceTo(END_OF_TIME);
        if (!_started) return;
        _inner->stop();
        ++_done;
        if (_done < _times) _inner->startWithTarget(_target);
    }
}

Action* Repeat::clone() const {
    Repeat* copy = Repeat::create(_inner->clone(), _times);
    copy->setTag(_tag);
    return copy;
}

RepeatForever* RepeatForever::create(Action* action) { return makeObject<RepeatForever>(action); }

bool RepeatForever::init(Action* action) {
    if (!action) {
        log("RepeatForever: action is null");
        return false;
    }
    action->retain();
    _inner = action;
    // Negative marks the action as endless: isDone stays false and EaseInOut refuses it.
    _duration = -1.f;
    return true;
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    Action::stop();
}

// Steps the inner action with frame times instead of using advanceTo, since there is no total
// length to place a time in.
void RepeatForever::step(float dt) {
    if (!_started) return;
    _stepped = true;
    _elapsed += dt;
    if (_inner->getDuration() <= float(TIME_EPSILON)) {
        // A zero-length inner action runs once per frame, not without end.
        _inner->advanceTo(END_OF_TIME);
        // The inner action's callback may have stopped this one; restarting would then revive it.
        if (!_started) return;
        _inner->stop();
        _inner->startWithTarget(_target);
        return;
    }
    _inner->step(dt);
    while (_started && _inner->isDone()) {
        // Must be read before the restart, which resets the inner elapsed time. An inner length of
        // 1 and a frame of 2.5 leave 1.5, then 0.5, so two rounds complete and the third begins at
        // 0.5.
        const double overshoot = _inner->getOvershoot();
        _inner->stop();
        _inner->startWithTarget(_target);
        // With nothing left over, the new round waits for the next frame.
        if (overshoot <= 0.0) break;
        _inner->step(float(overshoot));
    }
}

Action* RepeatForever::clone() const {
    RepeatForever* copy = RepeatForever::create(_inner->clone());
    copy->setTag(_tag);
    return copy;
}

// ---------------------------------------------------------------- EaseInOut

EaseInOut* EaseInOut::create(Action* action, float rate) { return makeObject<EaseInOut>(action, rate); }

bool EaseInOut::init(Action* action, float rate) {
    if (!action) {
        log("EaseInOut: action is null");
        return false;
    }
    // Easing bends a fraction of the total length, and an endless action has none.
    if (action->getDuration() < 0.f) {
        log("EaseInOut: cannot ease an endless action");
        return false;
    }
    action->retain();
    _inner = action;
    _rate = rate;
    _duration = action->getDuration();
    return true;
}

EaseInOut::~EaseInOut() {
    if (_inner) _inner->release();
}

void EaseInOut::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void EaseInOut::stop() {
    _inner->stop();
    Action::stop();
}

void EaseInOut::update(float t) {
    if (t >= 1.f) {
        _inner->advanceTo(END_OF_TIME);
        return;
    }
    const double x = std::max(0.0, double(t));
    // The second half mirrors the first and both meet at 0.5. With rate 2, 0.25 becomes 0.125 and
    // 0.75 becomes 0.875; rate 1 leaves time unchanged.
    const double eased = x < 0.5 ? 0.5 * std::pow(2.0 * x, double(_rate)) : 1.0 - 0.5 * std::pow(2.0 * (1.0 - x), double(_rate));
    // Goes through advanceTo, so an eased Sequence still starts and finishes its children in
    // order.
    _inner->advanceTo(eased * double(_duration));
}

Action* EaseInOut::clone() const {
    EaseInOut* copy = EaseInOut::create(_inner->clone(), _rate);
    copy->setTag(_tag);
    return copy;
}

// ---------------------------------------------------------------- Instants

Show* Show::create() { return makeObject<Show>(); }

// The fraction is ignored: any update shows the target at once.
void Show::update(float) {
    if (_target) _target->setVisible(true);
}

Action* Show::clone() const {
    Show* copy = Show::create();
    copy->setTag(_tag);
    return copy;
}

Hide* Hide::create() { return makeObject<Hide>(); }

void Hide::update(float) {
    if (_target) _target->setVisible(false);
}

Action* Hide::clone() const {
    Hide* copy = Hide::create();
    copy->setTag(_tag);
    return copy;
}

RemoveSelf* RemoveSelf::create() { return makeObject<RemoveSelf>(); }

// Sequence, Spawn and Repeat test _started after completing a child, so if the removal stops them
// they leave their loops there.
void RemoveSelf::update(float) {
    if (_target) _target->removeFromParent();
}

Action* RemoveSelf::clone() const {
    RemoveSelf* copy = RemoveSelf::create();
    copy->setTag(_tag);
    return copy;
}

}  // namespace stage
