// Contact reporting of the circle bodies: once per touching pair, filtered by
// the masks of the moment, safe against changes made by the listener.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "stage/Action.h"
#include "stage/Engine.h"
#include "stage/Event.h"
#include "stage/Node.h"
#include "stage/Physics.h"

using namespace stage;

namespace {

class Contacts : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::get().reset();
        auto* view = View::create("physics", Rect(0, 0, 640, 1136), 1.f);
        view->setDesignResolutionSize(640, 1136, View::Policy::ShowAll);
        Engine::get().setView(view);
        scene = Scene::createWithPhysics();
        Engine::get().runWithScene(scene);
        auto* listener = ContactListener::create();
        listener->onContactBegin = [this](PhysicsContact& contact) {
            std::string a = contact.getBodyA()->getNode()->getName();
            std::string b = contact.getBodyB()->getNode()->getName();
            if (b < a) std::swap(a, b);
            seen.push_back(a + "+" + b);
            if (onContact) onContact(contact);
            return true;
        };
        Engine::get().getEventDispatcher().addContactListener(listener, scene);
    }
    void TearDown() override {
        onContact = nullptr;
        Engine::get().reset();
        ReleasePool::get().drain();
    }

    Node* ball(const std::string& name, const Vec2& at, float radius, uint32_t category, uint32_t test,
               Node* parent = nullptr) {
        auto* node = Node::create();
        node->setName(name);
        node->setPosition(at);
        auto* body = PhysicsBody::createCircle(radius);
        body->setCategoryBitmask(category);
        body->setContactTestBitmask(test);
        body->setCollisionBitmask(0);
        node->setPhysicsBody(body);
        (parent ? parent : scene)->addChild(node);
        return node;
    }
    PhysicsWorld* world() const { return scene->getPhysicsWorld(); }

    Scene* scene = nullptr;
    std::vector<std::string> seen;
    std::function<void(PhysicsContact&)> onContact;
};

using Seen = std::vector<std::string>;

TEST_F(Contacts, APairIsReportedOnceUntilItSeparates) {
    ball("me", {100, 100}, 10, 1, 2);
    Node* cake = ball("cake", {300, 100}, 10, 2, 1);
    ASSERT_EQ(world()->bodyCount(), 2u);

    Engine::get().stepFrame();
    EXPECT_TRUE(seen.empty());

    cake->setPosition(Vec2(115, 100));  // 15 apart, radii sum 20
    Engine::get().stepFrames(5);
    EXPECT_EQ(seen, Seen{"cake+me"});

    cake->setPosition(Vec2(120, 100));  // exactly touching is not overlapping
    Engine::get().stepFrame();
    cake->setPosition(Vec2(101, 100));
    Engine::get().stepFrames(3);
    EXPECT_EQ(seen, (Seen{"cake+me", "cake+me"}));
}

struct MaskCase {
    uint32_t catA, testA, catB, testB;
    bool reported;
};

TEST_F(Contacts, MasksDecideWhetherATouchIsReported) {
    const std::vector<MaskCase> cases = {
        {1, 2, 2, 1, true},                     // each tests the other
        {1, 2, 2, 0, false},                    // one side asking is not enough
        {1, 0, 2, 1, false},
        {1, 0, 2, 0, false},                    // nobody asks
        {1, 4, 2, 8, false},                    // asking about other categories
        {1, 2, 0, 1, false},                    // a body of category 0 is found by nobody
        {0, 1, 1, 0xFFFFFFFF, false},
        {0, 0xFFFFFFFF, 0, 0xFFFFFFFF, false},  // no category to be found by
        {0xFFFFFFFF, 0, 0xFFFFFFFF, 0, false},  // the default masks test nothing
        {0xFFFFFFFF, 1, 0xFFFFFFFF, 1, true},
        {3, 1, 1, 2, true},                     // shared bits
        {3, 1, 2, 2, false},                    // b finds a (3 & 2), a does not find b (2 & 1)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.catA << "/" << c.testA << " vs " << c.catB << "/" << c.testB);
        seen.clear();
        Node* a = ball("a", {200, 200}, 10, c.catA, c.testA);
        Node* b = ball("b", {205, 200}, 10, c.catB, c.testB);
        Engine::get().stepFrame();
        EXPECT_EQ(seen.size(), c.reported ? 1u : 0u);
        a->removeFromParent();
        b->removeFromParent();
    }
}

// A caught cake turns its masks off inside the listener; a cake caught in the
// same step must then not be reported.
TEST_F(Contacts, MasksChangedByTheListenerCountForTheRestOfTheStep) {
    ball("me", {100, 100}, 30, 1, 2);
    Node* first = ball("cake1", {110, 100}, 10, 2, 1);
    Node* second = ball("cake2", {90, 100}, 10, 2, 1);
    Node* third = ball("cake3", {100, 110}, 10, 0, 0);
    onContact = [&](PhysicsContact&) {
        second->getPhysicsBody()->setCategoryBitmask(0);
        second->getPhysicsBody()->setContactTestBitmask(0);
        third->getPhysicsBody()->setCategoryBitmask(2);
        third->getPhysicsBody()->setContactTestBitmask(1);
    };
    Engine::get().stepFrame();
    // cake1 first; cake2 silenced, cake3 woken by that very callback. The
    // cakes also overlap each other, but a cake tests only for 1.
    EXPECT_EQ(seen, (Seen{"cake1+me", "cake3+me"}));
    (void)first;

    // Still touching: masks back on do not make a new report until they part.
    onContact = nullptr;
    second->getPhysicsBody()->setCategoryBitmask(2);
    second->getPhysicsBody()->setContactTestBitmask(1);
    Engine::get().stepFrame();
    EXPECT_EQ(seen.size(), 2u);
    second->setPosition(Vec2(500, 500));
    Engine::get().stepFrame();
    second->setPosition(Vec2(90, 100));
    Engine::get().stepFrame();
    EXPECT_EQ(seen, (Seen{"cake1+me", "cake3+me", "cake2+me"}));
}

