// Scene graph: geometry, opacity, child order, attach and detach.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core_support.h"
#include "stage/Action.h"
#include "stage/Engine.h"
#include "stage/Event.h"
#include "stage/Node.h"
#include "stage/Physics.h"

using namespace stage;
using coretest::EngineTest;
using coretest::Probe;

namespace {

// Builds small node trees through the public calls and checks what the scene graph makes of them:
// geometry, displayed opacity, child order, running state, lifetime and physics bodies. Two
// parameterized fixtures run their tables of cases, and the other tests work on EngineTest
// directly, which resets the engine before and after a test. A created node is held by the release
// pool until the pool drains. Tests about destruction therefore drain it or step a frame first,
// and tests that read a node after its removal retain it beforehand.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3);
    EXPECT_NEAR(r.origin.y, y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

// Takes the names in the order getChildren() gives, so one comparison checks both which children
// are there and how they are sorted.
std::vector<std::string> namesOf(const Node* parent) {
    std::vector<std::string> out;
    for (Node* c : parent->getChildren()) out.push_back(c->getName());
    return out;
}

// The node comes back without an extra reference. The caller has to attach or retain it before the
// pool drains.
Node* named(const std::string& name) {
    Node* n = Node::create();
    n->setName(name);
    return n;
}

}  // namespace

// One row of the bounding box table. Rotation is in degrees with positive values turning
// clockwise, and expected is in the parent's space. The text in what also becomes the name of the
// generated test, so two rows must not share it.
struct BoxCase {
    const char* what;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Rect expected;
};

class BoundingBox : public EngineTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoundingBox, IsTheParentSpaceBoxOfTheTransformedRect) {
    const BoxCase& c = GetParam();
    Node* n = Node::create();
    n->setPosition(c.position);
    n->setAnchorPoint(c.anchor);
    n->setContentSize(c.size);
    n->setScaleX(c.scaleX);
    n->setScaleY(c.scaleY);
    n->setRotation(c.rotation);
    expectRect(n->getBoundingBox(), c.expected.origin.x, c.expected.origin.y, c.expected.size.width,
               c.expected.size.height);
}

// Distance from the centre of a 100 by 100 square to its corner, about 70.71. Turned by 45
// degrees, the corners lie on the axes, so the box runs from -70.71 to 70.71 both ways.
const float kHalfDiagonal = 50.f * std::sqrt(2.f);

