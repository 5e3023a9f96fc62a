// Actions: timed changes of a node, run by the engine once per frame.
//
// Timing rules the game relies on:
// - an action started during a frame is first stepped in the next frame;
// - a zero-length action finishes in the step that reaches it, and a sequence
//   goes straight on to what follows it;
// - time left over when an action finishes carries into the next one;
// - actions of one length started in one frame finish in one frame;
// - within a frame, actions are stepped in the order they were started.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "stage/Base.h"

namespace stage {

class Node;
class Engine;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    // Slack when comparing elapsed time with a length, so that sums of frame
    // times that should land on the end do.
    static constexpr double TIME_EPSILON = 1e-6;

    bool init() { return true; }

    // Length in seconds; 0 for instant actions, negative for endless ones.
    float getDuration() const { return _duration; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Progress 0..1 of the whole action. Must tolerate being called with the
    // same or a smaller t (eased sequences).
    virtual void update(float t);
    // Advances by dt seconds (first call after start included).
    virtual void step(float dt);
    virtual bool isDone() const;
    // Seconds by which the last step overshot the end; 0 while running.
    double getOvershoot() const;
    Node* getTarget() const { return _target; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    // A fresh, unstarted copy (used by repeats).
    virtual Action* clone() const = 0;

    // Brings a started action to `time` seconds since its start
    // (END_OF_TIME: to its end). Composite actions drive their children by
    // time through this, so left-over time carries over exactly; the default
    // turns it into a progress for update(t).
    virtual void advanceTo(double time);
    static constexpr double END_OF_TIME = 1e300;

protected:
    // The end is reached by elapsed time, with the slack above.
    bool reachedEnd(double time) const { return time >= double(_duration) - TIME_EPSILON; }

    float _duration = 0.f;
    double _elapsed = 0.0;
    bool _started = false;
    bool _stepped = false;  // step() ran since the last start
    Node* _target = nullptr;
    int _tag = INVALID_TAG;

private:
    friend class Engine;
    bool _inEngine = false;  // in the engine's list of running actions
};

class Sequence : public Action {
public:
    static Sequence* create(const std::vector<Action*>& actions);
    template <class... A>
    static Sequence* create(A*... actions) {
        return create(std::vector<Action*>{actions...});
    }
    bool init(const std::vector<Action*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Action* clone() const override;
    void advanceTo(double time) override;

private:
    std::vector<Action*> _actions;
    std::vector<double> _ends;  // end time of each child within the sequence
    size_t _current = 0;
    bool _currentStarted = false;
};

class Spawn : public Action {
public:
    static Spawn* create(const std::vector<Action*>& actions);
    template <class... A>
    static Spawn* create(A*... actions) {
        return create(std::vector<Action*>{actions...});
    }
    bool init(const std::vector<Action*>& actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Action* clone() const override;
    void advanceTo(double time) override;

private:
    std::vector<Action*> _actions;
    std::vector<bool> _finished;
};

class Delay : public Action {
public:
    static Delay* create(float seconds);
    bool init(float seconds);
    Action* clone() const override;
};

// Calls a function once when reached.
class Call : public Action {
public:
    static Call* create(const std::function<void()>& fn);
    bool init(const std::function<void()>& fn);
    void update(float t) override;
    void startWithTarget(Node* target) override;
    Action* clone() const override;

private:
    std::function<void()> _fn;
    bool _called = false;
};

class FadeTo : public Action {
public:
    static FadeTo* create(float seconds, uint8_t opacity);
    bool init(float seconds, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    uint8_t _from = 0;
    uint8_t _to = 0;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float seconds);
    Action* clone() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float seconds);
    Action* clone() const override;
};

class MoveTo : public Action {
public:
    static MoveTo* create(float seconds, const Vec2& to);
    bool init(float seconds, const Vec2& to);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    Vec2 _from, _to;
};

class MoveBy : public Action {
public:
    static MoveBy* create(float seconds, const Vec2& delta);
    bool init(float seconds, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    Vec2 _from, _delta;
    Vec2 _last;  // where this action last put the target; other moves add up
};

class ScaleTo : public Action {
public:
    static ScaleTo* create(float seconds, float scale);
    bool init(float seconds, float scale);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    float _fromX = 1, _fromY = 1, _to = 1;
};

// Linear to the exact target angle: no shortest-path wrap.
class RotateTo : public Action {
public:
    static RotateTo* create(float seconds, float degrees);
    bool init(float seconds, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    float _from = 0, _to = 0;
};

class RotateBy : public Action {
public:
    static RotateBy* create(float seconds, float degrees);
    bool init(float seconds, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    float _from = 0, _delta = 0;
};

// Runs an action n times in a row.
class Repeat : public Action {
public:
    static Repeat* create(Action* action, unsigned times);
    bool init(Action* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Action* clone() const override;
    void advanceTo(double time) override;

private:
    Action* _inner = nullptr;
    unsigned _times = 1;
    unsigned _done = 0;
};

// Runs an action again and again; never done.
class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* action);
    bool init(Action* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    Action* clone() const override;

private:
    Action* _inner = nullptr;
};

// Eases the progress of any finite action, sequences with calls included.
class EaseInOut : public Action {
public:
    static EaseInOut* create(Action* action, float rate);
    bool init(Action* action, float rate);
    ~EaseInOut() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Action* clone() const override;

private:
    Action* _inner = nullptr;
    float _rate = 2.f;
};

class Show : public Action {
public:
    static Show* create();
    void update(float t) override;
    Action* clone() const override;
};

class Hide : public Action {
public:
    static Hide* create();
    void update(float t) override;
    Action* clone() const override;
};

// Removes the target from its parent when reached.
class RemoveSelf : public Action {
public:
    static RemoveSelf* create();
    void update(float t) override;
    Action* clone() const override;
};

}  // namespace stage
