// The run loop: frame phases, deferred release, scheduler, scene fades, view
// sizes, and the asset-backed nodes (sprites, particles).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core_support.h"
#include "stage/Action.h"
#include "stage/Engine.h"
#include "stage/Event.h"
#include "stage/Log.h"
#include "stage/Node.h"
#include "stage/Physics.h"

using namespace stage;
using coretest::EngineTest;
using coretest::Flag;
using coretest::Probe;

namespace {

using Events = std::vector<std::string>;

// Reports its own destruction through a shared flag, so a test can ask whether the scene is gone
// without touching a pointer that may already dangle.
class ProbeScene : public Scene {
public:
    static ProbeScene* create(Flag destroyed) {
        // The new scene starts out owned by the release pool. A caller must retain it or give it
        // to the engine before the next drain, or the pointer is dead after that.
        ProbeScene* s = makeObject<ProbeScene>();
        s->destroyed = std::move(destroyed);
        return s;
    }
    ~ProbeScene() override {
        // The flag is optional: a scene made without one skips the write.
        if (destroyed) *destroyed = true;
    }
    Flag destroyed;
};

// A folder of its own for the files a test writes.
class TempDir {
public:
    TempDir() {
        static int counter = 0;
        // The process id keeps parallel test runs apart, and the counter keeps several folders
        // within one run apart.
        _path = std::filesystem::temp_directory_path() /
                ("stage-core-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(_path);
    }
    ~TempDir() {
        std::error_code ignored;
        // The overload taking an error code doesn't throw when a file can't be removed, which
        // matters because a throwing destructor would end the process.
        std::filesystem::remove_all(_path, ignored);
    }
    std::string write(const std::string& name, const std::string& bytes) const {
        std::string full = (_path / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before its path is returned. Binary mode stops line-ending
        // translation, which would alter the 0x0D 0x0A inside the PNG signature on some platforms.
        std::ofstream(full, std::ios::binary) << bytes;
        return full;
    }

private:
    std::filesystem::path _path;
};

// Takes ints so that values such as 0x89 can be listed without a narrowing error, and appends one
// at a time so that zero bytes are kept. Building the string from a plain literal would stop at
// the first zero.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(char(v));
    return s;
}

// ---------------------------------------------------------------- release

TEST_F(EngineTest, AnAutoreleasedObjectGoesAtTheEndOfTheFrameUnlessRetained) {
    auto dropped = coretest::flag();
    auto kept = coretest::flag();
    Probe::create(dropped);
    Probe* held = Probe::create(kept);
    // The count is now 2, one for the pool and one for the test. The drain takes the first, and
    // the explicit release below takes the last and destroys the probe.
    held->retain();
    EXPECT_FALSE(*dropped);
    frames(1);
    EXPECT_TRUE(*dropped);
    EXPECT_FALSE(*kept);
    held->release();
    EXPECT_TRUE(*kept);
}

// An object's destructor may itself create pooled objects. One drain has to keep going until
// nothing is pending, rather than only handle the entries present when it began.
TEST_F(EngineTest, DrainingAlsoReleasesWhatIsQueuedWhileDraining) {
    auto inner = coretest::flag();
    struct Chain : Probe {
        Flag next;
        // Runs in the middle of the drain, so this probe enters the pool while the pool is being
        // emptied.
        ~Chain() override { Probe::create(next); }
    };
    Chain* outer = makeObject<Chain>();
    outer->next = inner;
    ReleasePool::get().drain();
    EXPECT_TRUE(*inner);
    EXPECT_EQ(ReleasePool::get().pending(), 0u);
}

TEST_F(EngineTest, ReleaseCountsFromOne) {
    Node* n = Node::create();
    EXPECT_EQ(n->getReferenceCount(), 1u);
    EXPECT_TRUE(ReleasePool::get().contains(n));
    n->retain();
    // The retain adds to the pool's reference, and the frame's drain brings the count back from 2
    // to 1. That last one belongs to the test, which gives it up below.
    EXPECT_EQ(n->getReferenceCount(), 2u);
    frames(1);
    EXPECT_EQ(n->getReferenceCount(), 1u);
    n->release();
}

// ---------------------------------------------------------------- frames

TEST_F(EngineTest, AFrameRunsItsPhasesInOrder) {
    Scene* scene = Scene::createWithPhysics();
    engine().runWithScene(scene);
    Events order;
    Probe* p = Probe::create();
    scene->addChild(p);
    p->onUpdate = [&](float) { order.push_back("update"); };
    p->scheduleUpdate();
    p->runAction(Call::create([&] { order.push_back("action"); }));
    AccelerationListener* accel = AccelerationListener::create([&](const Acceleration&) { order.push_back("accel"); });
    engine().getEventDispatcher().addAccelerationListener(accel, p);
    ContactListener* contact = ContactListener::create();
    contact->onContactBegin = [&](PhysicsContact&) {
        order.push_back("contact");
        return true;
    };
    engine().getEventDispatcher().addContactListener(contact, scene);
    // Two circles of radius 10 at the same position overlap from the start, so the first physics
    // step already begins a contact. The full contact test mask makes the pair reportable, and one
    // pair gives exactly one "contact" entry.
    for (int i = 0; i < 2; ++i) {
        Node* ball = Node::create();
        PhysicsBody* body = PhysicsBody::createCircle(10);
        body->setContactTestBitmask(0xFFFFFFFF);
        ball->setPhysicsBody(body);
        scene->addChild(ball);
    }
    engine().queueOnMainThread([&] { order.push_back("work"); });
    engine().setAcceleration(Acceleration{0.1, 0, 0, 0});
    // The pool drains last: an object made during the frame is gone after it.
    auto drained = coretest::flag();
    p->schedule([&](float) { Probe::create(drained); }, "make");

    frames(1);
    EXPECT_EQ(order, (Events{"work", "accel", "action", "update", "contact"}));
    EXPECT_TRUE(*drained);
}

// Stopping is stronger than pausing: no time, no frame count, no queued work and no pool drain.
// What was queued meanwhile is kept and runs in the first frame after the restart.
TEST_F(EngineTest, StoppedAnimationFreezesEverything) {
    Scene* scene = runScene();
    Probe* p = Probe::create();
    scene->addChild(p);
    int updates = 0, work = 0;
    p->onUpdate = [&](float) { ++updates; };
    p->scheduleUpdate();
    p->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
    engine().stopAnimation();
    engine().queueOnMainThread([&] { ++work; });
    auto kept = coretest::flag();
    Probe::create(kept);

    frames(10);
    engine().stepSeconds(1);
    EXPECT_EQ(engine().getTime(), 0.0);
    EXPECT_EQ(engine().getFrameCount(), 0u);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(work, 0);
    // The pool isn't drained either, so pooled objects made while stopped stay alive until frames
    // run again.
    EXPECT_FALSE(*kept);
    EXPECT_FLOAT_EQ(p->getPositionX(), 0);

    engine().startAnimation();
    frames(1);
    EXPECT_EQ(engine().getFrameCount(), 1u);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(work, 1);
    EXPECT_TRUE(*kept);
    // 60 units in 0.1 s is 600 units a second, so one frame of 1/60 s moves the node 10. The
    // stopped second has left no backlog to catch up on.
    EXPECT_NEAR(p->getPositionX(), 10, 1e-3);
}

// Pausing halts time, actions and updates, yet the frame still runs the work queue and drains the
// pool. Three frames run the queued job once, since a job leaves the queue when it runs.
TEST_F(EngineTest, APausedEngineOnlyRunsQueuedWorkAndDrains) {
    Scene* scene = runScene();
    Probe* p = Probe::create();
    scene->addChild(p);
    int updates = 0, work = 0;
    p->onUpdate = [&](float) { ++updates; };
    p->scheduleUpdate();
    p->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
    engine().pause();
    engine().queueOnMainThread([&] { ++work; });
    auto dropped = coretest::flag();
    Probe::create(dropped);
    frames(3);
    EXPECT_EQ(work, 1);
    EXPECT_TRUE(*dropped);
    EXPECT_EQ(updates, 0);
    EXPECT_FLOAT_EQ(p->getPositionX(), 0);
    EXPECT_EQ(engine().getTime(), 0.0);
    engine().resume();
    frames(1);
    EXPECT_EQ(updates, 1);
}

// At 1/60 s a frame, 0.1 s takes 6 frames, which brings the count from 3 to 9. At 0.5 s a frame,
// 1.2 s is 2.4 intervals and is rounded up to 3 frames, giving 12: the span is covered in full,
// even if overshot.
TEST_F(EngineTest, TimeAdvancesByTheIntervalAndStepSecondsCoversTheSpan) {
    frames(3);
    EXPECT_DOUBLE_EQ(engine().getTime(), 3.0 / 60.0);
    engine().stepSeconds(0.1);
    EXPECT_EQ(engine().getFrameCount(), 9u);
    engine().setAnimationInterval(0.5);
    engine().stepSeconds(1.2);
    EXPECT_EQ(engine().getFrameCount(), 12u);
}

// A frame runs only the jobs that were queued before it began on them. Work that queues itself
// again therefore runs once a frame instead of keeping one frame busy forever.
TEST_F(EngineTest, WorkQueuedByWorkWaitsForTheNextFrame) {
    Events order;
    engine().queueOnMainThread([&] {
        order.push_back("first");
        engine().queueOnMainThread([&] { order.push_back("second"); });
    });
    frames(1);
    EXPECT_EQ(order, (Events{"first"}));
    frames(1);
    EXPECT_EQ(order, (Events{"first", "second"}));
}

TEST_F(EngineTest, OneAccelerationReadingPerFrameTheLatest) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    Node* loose = Node::create();
    // This node has no parent to own it, so without the retain the first frame's drain would
    // destroy it while the test still needs it.
    loose->retain();
    std::vector<double> seen, looseSeen;
    engine().getEventDispatcher().addAccelerationListener(
        AccelerationListener::create([&](const Acceleration& a) { seen.push_back(a.x); }), n);
    engine().getEventDispatcher().addAccelerationListener(
        AccelerationListener::create([&](const Acceleration& a) { looseSeen.push_back(a.x); }), loose);
    engine().setAcceleration({0.1, 0, 0, 0});
    // Overwrites the 0.1 reading before any frame delivers it, so 0.1 never shows up in the list.
    engine().setAcceleration({0.2, 0, 0, 0});
    frames(1);
    frames(1);  // no new reading: nothing delivered
    engine().setAcceleration({-0.3, 0, 0, 0});
    frames(1);
    EXPECT_EQ(seen, (std::vector<double>{0.2, -0.3}));
    // The listener tied to a node outside the running scene hears nothing.
    EXPECT_TRUE(looseSeen.empty());
    loose->release();
}

// ---------------------------------------------------------------- scheduler

TEST_F(EngineTest, UpdatesRunOncePerFrameInScheduleOrderAfterActions) {
    Scene* scene = runScene();
    Events order;
    Probe* a = Probe::create();
    Probe* b = Probe::create();
    scene->addChild(a);
    scene->addChild(b);
    b->onUpdate = [&](float dt) {
        EXPECT_FLOAT_EQ(dt, float(1.0 / 60.0));
        // Recording the position shows the phase order: x is already 5 when the update runs, so
        // the zero-length move was applied earlier in the same frame.
        order.push_back("b x=" + std::to_string(int(b->getPositionX())));
    };
    a->onUpdate = [&](float) { order.push_back("a"); };
    b->scheduleUpdate();
    a->scheduleUpdate();
    b->scheduleUpdate();  // once is enough
    a->schedule([&](float) { order.push_back("a:named"); }, "named");
    a->schedule([&](float) { order.push_back("a:named2"); }, "named");  // same key: same place
    b->runAction(MoveTo::create(0, Vec2(5, 0)));
    frames(1);
    // b comes first because it was scheduled first, although a was added to the scene first.
    // Scheduling b again neither moves it nor runs it twice, and the second "named" callback
    // replaces the first.
    EXPECT_EQ(order, (Events{"b x=5", "a", "a:named2"}));
    EXPECT_TRUE(a->isUpdateScheduled());
    EXPECT_TRUE(a->isScheduled("named"));
}

TEST_F(EngineTest, UnschedulingOrRemovingInsideAnUpdateIsSafe) {
    Scene* scene = runScene();
    Events order;
    auto gone = coretest::flag();
    Probe* self = Probe::create();
    Probe* doomed = Probe::create(gone);
    Probe* last = Probe::create();
    for (Probe* p : {self, doomed, last}) scene->addChild(p);
    self->onUpdate = [&](float) {
        order.push_back("self");
        self->unscheduleUpdate();
    };
    doomed->onUpdate = [&](float) {
        order.push_back("doomed");
        // The node leaves the scene while its own callback is still executing, and the nodes
        // behind it in the list must still get their turn.
        doomed->removeFromParent();
    };
    last->onUpdate = [&](float) { order.push_back("last"); };
    for (Probe* p : {self, doomed, last}) p->scheduleUpdate();
    // Drops the pool's references, so that removal from the parent can really destroy the doomed
    // node and the flag can show it.
    ReleasePool::get().drain();
    frames(2);
    // In the first frame all three run; in the second only the last is left.
    EXPECT_EQ(order, (Events{"self", "doomed", "last", "last"}));
    EXPECT_TRUE(*gone);
}

TEST_F(EngineTest, UpdatesWaitWhileTheNodeIsPausedOrNotRunning) {
    Scene* scene = runScene();
    int ticks = 0;
    Node* n = Node::create();
    n->retain();
    n->schedule([&](float) { ++ticks; }, "tick");
    frames(2);
    EXPECT_EQ(ticks, 0);
    scene->addChild(n);
    frames(1);
    n->pause();
    frames(2);
    n->resume();
    frames(1);
    // One tick from the frame after joining the scene and one after resuming. The two frames
    // before joining and the two while paused add nothing, and aren't made up for later.
    EXPECT_EQ(ticks, 2);
    n->unschedule("tick");
    frames(1);
    EXPECT_EQ(ticks, 2);
    n->release();
}

// ---------------------------------------------------------------- scenes

class Fade : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        oldScene = ProbeScene::create(oldGone);
        engine().runWithScene(oldScene);
        oldNode = Node::create();
        oldScene->addChild(oldNode);
        newScene = ProbeScene::create(newGone);
        newNode = Node::create();
        newScene->addChild(newNode);
        for (auto [node, name] : {std::pair<Node*, const char*>{oldNode, "old"}, {newNode, "new"}}) {
            TouchListener* l = TouchListener::create();
            std::string who = name;
            l->onTouchBegan = [this, who](Touch*) {
                // The listener returns true after this to claim the touch, which is what entitles
                // it to the later moved and ended events.
                events.push_back(who + ":began");
                return true;
            };
            l->onTouchMoved = [this, who](Touch*) { events.push_back(who + ":moved"); };
            l->onTouchEnded = [this, who](Touch*) { events.push_back(who + ":ended"); };
            node->attachListener(l);
        }
        // A frame passes first, so that only owners hold the nodes; the
        // incoming scene is handed back to the pool for the test to use.
        newScene->retain();
        frames(1);
        // Turns the test's reference into a pooled one. A test must therefore hand the new scene
        // to the engine before its first frame ends, as otherwise that drain destroys it.
        newScene->autorelease();
    }
    Flag oldGone = coretest::flag();
    Flag newGone = coretest::flag();
    ProbeScene* oldScene = nullptr;
    ProbeScene* newScene = nullptr;
    Node* oldNode = nullptr;
    Node* newNode = nullptr;
    Events events;
};

