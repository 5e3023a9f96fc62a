/*
 * Starts the game, then saves and resumes it as the player leaves and returns. Launch prepares the
 * view and the file lookups before the title scene is created. Leaving writes the tables and,
 * while the CLEAR condition is incomplete, schedules a notification carrying a hint; returning
 * cancels it and may raise the ad flag for a while.
 */
#include "AppDelegate.h"

#include "Constants/Constants.h"
#include "Constants/CsvConstants.h"
#include "Common/KestScene.h"
#include "Manager/AdManager.h"
#include "Manager/CsvManager.h"
#include "Manager/GameManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Model/Condition.h"
#include "Model/Hint.h"
#include "Native/NativeLauncher.h"
#include "stage/Action.h"
#include "stage/Files.h"
#include "stage/Log.h"
#include "stage/Node.h"

void AppDelegate::initContextAttributes() {
    stage::ContextAttributes attrs;
    // Eight bits for each of the four channels make a 32-bit colour; depth 24 and stencil 8 add up
    // to another 32.
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    stage::Engine::get().setContextAttributes(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    auto& engine = stage::Engine::get();
    auto* view = engine.getView();
    // A view already set on the engine is kept; one is created only when there is none.
    if (!view) {
        view = stage::View::create("Vanterhall", stage::Rect(0, 0, 640, 1136), 1.0f);
        engine.setView(view);
    }
    view->setDesignResolutionSize(640, 1136, stage::View::Policy::ShowAll);
    // The 1.0 matters: 1 / 60 in integers would be 0 rather than about 0.0167 seconds.
    engine.setAnimationInterval(1.0 / 60);

    for (const auto& path : Constants::SearchPath::LIST) {
        stage::log("%s", path.c_str());
        stage::Files::get().addSearchPath(path);
    }

    // The tables are read when first used, but what a save of theirs cut
    // short left in the writable folder goes now.
    for (const auto& table : {CsvConstants::FileName::CONDITION, CsvConstants::FileName::ITEM,
                              CsvConstants::FileName::HINT})
        stage::Files::get().claimSavedFile(table);

    engine.runWithScene(SceneManager::getInstance()->scene(SceneManager::TITLE));
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    stage::Engine::get().stopAnimation();
    // Cancelled before the push below, so repeated trips to the background do not pile up
    // notifications.
    NativeLauncher::cancel();
    CsvManager::getInstance()->saveAll();
    auto* cleared = ProgressManager::getInstance()->getCondition(ProgressManager::CLEAR);
    if (!cleared->isComplate()) {
        auto* hint = ProgressManager::getInstance()->getHint();
        NativeLauncher::push(10, hint->getHintText(), 0);
    }
}

void AppDelegate::applicationWillEnterForeground() {
    stage::Engine::get().startAnimation();
    stage::log("App delegate");
    NativeLauncher::cancel();

    auto* sceneManager = SceneManager::getInstance();
    auto* ads = AdManager::getInstance();
    // The flag goes up only in the game scene, with no menu layer open and the flag still down, so
    // a second return while it is up starts no second ten-second timer.
    if (sceneManager->getSceneType() != SceneManager::GAME || GameManager::getInstance()->isMenuLayer() ||
        ads->getFlg())
        return;
    ads->setFlg(true);
    if (!sceneManager->currentLayer) return;
    sceneManager->currentLayer->runAction(stage::Sequence::create(
        stage::Delay::create(10.0f), stage::Call::create([] { AdManager::getInstance()->setFlg(false); })));
}
