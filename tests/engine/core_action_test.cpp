// Action timing as the game counts on it, at the default 1/60 s frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core_support.h"
#include "stage/Action.h"
#include "stage/Engine.h"
#include "stage/Node.h"

using namespace stage;
using coretest::EngineTest;
using coretest::Probe;

namespace {

// Gives each test a running scene with one node in it. Tests start actions and then step whole
// frames, so an expected position is the frames stepped times 1/60 s, over the action's length.
class Actions : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    // Frames until the node has no running action left, up to `limit`.
    int framesToFinish(int limit = 600) {
        // The check comes after the step, so an action that ends at once gives 1, as does a node
        // with no action; -1 means the limit ran out.
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (node->getNumberOfRunningActions() == 0) return n;
        }
        return -1;
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// One action and the frames it should last. `make` is a function because the cases are built
// before SetUp has run; the action itself is created inside the test.
struct LengthCase {
    const char* what;
    std::function<Action*()> make;
    int frames;
};

class ActionLength : public Actions, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(ActionLength, FinishesOnTheExpectedFrame) {
    node->runAction(GetParam().make());
    EXPECT_EQ(framesToFinish(), GetParam().frames);
}

// An instant action that does nothing, to show that instants take no time.
auto call() {
    return Call::create([] {});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActionLength,
    ::testing::Values(
        LengthCase{"tenth_of_a_second_is_six_frames", [] { return Delay::create(0.1f); }, 6},
        LengthCase{"instant_in_the_first_step", [] { return call(); }, 1},
        LengthCase{"zero_delay_in_the_first_step", [] { return Delay::create(0); }, 1},
        LengthCase{"sequence_of_halves", [] { return Sequence::create(Delay::create(0.05f), Delay::create(0.05f)); }, 6},
        LengthCase{"instants_add_nothing",
                   [] { return Sequence::create(call(), call(), Delay::create(0.1f), call(), Show::create()); }, 6},
        LengthCase{"only_instants", [] { return Sequence::create(call(), Hide::create(), call()); }, 1},
        LengthCase{"repeat_of_halves", [] { return Repeat::create(Delay::create(0.05f), 2); }, 6},
        LengthCase{"eased", [] { return EaseInOut::create(MoveBy::create(0.1f, Vec2(5, 5)), 2); }, 6},
        LengthCase{"spawn_takes_the_longest",
                   [] { return Spawn::create(Delay::create(0.05f), FadeOut::create(0.1f)); }, 6},
        LengthCase{"two_seconds", [] { return RotateBy::create(2, 10); }, 120},
        LengthCase{"just_over_a_frame", [] { return Delay::create(0.02f); }, 2}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Actions, AnActionIsFirstSteppedInTheFrameAfterItStarted) {
    node->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
    // Starting the move must not shift the node yet.
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    frames(1);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);  // one frame's worth, not two
}

TEST_F(Actions, ActionsStartedWhileActionsRunWaitForTheNextFrame) {
    std::vector<std::string> log;
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(Call::create([&] {
        log.push_back("first");
        other->runAction(Call::create([&] { log.push_back("started by first"); }));
    }));
    frames(1);
    // The inner action is started in the middle of stepping, on a node that had none. It must not
    // be picked up by the same pass.
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "started by first"}));
}

TEST_F(Actions, ActionsStartedInAnUpdateRunFromTheNextFrame) {
    auto* p = Probe::create();
    scene->addChild(p);
    p->onUpdate = [p](float) {
        // Starts the move only once: after its first step the position is no longer 0.
        if (p->getNumberOfRunningActions() == 0 && p->getPositionX() == 0)
            p->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
    };
    p->scheduleUpdate();
    frames(1);
    // The update started the move during this frame, so its first step of 10 points comes with the
    // next one.
    EXPECT_FLOAT_EQ(p->getPositionX(), 0);
    frames(1);
    EXPECT_NEAR(p->getPositionX(), 10, 1e-3);
}

