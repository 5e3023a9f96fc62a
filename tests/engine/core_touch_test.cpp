// Touch dispatch: who is offered a touch, in which order, and who hears the rest of it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core_support.h"
#include "stage/Engine.h"
#include "stage/Event.h"
#include "stage/Node.h"

using namespace stage;
using coretest::EngineTest;

namespace {

using Events = std::vector<std::string>;

// Builds nodes whose listeners write "name:event" strings into one shared log, sends touches
// through the engine and compares the log with the expected sequence. offered() asks the
// dispatcher for its order without sending a touch, and take() empties the log so that the next
// check starts clean. OfferOrder adds a fixed tree for questions of order, and ClaimAndSwallow
// runs a table of claim and swallow settings. Siblings with equal z are offered last added first,
// which is why many tests add "c", "b", "a" to have a offered first.
class Touches : public EngineTest {
protected:
    // The base SetUp resets the engine, so it has to run before the scene is made and started.
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }

    // A node with a listener that records every event under `name`.
    Node* listening(const std::string& name, Node* parent, int localZ = 0, bool claims = false, bool swallows = false) {
        Node* node = Node::create();
        node->setName(name);
        parent->addChild(node, localZ);
        listen(node, name, claims, swallows);
        return node;
    }
    // The callbacks copy name, because the reference passed in may be gone by the time a touch
    // arrives, and reach the log through this. The value returned from onTouchBegan is what claims
    // the touch. Swallowing is a separate setting on the listener.
    TouchListener* listen(Node* node, const std::string& name, bool claims, bool swallows) {
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(swallows);
        l->onTouchBegan = [this, name, claims](Touch*) {
            events.push_back(name + ":began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*) { events.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*) { events.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*) { events.push_back(name + ":cancelled"); };
        engine().getEventDispatcher().addTouchListener(l, node);
        // Stored as a plain pointer, so the entry is usable just as long as the listener lives.
        // Using a name again replaces the earlier entry.
        listeners[name] = l;
        return l;
    }
    // Gives the names of the nodes, not those passed to listen(). A node with two listeners
    // therefore appears twice under one name.
    Events offered() {
        Events names;
        for (TouchListener* l : engine().getEventDispatcher().touchOrder(scene)) names.push_back(l->getNode()->getName());
        return names;
    }
    // Swapping with an empty list hands over the log and clears it in one step. Calling it and
    // ignoring the result discards events a test does not care about.
    Events take() {
        Events out;
        out.swap(events);
        return out;
    }
    void tap() {
        engine().touchBegan(100, 100);
        engine().touchEnded(100, 100);
    }

    Scene* scene = nullptr;
    Events events;
    std::map<std::string, TouchListener*> listeners;
};

// The tree used by the order cases:
//   scene: top (global z 10, local z -5), back (-1), panel (0) with under (-1)
//   and over (0), late (0, added after panel), low (global z -3, local z 100).
class OfferOrder : public Touches {
protected:
    // Tests that go through several cases call this again to get a fresh engine and an unchanged
    // tree, so the pointers below are reassigned on each call.
    void SetUp() override {
        Touches::SetUp();
        // Local z -5 draws top before its siblings, so it would be offered late if global z did
        // not win.
        top = listening("top", scene, -5);
        top->setGlobalZOrder(10);
        listening("back", scene, -1);
        panel = listening("panel", scene, 0);
        listening("under", panel, -1);
        listening("over", panel, 0);
        late = listening("late", scene, 0);
        // The reverse of top: local z 100 draws it last, yet global z -3 must put it at the end of
        // the offer.
        low = listening("low", scene, 100);
        low->setGlobalZOrder(-3);
    }
    Node* top = nullptr;
    Node* panel = nullptr;
    Node* late = nullptr;
    Node* low = nullptr;
};

// Global z makes three groups: top at 10, low at -3 and the rest at 0. That middle group is drawn
// back, under, panel, over, late, and the offer runs through it backwards.
TEST_F(OfferOrder, GlobalZFirstThenLastDrawnFirst) {
    const Events expected{"top", "late", "over", "panel", "under", "back", "low"};
    EXPECT_EQ(offered(), expected);
    // None of these listeners claims the touch, so nothing stops the offer and the log shows the
    // whole order.
    engine().touchBegan(1, 1);
    Events began;
    // Cuts the entry at the colon, so "top:began" becomes "top" and can be compared with the same
    // list.
    for (const std::string& e : take()) began.push_back(e.substr(0, e.find(':')));
    EXPECT_EQ(began, expected);
}

// Example for the first case: at -2, late is drawn before back at -1, so the middle group is drawn
// late, back, under, panel, over and offered the other way round.
TEST_F(OfferOrder, ChangesOfZOrderChangeTheOffer) {
    struct Case {
        const char* what;
        std::function<void()> change;
        Events expected;
    };
    // The lambdas capture by reference, so they see the nodes made by the SetUp call in the loop
    // and not those that existed when the table was built.
    const Case cases[] = {
        {"a sibling below zero is drawn before its parent's later children",
         [&] { late->setLocalZOrder(-2); },
         {"top", "over", "panel", "under", "back", "late", "low"}},
        {"raising a parent raises its children with it",
         [&] { panel->setLocalZOrder(200); },
         {"top", "over", "panel", "under", "late", "back", "low"}},
        {"global z outranks any drawing order",
         [&] { panel->getChildByName("under")->setGlobalZOrder(20); },
         {"under", "top", "late", "over", "panel", "back", "low"}},
    };
    for (const Case& c : cases) {
        SetUp();
        c.change();
        EXPECT_EQ(offered(), c.expected) << c.what;
    }
}

// The order is kept between queries: after each change the kept answer must
// be the one a fresh walk gives, and the change must matter.
TEST_F(OfferOrder, TheKeptOrderFollowsEveryChange) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"local z", [&] { late->setLocalZOrder(-2); }},
        {"global z", [&] { panel->getChildByName("under")->setGlobalZOrder(20); }},
        {"a node added", [&] { listening("new", scene, 50); }},
        {"a node removed", [&] { panel->removeFromParent(); }},
        {"a listener disabled", [&] { listeners["over"]->setEnabled(false); }},
        {"a listener removed", [&] { engine().getEventDispatcher().removeTouchListener(listeners["back"]); }},
        {"a second listener on a node", [&] { listen(top, "top2", false, false); }},
        {"a subtree leaves and comes back",
         [&] {
             // Holds panel while it has no parent. Removal without cleanup leaves the subtree as
             // it was, and joining top, which is drawn earlier, changes its place in the order.
             panel->retain();
             panel->removeFromParentAndCleanup(false);
             top->addChild(panel);
             panel->release();
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        // This query also makes the dispatcher keep an order. Without it the change would meet
        // nothing stale and the comparison below would prove little.
        const Events before = offered();
        c.change();
        const Events kept = offered();
        // Discards the kept order, so the next query has to walk the tree again.
        EventDispatcher::touchOrderChanged();
        const Events fresh = offered();
        EXPECT_EQ(kept, fresh) << c.what;
        // Guards the case itself: if the change left the order alone, a stale answer would pass
        // the check above.
        EXPECT_NE(fresh, before) << c.what;
    }
}

// Index 0 belongs to a, 1 to b and 2 to c, which is the order of the offer and the reverse of the
// order in which they are added.
struct ClaimCase {
    const char* what;
    bool claims[3];
    bool swallows[3];
    Events began;
    Events ended;
};

class ClaimAndSwallow : public Touches, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ClaimAndSwallow, OnlyClaimersHearTheRestOfTheTouch) {
    const ClaimCase& c = GetParam();
    // Added in this order, a is drawn last and so is offered first.
    const char* names[3] = {"c", "b", "a"};
    for (int i = 0; i < 3; ++i) {
        // Turns the adding order into the table's order: i = 0 adds c with settings 2, and i = 2
        // adds a with settings 0.
        int k = 2 - i;
        listening(names[i], scene, 0, c.claims[k], c.swallows[k]);
    }
    engine().touchBegan(5, 5);
    EXPECT_EQ(take(), c.began);
    engine().touchEnded(5, 5);
    EXPECT_EQ(take(), c.ended);
}

