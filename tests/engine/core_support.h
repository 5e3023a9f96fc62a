// Shared bits of the engine core tests: a fresh engine per test and a node
// that reports its own destruction.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage/Engine.h"
#include "stage/Log.h"
#include "stage/Node.h"

namespace coretest {

// Set when a probe is destroyed; shared so that it outlives either side.
using Flag = std::shared_ptr<bool>;
inline Flag flag() { return std::make_shared<bool>(false); }

// A node whose destructor tells the test.
class Probe : public stage::Node {
public:
    static Probe* create(Flag destroyed = nullptr) {
        Probe* p = stage::makeObject<Probe>();
        p->destroyed = std::move(destroyed);
        return p;
    }
    ~Probe() override {
        if (destroyed) *destroyed = true;
    }
    void update(float dt) override {
        if (onUpdate) onUpdate(dt);
    }
    Flag destroyed;
    std::function<void(float)> onUpdate;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage::Engine::get().reset();
        stage::LogCapture::get().clear();
    }
    void TearDown() override { stage::Engine::get().reset(); }

    stage::Engine& engine() { return stage::Engine::get(); }

    // A scene that runs from now on.
    stage::Scene* runScene() {
        stage::Scene* scene = stage::Scene::create();
        engine().runWithScene(scene);
        return scene;
    }
    static void frames(int n) { stage::Engine::get().stepFrames(n); }
};

}  // namespace coretest