TEST_F(Actions, WithinAFrameActionsStepInStartOrder) {
    std::vector<std::string> order;
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    // Each delay is three frames long, so all three calls fall in the same frame. b's two actions
    // have a's between them, which tells start order from an order that goes node by node.
    b->runAction(Sequence::create(Delay::create(0.05f), Call::create([&] { order.push_back("b1"); })));
    a->runAction(Sequence::create(Delay::create(0.05f), Call::create([&] { order.push_back("a"); })));
    b->runAction(Sequence::create(Delay::create(0.05f), Call::create([&] { order.push_back("b2"); })));
    frames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"b1", "a", "b2"}));
}

TEST_F(Actions, EqualLengthsStartedInOneFrameFinishInOneFrame) {
    std::vector<int> finished(4, -1);
    // The callbacks read this variable when they fire, so the loop below must count with it and
    // not with one of its own.
    int frame = 0;
    Node* nodes[4];
    for (auto*& n : nodes) {
        n = Node::create();
        scene->addChild(n);
    }
    // Four ways to make up 0.3 s, or 18 frames. Sums of float parts can differ in the last bits,
    // and that must not push one of them into frame 19.
    nodes[0]->runAction(Sequence::create(MoveTo::create(0.3f, Vec2(1, 1)), Call::create([&] { finished[0] = frame; })));
    nodes[1]->runAction(Sequence::create(FadeOut::create(0.1f), Delay::create(0.2f), Call::create([&] { finished[1] = frame; })));
    nodes[2]->runAction(Sequence::create(Repeat::create(Delay::create(0.1f), 3), Call::create([&] { finished[2] = frame; })));
    nodes[3]->runAction(Sequence::create(Delay::create(0.15f), Delay::create(0.15f), Call::create([&] { finished[3] = frame; })));
    for (frame = 1; frame <= 30; ++frame) frames(1);
    EXPECT_EQ(finished, (std::vector<int>{18, 18, 18, 18}));
}

TEST_F(Actions, ZeroLengthStepsPassInOneStepAndTheSequenceGoesOn) {
    int calls = 0;
    node->runAction(Sequence::create(Call::create([&] { ++calls; }), Call::create([&] { ++calls; }), Show::create(),
                                     MoveBy::create(0.1f, Vec2(60, 0))));
    frames(1);
    EXPECT_EQ(calls, 2);
    // The whole frame went on to the move.
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
}

