// What the game benchmarks share: a seeded game started past the tutorial,
// with the hub on show, and a set-up that stops the benchmark with an error
// when it did not reach what is to be timed.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "GameCommands.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "ObjectLayer/ObjectLayer.h"
#include "PlayDriver.h"
#include "Scene/GameScene.h"

// The same game on every run; nothing kept per event, as a host keeps it.
inline DriverOptions benchOptions() {
    DriverOptions options;
    options.seed = 1;
    options.records = DriverOptions::Records::None;
    return options;
}

// The game scene's top view, where relative paths start (as in the scripts).
inline stage::Node* topView() {
    auto* scene = GameCommands::gameScene();
    if (!scene) return nullptr;
    auto views = scene->getObjectLayers();
    return views.empty() ? nullptr : views.back();
}

// "" when the hub is on show, else what is there instead.
inline std::string enterGame(PlayDriver& driver) {
    driver.start();
    ProgressManager::getInstance()->complateCondition(ProgressManager::TUTORIAL);
    SceneManager::getInstance()->sceneWithFade(SceneManager::GAME);
    driver.wait(3);
    driver.lookupRoot = [] { return topView(); };
    if (!GameCommands::gameScene()) return "the game scene did not open";
    if (!topView()) return "the game scene shows no view";
    return "";
}

// False, with the benchmark stopped on the error, when a set-up step said
// what went wrong.
inline bool setUpHolds(benchmark::State& state, const std::string& what, const std::string& why) {
    if (why.empty()) return true;
    state.SkipWithError((what + ": " + why).c_str());
    return false;
}

// The class of the top view, to check a tap opened what it should.
inline std::string expectTop(const char* className) {
    auto* top = topView();
    const std::string name = top ? PlayDriver::describe(top) : "nothing";
    return name.rfind(className, 0) == 0 ? "" : "the top view is " + name;
}