TEST_F(Contacts, TheListenerMayRemoveBodiesStillWaitingInTheStep) {
    ball("me", {100, 100}, 30, 1, 2);
    Node* first = ball("cake1", {110, 100}, 10, 2, 1);
    Node* second = ball("cake2", {90, 100}, 10, 2, 1);
    onContact = [&](PhysicsContact& contact) {
        // Both the node of this contact and one not yet reached go away.
        contact.getBodyB()->getNode()->removeFromParent();
        if (second) second->removeFromParent();
        second = nullptr;
    };
    ReleasePool::get().drain();  // the scene is the last holder of every ball
    Engine::get().stepFrame();
    EXPECT_EQ(seen, Seen{"cake1+me"});
    EXPECT_EQ(world()->bodyCount(), 1u);
    Engine::get().stepFrame();
    EXPECT_EQ(seen.size(), 1u);
    (void)first;
}

TEST_F(Contacts, ABodyMovedByAnActionIsReportedOnTheFrameItArrives) {
    Node* me = ball("me", {100, 100}, 10, 1, 2);
    Node* cake = ball("cake", {400, 100}, 10, 2, 1);
    cake->runAction(MoveTo::create(1.f, Vec2(100, 100)));
    uint64_t reportedAt = 0;
    uint64_t firstOverlap = 0;
    onContact = [&](PhysicsContact&) { reportedAt = Engine::get().getFrameCount(); };
    for (int i = 0; i < 90; ++i) {
        Engine::get().stepFrame();
        const float apart = cake->getPosition().distance(me->getPosition());
        if (!firstOverlap && apart < 20) firstOverlap = Engine::get().getFrameCount();
    }
    ASSERT_NE(firstOverlap, 0u);
    EXPECT_EQ(seen, Seen{"cake+me"});
    EXPECT_EQ(reportedAt, firstOverlap);
}

TEST_F(Contacts, OnlyBodiesRunningInTheSceneTakePart) {
    ball("me", {100, 100}, 10, 1, 2);
    Node* cake = ball("cake", {105, 100}, 10, 2, 1);
    cake->retain();
    Engine::get().stepFrame();
    ASSERT_EQ(seen.size(), 1u);

    cake->removeFromParent();  // leaves the world
    EXPECT_EQ(world()->bodyCount(), 1u);
    Engine::get().stepFrame();
    scene->addChild(cake);     // back, still on top of "me": a new touch
    Engine::get().stepFrame();
    EXPECT_EQ(seen, (Seen{"cake+me", "cake+me"}));
    cake->release();

    Node* loose = Node::create();  // a body that never enters the scene
    loose->setName("loose");
    loose->setPhysicsBody(PhysicsBody::createCircle(50));
    loose->getPhysicsBody()->setContactTestBitmask(0xFFFFFFFF);
    Engine::get().stepFrame();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Contacts, CentresFollowTheNodeInTheWorld) {
    auto* holder = Node::create();
    holder->setPosition(Vec2(100, 200));
    holder->setScale(2);
    scene->addChild(holder);
    Node* b = ball("b", {10, 20}, 5, 1, 1, holder);
    b->setContentSize(Size(40, 40));
    b->setAnchorPoint(Vec2(0.5f, 0.5f));
    EXPECT_EQ(b->getPhysicsBody()->getWorldCenter(), Vec2(120, 240));

    auto* offset = PhysicsBody::createCircle(5, PhysicsMaterial(), Vec2(3, -4));
    b->setPhysicsBody(offset);
    EXPECT_EQ(offset->getWorldCenter(), Vec2(123, 236));
}

TEST_F(Contacts, MassIsExplicitOrFromDensity) {
    auto* body = PhysicsBody::createCircle(2, PhysicsMaterial(10, 0.5f, 10));
    EXPECT_NEAR(body->getMass(), 10 * 3.14159265f * 4, 1e-3);
    body->setMass(50);
    EXPECT_FLOAT_EQ(body->getMass(), 50);
}

TEST_F(Contacts, ABodyOutlivingItsWorldIsLetGo) {
    auto* body = PhysicsBody::createCircle(5);
    body->retain();
    {
        auto* other = Scene::createWithPhysics();
        other->getPhysicsWorld()->addBody(body);
        EXPECT_EQ(body->getWorld(), other->getPhysicsWorld());
        world()->addBody(body);  // moves
        EXPECT_EQ(other->getPhysicsWorld()->bodyCount(), 0u);
        other->getPhysicsWorld()->addBody(body);
        ReleasePool::get().drain();  // the other scene and its world go
    }
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_EQ(world()->bodyCount(), 0u);
    body->release();
}

}  // namespace