TEST_F(Actions, TimeLeftOverCarriesIntoTheNextAction) {
    node->runAction(Sequence::create(Delay::create(0.025f), MoveBy::create(0.05f, Vec2(60, 0))));
    frames(2);  // 1/30 s: 0.025 of delay, then 1/120 s of the move
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    // Four frames are 0.0667 s; less the delay, 0.0417 s of the 0.05 s move have passed, five
    // sixths of 60 points.
    frames(2);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    frames(1);  // 0.0833 s > 0.075 s
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, RepeatsCarryLeftOverTimeIntoTheNextLoop) {
    // 1000 points a second, in loops of 0.025 s that never line up with frames.
    node->runAction(RepeatForever::create(MoveBy::create(0.025f, Vec2(25, 0))));
    Node* counted = Node::create();
    scene->addChild(counted);
    // Four loops last 0.1 s, so this one stops at 100 points in frame 6, while the endless one
    // reaches 200 in frame 12.
    counted->runAction(Repeat::create(MoveBy::create(0.025f, Vec2(25, 0)), 4));
    for (int n = 1; n <= 12; ++n) {
        frames(1);
        // A loop lasts one and a half frames. If the time left over at its end were lost, the node
        // would stand at 25 after frame 2, not at 33.3.
        EXPECT_NEAR(node->getPositionX(), n * 1000.0 / 60.0, 1e-2) << "frame " << n;
        EXPECT_NEAR(counted->getPositionX(), std::min(n * 1000.0 / 60.0, 100.0), 1e-2) << "frame " << n;
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(counted->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, AnEasedSequenceFiresItsCallOnceWhenReached) {
    for (float rate : {2.f, 3.f, 0.5f}) {
        int calls = 0;
        // Each round ends at (100, 100), and the moves are relative, so the next has to begin at
        // the origin again.
        node->setPosition(0, 0);
        node->runAction(EaseInOut::create(
            Sequence::create(MoveBy::create(0.25f, Vec2(100, 0)), Call::create([&] { ++calls; }),
                             MoveBy::create(0.25f, Vec2(0, 100))),
            rate));
        // 14 of 30 frames put t at 0.467. The curve meets one half at the middle for each rate, so
        // rate 2 gives 0.436 and rate 0.5 gives 0.483, both short of the call.
        frames(14);
        EXPECT_EQ(calls, 0) << rate;  // eased time is still before the half
        frames(16);
        EXPECT_EQ(calls, 1) << rate;
        EXPECT_FLOAT_EQ(node->getPositionX(), 100) << rate;
        EXPECT_FLOAT_EQ(node->getPositionY(), 100) << rate;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << rate;
    }
}

TEST_F(Actions, EaseInOutFollowsItsCurve) {
    // A move of 100 points over one second, so that the position reads as the eased time in
    // percent.
    node->runAction(EaseInOut::create(MoveTo::create(1, Vec2(100, 0)), 2));
    frames(15);  // t = 0.25: 0.5 * 0.5^2
    EXPECT_NEAR(node->getPositionX(), 12.5, 1e-2);
    frames(30);  // t = 0.75: 1 - 0.5 * 0.5^2
    EXPECT_NEAR(node->getPositionX(), 87.5, 1e-2);
}

TEST_F(Actions, RotateToSpinsTheWholeWayToTheExactAngle) {
    node->runAction(RotateTo::create(0.1f, 800));
    frames(3);
    // Halfway to 800. Taking the short way, to the equal angle of 80, would give 40 here.
    EXPECT_NEAR(node->getRotation(), 400, 1e-2);
    frames(3);
    EXPECT_FLOAT_EQ(node->getRotation(), 800);
}

TEST_F(Actions, FadesStartFromTheOpacityAtStart) {
    node->setOpacity(100);
    node->runAction(FadeTo::create(0.1f, 200));
    node->setOpacity(40);  // after the start: not where the fade begins
    frames(3);
    // Halfway from 100 to 200; a fade that began at 40 would be at 120.
    EXPECT_EQ(node->getOpacity(), 150);
    frames(3);
    EXPECT_EQ(node->getOpacity(), 200);

    // Fading out and in ends at 0 and 255 whatever the opacity was before.
    node->runAction(FadeOut::create(0.1f));
    frames(6);
    EXPECT_EQ(node->getOpacity(), 0);
    node->runAction(FadeIn::create(0.1f));
    frames(6);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(Actions, ShowHideAndRemoveSelf) {
    auto gone = coretest::flag();
    Probe* p = Probe::create(gone);
    scene->addChild(p);
    // Hide passes at once, and each delay takes three frames: Show comes in frame 3 and RemoveSelf
    // in frame 6, so `gone` must still be false after frame 5.
    p->runAction(Sequence::create(Hide::create(), Delay::create(0.05f), Show::create(), Delay::create(0.05f),
                                  RemoveSelf::create()));
    frames(1);
    EXPECT_FALSE(p->isVisible());
    frames(2);
    EXPECT_TRUE(p->isVisible());
    frames(2);
    EXPECT_FALSE(*gone);
    frames(1);
    EXPECT_TRUE(*gone);
}

TEST_F(Actions, ANodeMayRemoveItselfFromItsOwnCallback) {
    auto gone = coretest::flag();
    Probe* p = Probe::create(gone);
    scene->addChild(p);
    bool after = false;
    p->runAction(Sequence::create(Call::create([p] { p->removeFromParent(); }), Call::create([&] { after = true; })));
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
    frames(1);
    EXPECT_TRUE(*gone);
    EXPECT_FALSE(after);  // cleanup stopped the rest of the sequence
    // This action started after the one whose node was removed; removal in the middle of the pass
    // must not cost it its step.
    EXPECT_NEAR(other->getPositionX(), 10, 1e-3);
    // Steps once more, so that anything the removed node left behind in the running actions would
    // show up.
    frames(1);
}

TEST_F(Actions, StopAllActionsInsideACallbackIsSafe) {
    bool after = false;
    // The first action clears the list that is being stepped, itself included. The move and the
    // endless loop come later in start order, so neither gets a step.
    node->runAction(Sequence::create(Call::create([this] { node->stopAllActions(); }), Call::create([&] { after = true; })));
    node->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
    node->runAction(RepeatForever::create(Sequence::create(Delay::create(0.01f), Call::create([this] {
        node->stopAllActions();
    }))));
    frames(1);
    EXPECT_FALSE(after);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);  // stopped before its turn
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Further frames have to cope with the emptied list.
    frames(2);
}

TEST_F(Actions, TagsFindAndStopTheFirstMatch) {
    // runAction returns the action it started, so the tags can be set afterwards.
    Action* a = node->runAction(Delay::create(1));
    Action* b = node->runAction(Delay::create(1));
    Action* c = node->runAction(Delay::create(1));
    a->setTag(7);
    b->setTag(7);
    c->setTag(8);
    EXPECT_EQ(node->getActionByTag(7), a);
    // Takes out a alone, the earliest with this tag; b has the same tag and stays, next to c.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(node->getActionByTag(7), b);
    node->runAction(Delay::create(1))->setTag(8);
    // Takes out c and the action just added, which leaves b.
    node->stopAllActionsByTag(8);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAction(b);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
}

TEST_F(Actions, ActionsWaitWhileTheNodeIsPausedOrNotRunning) {
    node->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
    node->pause();
    frames(3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    node->resume();
    frames(3);
    // Half of the move after three frames: the three paused ones did not count, or it would be at
    // 60 already.
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);

    Node* loose = Node::create();
    // No parent holds the node during the next frames, so the test does; the release at the end
    // gives this hold back.
    loose->retain();
    loose->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
    frames(3);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 0);
    scene->addChild(loose);
    // The move begins only once the node is in the running scene, so it needs its full six frames
    // from here.
    frames(6);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 60);
    loose->release();
}