// Scaling works about the anchor: 40 by 20 at scale 2 becomes 80 by 40 around (100, 100), so the
// origin is (100 - 40, 100 - 20) = (60, 80). A clockwise quarter turn takes (100, 0) to (0, -100)
// and (0, 50) to (50, 0), which gives the box (0, -100, 50, 100). 450 degrees is one full turn
// plus 90, hence the same box.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBox,
    ::testing::Values(BoxCase{"plain", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, Rect(10, 20, 100, 50)},
                      BoxCase{"centre anchor", {100, 100}, {.5f, .5f}, {40, 20}, 1, 1, 0, Rect(80, 90, 40, 20)},
                      BoxCase{"scaled about the anchor", {100, 100}, {.5f, .5f}, {40, 20}, 2, 2, 0,
                              Rect(60, 80, 80, 40)},
                      // Clockwise: the rect's right edge swings below the origin.
                      BoxCase{"quarter turn clockwise", {0, 0}, {0, 0}, {100, 50}, 1, 1, 90, Rect(0, -100, 50, 100)},
                      BoxCase{"quarter turn back", {0, 0}, {0, 0}, {100, 50}, 1, 1, -90, Rect(-50, 0, 50, 100)},
                      BoxCase{"angles are not wrapped but act alike", {0, 0}, {0, 0}, {100, 50}, 1, 1, 450,
                              Rect(0, -100, 50, 100)},
                      BoxCase{"mirrored", {0, 0}, {0, 0}, {100, 50}, -1, 1, 0, Rect(-100, 0, 100, 50)},
                      BoxCase{"eighth turn about the centre", {0, 0}, {.5f, .5f}, {100, 100}, 1, 1, 45,
                              Rect(-kHalfDiagonal, -kHalfDiagonal, 2 * kHalfDiagonal, 2 * kHalfDiagonal)}),
    [](const auto& info) {
        std::string s = info.param.what;
        // GoogleTest accepts just letters, digits and underscores in a parameterized test name, so
        // "centre anchor" becomes "centre_anchor". The cast matters because isalnum is undefined
        // for negative char values.
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

// Converts points through three levels and back, in both directions, so that an error in either
// conversion shows up as a point that fails to return. The tolerance allows for float rounding
// over the whole chain.
TEST_F(EngineTest, WorldAndNodeSpaceAreExactInverses) {
    Node* root = Node::create();
    root->setPosition(100, 200);
    root->setContentSize(Size(200, 100));
    root->setAnchorPoint(Vec2(.5f, .5f));
    root->setRotation(30);
    root->setScale(1.5f);
    Node* mid = Node::create();
    mid->setPosition(10, 20);
    mid->setRotation(-75);
    // Unequal scales above a rotated child shear the child's space. An inverse built by just
    // negating the angles and dividing by the scales would fail here.
    mid->setScaleX(0.5f);
    mid->setScaleY(2.f);
    Node* leaf = Sprite::create();
    leaf->setContentSize(Size(30, 40));
    leaf->setPosition(-7, 3);
    // 800 degrees is two full turns plus 80, so angles beyond one turn take part in the round trip
    // too.
    leaf->setRotation(800);
    root->addChild(mid);
    mid->addChild(leaf);
    for (const Vec2& p : {Vec2(0, 0), Vec2(12.5f, -3), Vec2(-400, 250), Vec2(30, 40)}) {
        Vec2 back = leaf->convertToNodeSpace(leaf->convertToWorldSpace(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
        Vec2 world = leaf->convertToWorldSpace(leaf->convertToNodeSpace(p));
        EXPECT_NEAR(world.x, p.x, 1e-3);
        EXPECT_NEAR(world.y, p.y, 1e-3);
    }
}

TEST_F(EngineTest, WorldSpaceComposesEveryParent) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 10);
    parent->addChild(child);
    // The child's offset is scaled before the parent's position is added: 100 + 2 * 10 = 120 on
    // both axes.
    Vec2 origin = child->convertToWorldSpace(Vec2(0, 0));
    EXPECT_FLOAT_EQ(origin.x, 120);
    EXPECT_FLOAT_EQ(origin.y, 120);

    // Scale and position go back to neutral so that the rotation alone decides the next result:
    // (10, 10) turns clockwise to (10, -10).
    parent->setScale(1);
    parent->setPosition(0, 0);
    parent->setRotation(90);  // clockwise: +x goes to -y
    Vec2 turned = child->convertToWorldSpace(Vec2(0, 0));
    EXPECT_NEAR(turned.x, 10, 1e-4);
    EXPECT_NEAR(turned.y, -10, 1e-4);

    Sprite* s = Sprite::create();
    s->setContentSize(Size(40, 20));
    s->setPosition(100, 100);
    // The AR conversions measure from the anchor point instead of the lower left corner. A
    // sprite's anchor is its centre and sits at its position, so (0, 0) maps to (100, 100).
    Vec2 at = s->convertToWorldSpaceAR(Vec2(0, 0));
    EXPECT_FLOAT_EQ(at.x, 100);
    EXPECT_FLOAT_EQ(at.y, 100);
    // (80, 90) is the lower left corner of the 40 by 20 sprite centred on (100, 100), so it lies
    // half a size away from the anchor: (-20, -10).
    Vec2 corner = s->convertToNodeSpaceAR(Vec2(80, 90));
    EXPECT_FLOAT_EQ(corner.x, -20);
    EXPECT_FLOAT_EQ(corner.y, -10);

    // Scaled to nothing: no world point lies inside it.
    s->setScale(0);
    // A zero scale has no inverse, so no exact value is expected, just a point outside the rect.
    // The probe point is the sprite's own position, which at scale 1 would map to (20, 10), well
    // inside.
    Vec2 inside = s->convertToNodeSpace(Vec2(100, 100));
    EXPECT_FALSE(Rect(0, 0, 40, 20).containsPoint(inside));
}

// A root, mid, leaf chain. The two flags say whether that node passes its opacity on to its
// children; the leaf needs none because it has no children here.
struct OpacityCase {
    uint8_t root;
    bool rootCascades;
    uint8_t mid;
    bool midCascades;
    uint8_t leaf;
    uint8_t expectedLeaf;
};

class OpacityCascade : public EngineTest, public ::testing::WithParamInterface<OpacityCase> {};

// The tree is linked before the opacities and flags are set, so the displayed value has to follow
// changes made after attachment.
TEST_P(OpacityCascade, MultipliesOnlyThroughCascadingParents) {
    const OpacityCase& c = GetParam();
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    root->setOpacity(c.root);
    root->setCascadeOpacityEnabled(c.rootCascades);
    mid->setOpacity(c.mid);
    mid->setCascadeOpacityEnabled(c.midCascades);
    leaf->setOpacity(c.leaf);
    EXPECT_EQ(leaf->getOpacity(), c.leaf);  // stored as set, whatever the parents
    EXPECT_EQ(leaf->getDisplayedOpacity(), c.expectedLeaf);
}

// Worked example from the third row: mid shows 128 * 255 / 255 = 128, and the leaf shows 128 * 200
// / 255 = 100.4, stored as 100. In the last row mid is fully transparent but does not cascade, so
// the leaf keeps its 77.
INSTANTIATE_TEST_SUITE_P(Cases, OpacityCascade,
                         ::testing::Values(OpacityCase{128, false, 255, false, 200, 200},
                                           // The middle node does not pass it on.
                                           OpacityCase{128, true, 255, false, 200, 200},
                                           OpacityCase{128, true, 255, true, 200, 100},
                                           OpacityCase{0, true, 255, true, 255, 0},
                                           OpacityCase{255, true, 51, true, 255, 51},
                                           OpacityCase{255, false, 0, false, 77, 77}));

// A fully transparent parent makes the strongest case: had the child inherited anything, it would
// show 0 instead of 255.
TEST_F(EngineTest, CascadeIsOffByDefault) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(0);
    EXPECT_FALSE(parent->isCascadeOpacityEnabled());
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
}