TEST_F(Fade, TheOutgoingSceneRunsUntilTheFadeEndsAndGoesExactlyThen) {
    int lastFrame = -1;
    // 240 units over 4 s is 60 a second, so 60 frames into the fade the old node should stand at x
    // = 60. The move outlasts the 2 s fade, so it is still under way when its scene goes.
    oldNode->runAction(MoveBy::create(4, Vec2(240, 0)));
    newNode->runAction(Sequence::create(Delay::create(2), Call::create([&] { lastFrame = int(engine().getFrameCount()); })));
    engine().replaceSceneWithFade(newScene, 2, Color3B(0, 0, 0));
    EXPECT_EQ(engine().getRunningScene(), newScene);
    EXPECT_EQ(engine().getOutgoingScene(), oldScene);
    EXPECT_TRUE(newScene->isRunning());
    EXPECT_TRUE(oldScene->isRunning());
    const uint64_t start = engine().getFrameCount();

    frames(60);
    EXPECT_NEAR(oldNode->getPositionX(), 60, 1e-2);  // its actions went on
    // 60 + 59 = 119 of the 120 frames that 2 s takes: the last frame in which the old scene must
    // still exist.
    frames(59);
    EXPECT_FALSE(*oldGone);
    EXPECT_TRUE(engine().isInTransition());
    frames(1);
    EXPECT_TRUE(*oldGone);
    EXPECT_FALSE(engine().isInTransition());
    // The incoming scene's two seconds ended in the same frame.
    EXPECT_EQ(lastFrame, int(start + 120));
}

