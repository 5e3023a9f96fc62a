/*
 * Returns the process-wide singletons and class statics to their starting state so that another
 * session can begin in the same process. The engine goes first, then the managers, then files,
 * sound, host and log; the caller must set up clocks, sinks and the launch afterwards, as
 * PlayDriver::start() does.
 */
#include "GameProcess.h"

#include "Manager/AdManager.h"
#include "Manager/CsvManager.h"
#include "Manager/DataManager.h"
#include "Manager/GameManager.h"
#include "Manager/ItemManager.h"
#include "Manager/MemoManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "ObjectLayer/BackWall/ClocksLayer.h"
#include "ObjectLayer/FrontWall/ShelfLayer.h"
#include "stage/Audio.h"
#include "stage/Base.h"
#include "stage/Engine.h"
#include "stage/Files.h"
#include "headless/HeadlessHost.h"
#include "stage/Host.h"
#include "stage/Log.h"
#include "stage/VideoAds.h"

namespace GameProcess {

void resetForTests() {
    auto& engine = stage::Engine::get();
    engine.reset();
    // Drained right after the engine reset, so that objects it handed to the pool are let go
    // before the managers are reset.
    stage::ReleasePool::get().drain();
    SceneManager::getInstance()->resetForTests();
    GameManager::getInstance()->resetForTests();
    MemoManager::getInstance()->enabled = false;
    stage::RewardVideoKit::get().reset();
    AdManager::getInstance()->resetForTests();
    CsvManager::resetForTests();
    ProgressManager::resetForTests();
    ItemManager::resetForTests();
    DataManager::resetForTests();
    stage::Files::get().setSearchPaths({});
    stage::Audio::get().reset();
    stage::HostBridge::get().reset();
    stage::HeadlessHost::get().reset();
    // Cleared after the resets above, so lines they log do not show up in the next session.
    stage::LogCapture::get().clear();

    // Class statics as a fresh process has them.
    ShelfLayer::currentIndex = 0;
    ProgressManager::resetPuzzleSettings();
    // Sets each hand back to zero but keeps the number of hands, so a row of two stays a row of
    // two.
    for (auto& hands : ClocksLayer::rotateArray) hands.assign(hands.size(), 0.f);
}

}  // namespace GameProcess