TEST_F(EngineTest, DefaultAnchorsFollowTheKindOfNode) {
    struct Case {
        const char* what;
        Node* node;
        Vec2 anchor;
    };
    // None of these nodes has a parent. The release pool keeps them alive until the loop has read
    // them, so it must not be drained in between.
    const Case cases[] = {
        {"Node", Node::create(), Vec2(0, 0)},
        {"Layer", Layer::create(), Vec2(0, 0)},
        {"ColorLayer", ColorLayer::create(Color4B(1, 2, 3, 4)), Vec2(0, 0)},
        {"Scene", Scene::create(), Vec2(0, 0)},
        {"Sprite", Sprite::create(), Vec2(.5f, .5f)},
        {"ParticleSystem", ParticleSystem::create("none.plist"), Vec2(.5f, .5f)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.node->getAnchorPoint(), c.anchor) << c.what;
}

// Children with equal local z stay in the order they were added. A change of z moves a child among
// its new equals by that first arrival, not by the time of the change.
TEST_F(EngineTest, ChildrenSortByLocalZThenArrivalWhichResortingKeeps) {
    Node* parent = Node::create();
    parent->addChild(named("a"), 0);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 0);
    parent->addChild(named("d"), 1);
    parent->addChild(named("e"), -1);
    // The -1 group comes first with b before e, then a and c at 0, then d at 1.
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "e", "a", "c", "d"}));

    // c arrived before e: moving it to -1 puts it between b and e.
    parent->getChildByName("c")->setLocalZOrder(-1);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "c", "e", "a", "d"}));
    // Moving to 5 takes b past d, which stands at 1, although b arrived earlier.
    parent->getChildByName("b")->setLocalZOrder(5);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"c", "e", "a", "d", "b"}));
}

// Two children share a name and a tag, so the result shows which one a lookup meets first. The one
// at z -1 was added second but sorts ahead of the one at 0.
TEST_F(EngineTest, LookupsSearchDirectChildrenInDrawOrder) {
    Node* parent = Node::create();
    Node* first = named("x");
    Node* drawnFirst = named("x");
    parent->addChild(first, 0, 3);
    parent->addChild(drawnFirst, -1, 3);
    // The grandchild carries a name and a tag found nowhere else in the tree, so a lookup that
    // went below the direct children would return it instead of null.
    Node* grandchild = named("deep");
    grandchild->setTag(9);
    first->addChild(grandchild);

    EXPECT_EQ(parent->getChildByName("x"), drawnFirst);
    EXPECT_EQ(parent->getChildByTag(3), drawnFirst);
    EXPECT_EQ(parent->getChildByName("deep"), nullptr);
    EXPECT_EQ(parent->getChildByTag(9), nullptr);
    EXPECT_EQ(Node::create()->getTag(), Node::INVALID_TAG);
}

