// Cost of one frame of a busy scene, and of one tap through its listeners.
#include <benchmark/benchmark.h>

#include "stage/Action.h"
#include "stage/Engine.h"
#include "stage/Event.h"
#include "stage/Node.h"

namespace {

using namespace stage;

// The loop below meets these totals exactly: of the numbers 0 to 999, 500 are even and 100 end in
// 5. The counters reported by BM_StepFrame rely on that.
constexpr int kNodes = 1000;
constexpr int kActions = 500;
constexpr int kListeners = 100;

// 10 layers of 100 nodes (some below zero, some with their own global z),
// half of them animated, one in ten listening for touches.
Scene* buildScene() {
    Engine& engine = Engine::get();
    // Clears whatever an earlier benchmark left, so each starts from the same scene.
    engine.reset();
    Scene* scene = Scene::create();
    engine.runWithScene(scene);
    // `made` runs on across the layers, so the patterns based on it do not restart with each one.
    int made = 0, animated = 0, listening = 0;
    for (int l = 0; l < 10; ++l) {
        Layer* layer = Layer::create();
        scene->addChild(layer, l);
        for (int i = 0; i < kNodes / 10; ++i, ++made) {
            Node* node = (made % 3 == 0) ? static_cast<Node*>(Sprite::create()) : Node::create();
            node->setContentSize(Size(40, 40));
            // Scatters the nodes over 640 by 1136: number 200 lands at x 200 and y 1400 % 1136 =
            // 264.
            node->setPosition(float(made % 640), float((made * 7) % 1136));
            // Node 17 gets a global z of 2, while node 85 gets 0, the same as having none.
            if (made % 17 == 0) node->setGlobalZOrder(float(made % 5));
            // Local z runs from -1 to 2, so a quarter of each layer's nodes sort below zero.
            layer->addChild(node, (i % 4) - 1);
            if (animated < kActions && made % 2 == 0) {
                // Four kinds of action in turn, 125 nodes each. All repeat forever, so the load
                // does not fade however many frames are timed.
                switch (animated % 4) {
                    case 0:
                        node->runAction(RepeatForever::create(
                            Sequence::create(MoveBy::create(0.5f, Vec2(30, 0)), RotateBy::create(0.25f, 90))));
                        break;
                    case 1:
                        node->runAction(RepeatForever::create(
                            Sequence::create(FadeTo::create(0.3f, 40), FadeTo::create(0.3f, 255))));
                        break;
                    case 2:
                        node->runAction(RepeatForever::create(EaseInOut::create(
                            Sequence::create(ScaleTo::create(0.4f, 1.5f), ScaleTo::create(0.4f, 1.f)), 2)));
                        break;
                    default:
                        node->runAction(RepeatForever::create(Sequence::create(
                            Delay::create(0.2f), Call::create([] {}), MoveBy::create(0.2f, Vec2(0, 5)))));
                        break;
                }
                ++animated;
            }
            if (listening < kListeners && made % 10 == 5) {
                TouchListener* listener = TouchListener::create();
                // Claims the touch wherever it falls, without testing the node's bounds.
                listener->onTouchBegan = [](Touch*) { return true; };
                listener->onTouchEnded = [](Touch*) {};
                node->attachListener(listener);
                ++listening;
            }
        }
    }
    engine.stepFrame();  // settle: the pool drains, actions start stepping
    return scene;
}

void BM_StepFrame(benchmark::State& state) {
    buildScene();
    Engine& engine = Engine::get();
    // Only the stepping is timed; the scene is built before the loop and keeps animating from one
    // iteration to the next.
    for (auto _ : state) engine.stepFrame();
    state.counters["nodes"] = kNodes;
    state.counters["actions"] = kActions;
    engine.reset();
}
BENCHMARK(BM_StepFrame);

void BM_TapThroughListeners(benchmark::State& state) {
    buildScene();
    Engine& engine = Engine::get();
    for (auto _ : state) {
        // The middle of the 640 by 1136 area. Each press is paired with its release, so no touch
        // stays open into the next iteration.
        engine.touchBegan(320, 568);
        engine.touchEnded(320, 568);
    }
    // Asked of the dispatcher rather than taken from kListeners, and before the reset, while the
    // scene still stands.
    state.counters["listeners"] = double(engine.getEventDispatcher().touchListenerCount());
    engine.reset();
}
BENCHMARK(BM_TapThroughListeners);

}  // namespace