// The fade and an equally long delay start in the same callback and must end in the same frame. If
// the fade also counted the frame it was started in, it would finish one frame early.
TEST_F(Fade, AFadeStartedByACallbackCountsFromTheNextFrameLikeActions) {
    int newDone = -1;
    oldNode->runAction(Call::create([&] {
        newNode->runAction(Sequence::create(Delay::create(0.5f), Call::create([&] { newDone = int(engine().getFrameCount()); })));
        engine().replaceSceneWithFade(newScene, 0.5f, Color3B(255, 255, 255));
    }));
    int gone = -1;
    // Polls frame by frame because the flag only tells that the scene is gone, not when. The bound
    // of 40 leaves room over the 30 frames of the fade and makes a scene that never goes fail the
    // check below instead of looping forever.
    for (int i = 0; i < 40 && gone < 0; ++i) {
        frames(1);
        if (*oldGone) gone = int(engine().getFrameCount());
    }
    EXPECT_GT(gone, 0);
    EXPECT_EQ(gone, newDone);
}

TEST_F(Fade, TouchesReachNoSceneWhileItRuns) {
    // Claimed before the fade: the rest of it is held back too.
    engine().touchBegan(1, 1);
    EXPECT_EQ(events, (Events{"old:began"}));
    events.clear();
    engine().replaceSceneWithFade(newScene, 0.5f, Color3B(0, 0, 0));
    engine().touchMoved(2, 2);
    engine().touchEnded(2, 2);
    EXPECT_EQ(events, Events{});

    engine().touchBegan(1, 1);
    engine().touchEnded(1, 1);
    EXPECT_EQ(events, Events{});

    // Began during the fade, ended after it: dropped whole.
    engine().touchBegan(1, 1);
    frames(30);
    EXPECT_FALSE(engine().isInTransition());
    engine().touchEnded(1, 1);
    EXPECT_EQ(events, Events{});

    engine().touchBegan(1, 1);
    engine().touchEnded(1, 1);
    EXPECT_EQ(events, (Events{"new:began", "new:ended"}));
}

