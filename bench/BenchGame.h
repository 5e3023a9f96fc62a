// What the game benchmarks share: a seeded game started past the tutorial,
// with the hub on show.
#pragma once

#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "PlayDriver.h"

inline void enterGame(PlayDriver& driver) {
    driver.start();
    ProgressManager::getInstance()->complateCondition(ProgressManager::TUTORIAL);
    SceneManager::getInstance()->sceneWithFade(SceneManager::GAME);
    driver.wait(3);
}