// In the second row b claims and swallows, so c is not offered the touch although it would claim
// it. In the third, a swallows without claiming, which stops nothing; b then claims without
// swallowing, so c is still offered the touch but b alone hears the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClaimAndSwallow,
    ::testing::Values(
        ClaimCase{"swallowing_claimer_stops_the_offer", {true, true, true}, {true, false, false}, {"a:began"}, {"a:ended"}},
        ClaimCase{"non_swallowing_claimer_lets_others_claim",
                  {true, true, true},
                  {false, true, false},
                  {"a:began", "b:began"},
                  {"a:ended", "b:ended"}},
        ClaimCase{"swallowing_without_claiming_passes_it_on",
                  {false, true, false},
                  {true, false, false},
                  {"a:began", "b:began", "c:began"},
                  {"b:ended"}},
        ClaimCase{"unclaimed_goes_nowhere", {false, false, false}, {false, false, false}, {"a:began", "b:began", "c:began"}, {}},
        ClaimCase{"claim_order_is_offer_order",
                  {true, false, true},
                  {false, false, false},
                  {"a:began", "b:began", "c:began"},
                  {"a:ended", "c:ended"}}),
    [](const auto& info) { return std::string(info.param.what); });

// The claimers stand on both sides of b in the order, so the log shows that b is skipped and that
// a still comes before c.
TEST_F(Touches, MovesAndCancelsReachClaimersOnly) {
    listening("c", scene, 0, true);
    listening("b", scene, 0, false);
    listening("a", scene, 0, true);
    engine().touchBegan(1, 1);
    take();
    engine().touchMoved(2, 2);
    EXPECT_EQ(take(), (Events{"a:moved", "c:moved"}));
    engine().touchCancelled(2, 2);
    EXPECT_EQ(take(), (Events{"a:cancelled", "c:cancelled"}));
    engine().touchEnded(2, 2);  // the touch is over: nothing more
    EXPECT_EQ(take(), Events{});
}

