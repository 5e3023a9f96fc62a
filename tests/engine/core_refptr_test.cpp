// The reference-holding pointer: one reference per holder, given back when
// the holder goes, and never one too few when it is reassigned.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core_support.h"
#include "stage/RefPtr.h"

using namespace stage;
using coretest::EngineTest;
using coretest::Probe;

TEST_F(EngineTest, RefPtrHoldsOneReferencePerHolderAndGivesItBack) {
    auto destroyed = coretest::flag();
    Probe* node = Probe::create(destroyed);
    {
        RefPtr<Probe> first(node);
        ReleasePool::get().drain();  // the pointers here are all that hold it
        EXPECT_EQ(node->getReferenceCount(), 1u);
        {
            RefPtr<Probe> copy = first;
            RefPtr<Probe> assigned;
            assigned = first;
            EXPECT_EQ(node->getReferenceCount(), 3u);
            RefPtr<Probe> moved = std::move(copy);
            EXPECT_EQ(copy.get(), nullptr);
            EXPECT_EQ(node->getReferenceCount(), 3u);
        }
        EXPECT_EQ(node->getReferenceCount(), 1u);
        const RefPtr<Probe>& same = first;
        first = same;  // a self-assignment keeps the reference
        first.reset(node);
        EXPECT_FALSE(*destroyed);
        EXPECT_EQ(node->getReferenceCount(), 1u);
    }
    EXPECT_TRUE(*destroyed);
}

TEST_F(EngineTest, RefPtrKeepsANodeItsCallbackRemovesAliveToTheEnd) {
    Scene* scene = runScene();
    auto destroyed = coretest::flag();
    Probe* child = Probe::create(destroyed);
    scene->addChild(child);
    ReleasePool::get().drain();
    {
        const auto held = holdEach(std::vector<Node*>{child});
        child->removeFromParent();
        EXPECT_FALSE(*destroyed);
        EXPECT_EQ(held.front()->getParent(), nullptr);
    }
    EXPECT_TRUE(*destroyed);
}