TEST_F(Actions, MovesByAddUpWithOtherMoves) {
    node->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
    // Each move must add just its own share to the position. If each wrote its start plus its
    // progress, the last to step would undo the other.
    node->runAction(MoveBy::create(0.1f, Vec2(0, 30)));
    frames(6);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_FLOAT_EQ(node->getPositionY(), 30);
}

TEST_F(Actions, AnActionAlreadyRunningIsNotStartedTwice) {
    Action* a = MoveBy::create(0.1f, Vec2(60, 0));
    a->retain();  // kept past its end to be run again
    node->runAction(a);
    // Turned down with a log line that names runAction. The count stays at 1 and the node ends at
    // 60, not 120.
    node->runAction(a);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(LogCapture::get().contains("runAction"));
    frames(6);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    node->runAction(a);  // finished: may run again, from where the node is now
    frames(6);
    EXPECT_FLOAT_EQ(node->getPositionX(), 120);
    a->release();
}

TEST_F(Actions, ClonesAreFreshCopies) {
    int calls = 0;
    Action* original = Sequence::create(MoveBy::create(0.05f, Vec2(30, 0)), Call::create([&] { ++calls; }));
    node->runAction(original);
    Node* twin = Node::create();
    scene->addChild(twin);
    // One of three frames, so the original stands at 10 of its 30 points when it is cloned.
    frames(1);  // the original is part-way through
    twin->runAction(original->clone());
    frames(6);
    // The cloned Call holds the same reference to `calls`, so both copies count here. The twin's
    // full 30 points show that the clone started from the beginning and not from the original's
    // progress.
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_FLOAT_EQ(twin->getPositionX(), 30);
}

}  // namespace