TEST_F(Touches, TheTouchCarriesItsLocations) {
    Node* n = listening("n", scene, 0, true);
    std::vector<Vec2> seen;
    // Replaces the recording callback for moves; the one that claims the touch stays in place.
    listeners["n"]->onTouchMoved = [&](Touch* t) {
        seen = {t->getLocation(), t->getPreviousLocation(), t->getStartLocation()};
    };
    engine().touchBegan(1, 2);
    engine().touchMoved(3, 4);
    // After a single move the previous location is still the start, so the last two values are
    // equal.
    EXPECT_EQ(seen, (std::vector<Vec2>{Vec2(3, 4), Vec2(1, 2), Vec2(1, 2)}));
    EXPECT_TRUE(engine().isTouching());
    engine().touchEnded(3, 4);
    EXPECT_FALSE(engine().isTouching());
    EXPECT_NE(n, nullptr);
}

// Covers a node hidden by its own flag and one hidden by its parent's. The parent was added after
// hidden, so its child is drawn later and offered first.
TEST_F(Touches, HiddenNodesStillHearTouches) {
    Node* hidden = listening("hidden", scene, 0, true);
    hidden->setVisible(false);
    Node* parent = Node::create();
    scene->addChild(parent);
    parent->setVisible(false);
    listening("insideHidden", parent, 0, true);
    tap();
    EXPECT_EQ(take(), (Events{"insideHidden:began", "hidden:began", "insideHidden:ended", "hidden:ended"}));
}

// Three listeners are left out for different reasons: one is disabled, one sits on a node without
// a scene and one is in a scene that is not running.
TEST_F(Touches, OnlyEnabledListenersOfNodesInTheRunningSceneAreOffered) {
    listening("shown", scene);
    listening("disabled", scene);
    listeners["disabled"]->setEnabled(false);
    Node* loose = Node::create();
    loose->setName("loose");
    // Nothing else holds this node for the length of the test. The matching release comes at the
    // end, as for the other scene.
    loose->retain();
    listen(loose, "loose", true, false);
    Scene* other = Scene::create();
    other->retain();
    listening("elsewhere", other);
    EXPECT_EQ(offered(), (Events{"shown"}));
    tap();
    // shown does not claim the touch, so the tap's end is not reported to it.
    EXPECT_EQ(take(), (Events{"shown:began"}));
    loose->release();
    other->release();
}

// b has claimed the touch and would be next after a for moves and the end. Its destruction has to
// take it out of the claimers without disturbing a and c.
TEST_F(Touches, AListenerWhoseNodeIsDestroyedMidTouchHearsNothingMore) {
    listening("c", scene, 0, true);
    Node* doomed = listening("b", scene, 0, true);
    listening("a", scene, 0, true);
    const size_t before = engine().getEventDispatcher().touchListenerCount();
    ReleasePool::get().drain();  // only their parents hold the nodes now
    engine().touchBegan(1, 1);
    take();
    doomed->removeFromParent();  // destroyed here, listener with it
    EXPECT_EQ(engine().getEventDispatcher().touchListenerCount(), before - 1);
    engine().touchMoved(2, 2);
    engine().touchEnded(2, 2);
    EXPECT_EQ(take(), (Events{"a:moved", "c:moved", "a:ended", "c:ended"}));
}