// The pair is linked before it joins the scene, so the grandchild can start running only if
// entering is passed down the tree.
TEST_F(EngineTest, AddingToARunningParentEntersTheSubtreeAndRemovingExitsIt) {
    Scene* scene = runScene();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    child->addChild(grandchild);
    EXPECT_FALSE(grandchild->isRunning());
    scene->addChild(child);
    EXPECT_TRUE(child->isRunning());
    EXPECT_TRUE(grandchild->isRunning());
    EXPECT_EQ(grandchild->getScene(), scene);

    // This reference keeps the child, and through it the grandchild, readable after the scene has
    // let go. It is given back at the end.
    child->retain();
    scene->removeChild(child);
    EXPECT_FALSE(child->isRunning());
    EXPECT_FALSE(grandchild->isRunning());
    EXPECT_EQ(child->getParent(), nullptr);
    // The grandchild was not removed itself. Its scene is null because the chain of parents above
    // it no longer ends in one.
    EXPECT_EQ(grandchild->getScene(), nullptr);
    child->release();
}

TEST_F(EngineTest, ARemovedChildNobodyHoldsIsDestroyedAtOnce) {
    Scene* scene = runScene();
    auto destroyed = coretest::flag();
    Probe* child = Probe::create(destroyed);
    scene->addChild(child);
    ReleasePool::get().drain();  // only the parent holds it now
    // The child pointer is dangling after this call, so just the shared flag may be read from here
    // on.
    scene->removeChild(child);
    EXPECT_TRUE(*destroyed);
}

// Both the removed node and its grandchild are given work, so the checks show whether cleanup
// reaches below the node being removed.
TEST_F(EngineTest, RemovalWithCleanupStopsTheSubtreeWithoutItKeepsIt) {
    Scene* scene = runScene();
    for (bool cleanup : {true, false}) {
        Node* child = Node::create();
        Node* grandchild = Node::create();
        child->addChild(grandchild);
        scene->addChild(child);
        child->runAction(MoveBy::create(1, Vec2(10, 0)));
        grandchild->runAction(MoveBy::create(1, Vec2(10, 0)));
        grandchild->schedule([](float) {}, "tick");
        // Keeps the pair alive past the removal. Destruction would end the actions as well and
        // hide the difference between the two modes.
        child->retain();
        child->removeFromParentAndCleanup(cleanup);
        // Each node got one action, so one remains when cleanup is false and none when it is true.
        const size_t left = cleanup ? 0 : 1;
        EXPECT_EQ(child->getNumberOfRunningActions(), left) << cleanup;
        EXPECT_EQ(grandchild->getNumberOfRunningActions(), left) << cleanup;
        EXPECT_EQ(grandchild->isScheduled("tick"), !cleanup) << cleanup;
        child->release();
    }
}

TEST_F(EngineTest, ReparentingKeepsTheNodeAndItsActions) {
    Scene* scene = runScene();
    Node* from = Node::create();
    Node* to = Node::create();
    scene->addChild(from);
    scene->addChild(to);
    auto destroyed = coretest::flag();
    Probe* moving = Probe::create(destroyed);
    from->addChild(moving);
    moving->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
    frames(1);  // the pool has let go: only `from` holds it

    // With `from` as the sole holder, the removal would destroy the node before `to` could take
    // it. The extra reference bridges the gap and can go once the new parent holds the node.
    moving->retain();
    // Passing false leaves the running move in place. With true the node would change parents but
    // stop where it stood.
    moving->removeFromParentAndCleanup(false);
    to->addChild(moving);
    moving->release();
    EXPECT_FALSE(*destroyed);
    EXPECT_EQ(moving->getParent(), to);
    EXPECT_TRUE(moving->isRunning());

    // A direct addChild to another parent moves it the same way.
    from->addChild(moving);
    EXPECT_EQ(moving->getParent(), from);
    // The old parent must have dropped the node; a node listed under two parents would be drawn
    // and released twice.
    EXPECT_EQ(to->getChildrenCount(), 0u);

    // One frame ran before the moves and five run after them. Together they have to finish the 0.1
    // second action, which ends at 60 only if it was carried along.
    frames(5);
    EXPECT_FLOAT_EQ(moving->getPositionX(), 60);
    EXPECT_FALSE(*destroyed);
}