TEST_F(Fade, ReplacingDuringAFadeFinishesItFirst) {
    engine().replaceSceneWithFade(newScene, 2, Color3B(0, 0, 0));
    frames(10);
    auto thirdGone = coretest::flag();
    ProbeScene* third = ProbeScene::create(thirdGone);
    engine().replaceSceneWithFade(third, 1, Color3B(0, 0, 0));
    // No frame has run since the second replace, so the first fade was completed inside that call,
    // old scene destroyed included. The scene that was coming in is now the one going out.
    EXPECT_TRUE(*oldGone);
    EXPECT_EQ(engine().getOutgoingScene(), newScene);
    EXPECT_EQ(engine().getRunningScene(), third);
    // One second at 60 frames, the full length of the second fade.
    frames(60);
    EXPECT_TRUE(*newGone);
    EXPECT_FALSE(*thirdGone);
}

// Without a fade the old scene stops running at once but lives on until the pool drains, so code
// still on the stack may go on using it for the rest of the frame.
TEST_F(Fade, RunWithSceneReplacesAtOnceAndReleasesAtTheFrameEnd) {
    engine().runWithScene(newScene);
    EXPECT_FALSE(oldScene->isRunning());
    EXPECT_FALSE(*oldGone);
    EXPECT_EQ(engine().getRunningScene(), newScene);
    frames(1);
    EXPECT_TRUE(*oldGone);
}