TEST_F(Touches, AListenerDroppedByAnEarlierOneInTheSameEventHearsNothing) {
    listening("c", scene, 0, true);
    Node* doomed = listening("b", scene, 0, true);
    listening("a", scene, 0, true);
    ReleasePool::get().drain();
    engine().touchBegan(1, 1);
    take();
    // a hears the end first and destroys b's node while the same event is still being passed on.
    // The dispatcher must then step over b and go on to c.
    listeners["a"]->onTouchEnded = [&](Touch*) {
        events.push_back("a:ended");
        doomed->removeFromParent();
    };
    engine().touchEnded(1, 1);
    EXPECT_EQ(take(), (Events{"a:ended", "c:ended"}));

    // And in the offer itself.
    TouchListener* c = listeners["c"];
    // c is captured by value as a plain pointer. Returning false keeps the offer going, so c would
    // have been asked next had it not been removed a line earlier.
    listeners["a"]->onTouchBegan = [&, c](Touch*) {
        events.push_back("a:began");
        engine().getEventDispatcher().removeTouchListener(c);
        return false;
    };
    engine().touchBegan(1, 1);
    // b went with its node in the first half, so with c removed a is the only one left to record
    // anything.
    EXPECT_EQ(take(), (Events{"a:began"}));
    engine().touchEnded(1, 1);
}

TEST_F(Touches, ARemovedListenerHearsNothingMore) {
    listening("b", scene, 0, true);
    listening("a", scene, 0, true);
    engine().touchBegan(1, 1);
    take();
    // Takes away the listener but leaves its node in the scene, unlike the tests above where the
    // node goes too.
    engine().getEventDispatcher().removeTouchListener(listeners["a"]);
    engine().touchEnded(1, 1);
    EXPECT_EQ(take(), (Events{"b:ended"}));
}

// a claims in rounds 0 and 2 and declines in 1 and 3. If a claim were remembered from one touch to
// the next, the alternating pattern would break.
TEST_F(Touches, EachNewTouchIsOfferedAfresh) {
    bool aClaims = true;
    listening("b", scene, 0, true);
    Node* a = listening("a", scene);
    listeners["a"]->onTouchBegan = [&](Touch*) {
        events.push_back("a:began");
        return aClaims;
    };
    // Swallowing stays on in all four rounds. In the odd ones it has no effect because a does not
    // claim, so b gets its turn.
    listeners["a"]->setSwallowTouches(true);
    for (int round = 0; round < 4; ++round) {
        // The callback refers to this variable, so the new value applies to the tap that follows.
        aClaims = round % 2 == 0;
        tap();
        Events expected =
            aClaims ? Events{"a:began", "a:ended"} : Events{"a:began", "b:began", "b:ended"};
        EXPECT_EQ(take(), expected) << "round " << round;
    }
    EXPECT_NE(a, nullptr);
}

// One touch is tracked at a time. The old one is cancelled before the new one is offered, so a
// listener gets an ending for the first before it hears of the second.
TEST_F(Touches, ANewTouchBeforeTheEndCancelsTheOldOne) {
    listening("a", scene, 0, true);
    engine().touchBegan(1, 1);
    engine().touchBegan(2, 2);
    EXPECT_EQ(take(), (Events{"a:began", "a:cancelled", "a:began"}));
    engine().touchEnded(2, 2);
    EXPECT_EQ(take(), (Events{"a:ended"}));
}

// The late end finds no touch in progress, so the cancel stays the last event the listener gets.
TEST_F(Touches, GoingToTheBackgroundCancelsATouchInProgress) {
    listening("a", scene, 0, true);
    engine().touchBegan(1, 1);
    engine().enterBackground();
    engine().touchEnded(1, 1);
    EXPECT_EQ(take(), (Events{"a:began", "a:cancelled"}));
}

// Both listeners claim and swallow, so whichever is offered the touch first shuts the other out
// and the log names the winner.
TEST_F(Touches, OfSeveralListenersOnOneNodeTheLatestIsOfferedFirst) {
    Node* n = listening("first", scene, 0, true, true);
    listen(n, "second", true, true);
    tap();
    EXPECT_EQ(take(), (Events{"second:began", "second:ended"}));
}

TEST_F(Touches, ListenersGoWithTheirNode) {
    Node* n = Node::create();
    scene->addChild(n);
    TouchListener* l = TouchListener::create();
    n->attachListener(l);
    EXPECT_EQ(l->getNode(), n);
    EXPECT_EQ(engine().getEventDispatcher().touchListenerCount(), 1u);
    n->detachListener(l);
    EXPECT_EQ(engine().getEventDispatcher().touchListenerCount(), 0u);
    // The listener must be attached again before the pool drains. While detached it has no node to
    // hold it, and draining could destroy it.
    n->attachListener(l);
    // Leaves the scene holding the node and the node holding the listener, so the removal below
    // ends both.
    ReleasePool::get().drain();
    n->removeFromParent();  // destroyed: nothing else holds it
    EXPECT_EQ(engine().getEventDispatcher().touchListenerCount(), 0u);
}

}  // namespace