// Both the indirect loop, b taking its own parent, and the direct one, a taking itself, must be
// refused. A loop would leave walks up or down the tree without an end.
TEST_F(EngineTest, ANodeCannotBecomeItsOwnDescendant) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    b->addChild(a);
    a->addChild(a);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    // SetUp clears the captured log, so this message comes from the calls above.
    EXPECT_TRUE(LogCapture::get().contains("addChild"));
}

TEST_F(EngineTest, DestroyingANodeDropsItsListenersActionsAndUpdates) {
    Scene* scene = runScene();
    auto destroyed = coretest::flag();
    Probe* node = Probe::create(destroyed);
    scene->addChild(node);
    TouchListener* listener = TouchListener::create();
    // The listener has to outlive its node so that its cleared link can be read afterwards.
    listener->retain();
    node->attachListener(listener);
    node->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    node->scheduleUpdate();
    // Counted after attaching, so the node's destruction must bring the number down by exactly
    // one.
    const size_t listeners = engine().getEventDispatcher().touchListenerCount();
    // Starts the action and the update and lets the pool give up its reference, which leaves the
    // scene as the node's holder.
    frames(1);

    node->removeFromParent();
    EXPECT_TRUE(*destroyed);
    EXPECT_EQ(engine().getEventDispatcher().touchListenerCount(), listeners - 1);
    EXPECT_EQ(listener->getNode(), nullptr);
    frames(2);  // nothing is stepped on the dead node
    listener->release();
}

// isVisible() reports the node's own flag, while isVisibleOnScreen() follows the parents too. The
// tree hangs in no scene, so the latter asks about flags and not about running.
TEST_F(EngineTest, VisibleOnScreenNeedsEveryAncestorVisible) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    EXPECT_TRUE(leaf->isVisibleOnScreen());
    mid->setVisible(false);
    EXPECT_TRUE(leaf->isVisible());
    EXPECT_FALSE(leaf->isVisibleOnScreen());
}

TEST_F(EngineTest, BodiesJoinTheSceneWorldWhileTheirNodeRuns) {
    Scene* scene = Scene::createWithPhysics();
    // ASSERT ends the test here, since the lines below would dereference a null world.
    ASSERT_NE(scene->getPhysicsWorld(), nullptr);
    engine().runWithScene(scene);
    PhysicsWorld* world = scene->getPhysicsWorld();

    Node* a = Node::create();
    a->setPhysicsBody(PhysicsBody::createCircle(10));
    // The node has its body but is not in the scene yet, so the world does not know of it.
    EXPECT_EQ(world->bodyCount(), 0u);
    scene->addChild(a);
    EXPECT_EQ(world->bodyCount(), 1u);

    Node* b = Node::create();
    scene->addChild(b);
    b->setPhysicsBody(PhysicsBody::createCircle(5));  // given while running
    EXPECT_EQ(world->bodyCount(), 2u);
    EXPECT_EQ(b->getPhysicsBody()->getNode(), b);

    // The node is added again below, so it must survive having no parent.
    a->retain();
    a->removeFromParent();
    EXPECT_EQ(world->bodyCount(), 1u);
    scene->addChild(a);
    EXPECT_EQ(world->bodyCount(), 2u);
    a->release();

    // Clearing the body takes it out of the world although the node itself goes on running.
    b->setPhysicsBody(nullptr);
    EXPECT_EQ(world->bodyCount(), 1u);
    a->removeFromParent();  // destroyed here
    EXPECT_EQ(world->bodyCount(), 0u);
}

TEST_F(EngineTest, LayersAndScenesTakeTheVisibleSize) {
    EXPECT_EQ(Layer::create()->getContentSize(), Size(640, 1136));
    EXPECT_EQ(Scene::create()->getContentSize(), Size(640, 1136));
    // The four-part colour is split: red, green and blue become the node's colour and the last
    // part, 40, its opacity.
    ColorLayer* sized = ColorLayer::create(Color4B(10, 20, 30, 40), 100, 50);
    EXPECT_EQ(sized->getContentSize(), Size(100, 50));
    EXPECT_EQ(sized->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(sized->getOpacity(), 40);
}