TEST_F(Fade, ResetDropsScenesAndEverythingQueued) {
    int work = 0;
    engine().queueOnMainThread([&] { ++work; });
    newNode->runAction(Delay::create(1));
    engine().replaceSceneWithFade(newScene, 2, Color3B(0, 0, 0));
    frames(3);
    // Called in mid-fade with a delay still pending, so both scenes are held by the engine at this
    // point. They must be destroyed within the call, with no frame to drain them.
    engine().reset();
    EXPECT_TRUE(*oldGone);
    EXPECT_TRUE(*newGone);
    EXPECT_EQ(engine().getRunningScene(), nullptr);
    EXPECT_EQ(engine().getEventDispatcher().touchListenerCount(), 0u);
    EXPECT_EQ(engine().getFrameCount(), 0u);
    EXPECT_EQ(engine().getTime(), 0.0);
    engine().queueOnMainThread([&] { work += 10; });
    frames(1);
    // 1 from the job that ran before the reset plus 10 from the one queued after it: the work
    // queue is usable again straight away.
    EXPECT_EQ(work, 11);
}

// ---------------------------------------------------------------- view

TEST_F(EngineTest, VisibleSizeFollowsTheView) {
    // The view belongs to the engine and is put back at the end. The extra reference keeps it
    // alive while others take its place, and is released only after the engine has it again.
    View* kept = engine().getView();
    if (kept) kept->retain();

    engine().setView(nullptr);
    // With no view set, both sizes fall back to 640 x 1136.
    EXPECT_EQ(engine().getVisibleSize(), Size(640, 1136));
    EXPECT_EQ(engine().getWinSize(), Size(640, 1136));

    View* view = View::create("test", Rect(0, 0, 720, 1280), 0.5f);
    engine().setView(view);
    // Without a design resolution the sizes are those of the frame rectangle; the 0.5 zoom doesn't
    // scale them.
    EXPECT_EQ(engine().getVisibleSize(), Size(720, 1280));
    EXPECT_EQ(engine().getWinSize(), Size(720, 1280));

    view->setDesignResolutionSize(640, 1136, View::Policy::ShowAll);
    EXPECT_EQ(engine().getVisibleSize(), Size(640, 1136));
    EXPECT_EQ(engine().getWinSize(), Size(640, 1136));
    EXPECT_EQ(engine().getVisibleOrigin(), Vec2(0, 0));
    EXPECT_EQ(view->getFrameZoom(), 0.5f);

    engine().setView(kept);
    if (kept) kept->release();
}

// ---------------------------------------------------------------- assets

TEST_F(EngineTest, SpritesReadTheirSizeFromPictureHeaders) {
    TempDir dir;
    // PNG: signature, IHDR length and tag, then width 37 and height 300.
    std::string png = dir.write("a.png", bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D',
                                                'R', 0, 0, 0, 37, 0, 0, 1, 44, 8, 6, 0, 0, 0}));
    // JPEG: start, an APP0 segment to skip, then a frame header of 640 x 2.
    std::string jpg = dir.write("b.jpg", bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0xFF, 0xC0, 0, 11, 8, 0, 2, 2,
                                                0x80, 3, 1, 0x22, 0}));
    std::string junk = dir.write("c.png", "not a picture");

    struct Case {
        std::string file;
        Size size;
    };
    for (const Case& c : {Case{png, Size(37, 300)}, Case{jpg, Size(640, 2)}, Case{junk, Size(0, 0)}}) {
        Sprite* s = Sprite::create(c.file);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), c.size) << c.file;
        EXPECT_EQ(s->getFileName(), c.file);
    }
    // The junk file exists, so it gives an empty size without being reported as missing.
    EXPECT_FALSE(LogCapture::get().contains("image not found"));
}

TEST_F(EngineTest, AMissingPictureStillMakesASpriteAndLogs) {
    Sprite* s = Sprite::create("nowhere_to_be_found.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    EXPECT_EQ(s->getFileName(), "nowhere_to_be_found.png");
    EXPECT_TRUE(LogCapture::get().contains("image not found: nowhere_to_be_found.png"));
    NineSliceSprite* nine = NineSliceSprite::create("nowhere_either.png");
    ASSERT_NE(nine, nullptr);
    EXPECT_TRUE(LogCapture::get().contains("image not found: nowhere_either.png"));
}

TEST_F(EngineTest, AMissingPictureIsLoggedOnceUntilTheEngineIsReset) {
    // Counts exact matches, since a plain search of the log couldn't tell one report from two.
    auto count = [] {
        size_t n = 0;
        for (const auto& line : LogCapture::get().lines())
            if (line == "image not found: twice.png") ++n;
        return n;
    };
    Sprite::create("twice.png");
    Sprite::create("twice.png");
    EXPECT_EQ(count(), 1u);
    // Makes the engine forget which names it has reported. The captured log itself isn't cleared,
    // so the count goes on from 1 to 2.
    Engine::get().reset();
    Sprite::create("twice.png");
    EXPECT_EQ(count(), 2u);
}

TEST_F(EngineTest, ParticleDurationComesFromTheDefinition) {
    TempDir dir;
    struct Case {
        std::string file;
        float duration;
    };
    // The duration is read from JSON as well as from a plist, with white space allowed before the
    // value. A value that isn't a number and a file that doesn't exist both give the default of 1,
    // while -1 is passed through as it stands.
    const Case cases[] = {
        {dir.write("a.json", "{ \"name\": \"x\", \"duration\" : 0.5 }"), 0.5f},
        {dir.write("b.plist", "<dict><key>duration</key>\n  <real>-1</real></dict>"), -1.f},
        {dir.write("c.json", "{ \"duration\": \"long\" }"), 1.f},
        {"no_such_particle.plist", 1.f},
    };
    for (const Case& c : cases) {
        ParticleSystem* p = ParticleSystem::create(c.file);
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->getDuration(), c.duration) << c.file;
        EXPECT_EQ(p->getDefinition(), c.file);
    }
    EXPECT_TRUE(LogCapture::get().contains("no_such_particle.plist"));
}

TEST_F(EngineTest, AnEmissionRunsItsDurationThenRemovesItselfIfAsked) {
    Scene* scene = runScene();
    auto make = [&](bool autoRemove) {
        ParticleSystem* p = ParticleSystem::create("none.plist");
        p->setDuration(0.5f);
        p->setAutoRemoveOnFinish(autoRemove);
        scene->addChild(p);
        return p;
    };
    ParticleSystem* removing = make(true);
    ParticleSystem* staying = make(false);
    ParticleSystem* stopped = make(true);
    // The test looks at this one after it has removed itself from the scene, so it needs a
    // reference of its own.
    stopped->retain();
    stopped->stop();
    EXPECT_TRUE(removing->isActive());
    // 0.5 s is 30 frames, so after 29 the emission is still active and the next frame ends it.
    frames(29);
    EXPECT_TRUE(removing->isActive());
    EXPECT_EQ(scene->getChildrenCount(), 3u);
    frames(1);
    EXPECT_EQ(scene->getChildrenCount(), 2u);  // `removing` took itself away
    EXPECT_FALSE(staying->isActive());
    EXPECT_EQ(stopped->getParent(), scene);  // stopping never removes

    // Starting again gives a whole new duration, hence another 29 + 1 frames. This time it runs
    // out by itself, and so the automatic removal applies.
    stopped->start();
    frames(29);
    EXPECT_TRUE(stopped->isActive());
    frames(1);
    EXPECT_EQ(stopped->getParent(), nullptr);
    stopped->release();
}

TEST_F(EngineTest, ContactListenersHearOnlyTheirScene) {
    Scene* scene = Scene::createWithPhysics();
    engine().runWithScene(scene);
    Scene* other = Scene::createWithPhysics();
    other->retain();
    Node* child = Node::create();
    scene->addChild(child);
    Events heard;
    for (auto [node, name] : {std::pair<Node*, const char*>{scene, "scene"}, {child, "child"}, {other, "other"}}) {
        ContactListener* l = ContactListener::create();
        // Captured by copy, because this string dies with the loop pass while the listener lives
        // on.
        std::string who = name;
        l->onContactBegin = [&heard, who](PhysicsContact&) {
            heard.push_back(who);
            return true;
        };
        engine().getEventDispatcher().addContactListener(l, node);
    }
    // The contact carries no shapes, so the scene passed to the dispatch call is all there is to
    // choose the listeners by.
    PhysicsContact contact(nullptr, nullptr);
    engine().getEventDispatcher().dispatchContactBegin(contact, scene);
    EXPECT_EQ(heard, (Events{"scene", "child"}));
    other->release();
}

}  // namespace
