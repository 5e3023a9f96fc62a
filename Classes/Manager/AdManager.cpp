/*
 * Turns game state into advert calls. showPanelView reads the open layers and the interface flags
 * and picks panel 0, panel 1 or none, with _currentPanel recording the choice. showMovie starts
 * the rewarded video, and menuupdate then waits for its end before the reward is given. Creating
 * the singleton also registers it as the video kit's delegate, so the playback callbacks arrive
 * here to stop and restart the engine.
 */
#include "Manager/AdManager.h"

#include "Common/FrameLayer.h"
#include "Common/KestScene.h"
#include "Constants/MessageConstants.h"
#include "Manager/GameManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Native/NativeLauncher.h"
#include "ObjectLayer/BackWall/TvLayer.h"
#include "Scene/GameScene.h"
#include "stage/Action.h"
#include "stage/Engine.h"
#include "stage/Log.h"

int AdManager::RewardADState = 0;
std::string AdManager::MOVIE_ANDROID_APPID;

AdManager* AdManager::obj = nullptr;

AdManager* AdManager::getInstance() {
    if (!obj) {
        auto* manager = new AdManager();
        // A failed set-up leaves no manager, so the next call tries again.
        if (manager->init())
            obj = manager;
        else
            delete manager;
    }
    return obj;
}

bool AdManager::init() {
    auto& kit = stage::RewardVideoKit::get();
    // Runs inside the first getInstance, so MOVIE_ANDROID_APPID has to be assigned before that
    // call. A later change reaches the kit only through resetForTests.
    kit.initializeWithAppID(MOVIE_ANDROID_APPID);
    kit.setDelegate(MOVIE_ANDROID_APPID, this);
    return true;
}

// Both arguments are ignored: the host gets 0 whatever the caller passes.
void AdManager::showIntersAd(int, bool) { NativeLauncher::showIntersAd(0); }

void AdManager::showNativeMovie(int index) {
    // Hiding first keeps at most one panel up: a change from 0 to 1 hides view 1, then shows view
    // 2.
    hideNativeMovie();
    _currentPanel = index;
    if (index == 0)
        NativeLauncher::showPanelView1();
    else if (index == 1)
        NativeLauncher::showPanelView2();
}

void AdManager::hideNativeMovie() {
    // Only a panel this manager showed is hidden.
    if (_currentPanel == 0)
        NativeLauncher::hidePanelView1();
    else if (_currentPanel == 1)
        NativeLauncher::hidePanelView2();
    // With -1 stored, a second hide in a row calls nothing on the host.
    _currentPanel = -1;
}

void AdManager::hideAllPanelView() { hideNativeMovie(); }

void AdManager::showPanelView() {
    auto* scene = SceneManager::getInstance()->getGameScene();
    auto* game = GameManager::getInstance();
    // Returning here leaves a panel that is already up as it is, unlike the hideAllPanelView at
    // the end.
    if (!scene || game->isItemViewLayer()) return;
    auto views = scene->getObjectLayers();
    ObjectLayer* top = views.empty() ? nullptr : views.back();
    // Called whichever panel follows. top is null when no object layer is open, and the cast below
    // then gives null too.
    scene->setBtnVisble(top);
    // The order sets the priority: an open hint view hides the panel even over the menu, and the
    // menu beats a TvLayer, so a menu opened over a TvLayer gives panel 0.
    if (!game->isHintViewLayer()) {
        if (game->isMenuLayer()) {
            showNativeMovie(0);
            return;
        }
        if (dynamic_cast<TvLayer*>(top)) {
            showNativeMovie(1);
            return;
        }
    }
    hideAllPanelView();
}

void AdManager::showMovie() {
    if (NativeLauncher::isLoadedRewardedVideoAd()) {
        NativeLauncher::showRewardedVideoAd();
        RewardADState = 1;
        return;
    }
    showErrorMessage();
}

void AdManager::menuupdate(float) {
    if (!NativeLauncher::isFinishRewardedVideoAd()) return;
    // Cleared before the reward is given, so code run by provideIncentive already sees none
    // pending.
    RewardADState = 0;
    ProgressManager::getInstance()->provideIncentive();
}

void AdManager::showErrorMessage() {
    // The block lasts 1.5 seconds and the dialog opens after 1.2, so input stays held for about
    // 0.3 seconds once it is up.
    GameManager::getInstance()->createTouchBlockLayer(1.5f);
    auto* root = SceneManager::getInstance()->currentLayer;
    if (!root) return;
    root->runAction(stage::Sequence::create(stage::Delay::create(1.2f), stage::Call::create([] {
        const bool japan = stage::getCurrentLanguage() == stage::Language::Japanese;
        FrameLayer::createWithText(FrameLayer::FrameType::OK,
                                   japan ? MessageConstants::FrameLayer::NOT_HINT_MOVIE
                                         : MessageConstants::FrameLayer::EN_NOT_HINT_MOVIE,
                                   FrameLayer::fileName::WARNING);
        AdManager::getInstance()->hideNativeMovie();
    })));
}

void AdManager::prepareSuccess(const std::string& appId) {
    stage::log("prepareSuccess %s", appId.c_str());
    stage::log("Reward 準備完了");
}

void AdManager::startPlaying(const std::string& appId, const std::string& text) {
    stage::log("startPlaying %s %s", appId.c_str(), text.c_str());
    stage::log("%s", ("Reward 再生開始(" + text + ")").c_str());
    auto& engine = stage::Engine::get();
    // Undone by finishedPlaying or failedPlaying; adClose only logs and does not restart the
    // engine.
    engine.pause();
    engine.stopAnimation();
}

void AdManager::finishedPlaying(const std::string& appId) {
    stage::log("finishedPlaying %s", appId.c_str());
    stage::log("Reward 再生完了");
    auto& engine = stage::Engine::get();
    engine.resume();
    engine.startAnimation();
}

void AdManager::failedPlaying(const std::string& appId) {
    stage::log("failedPlaying %s", appId.c_str());
    stage::log("Reward 再生失敗");
    auto& engine = stage::Engine::get();
    engine.resume();
    engine.startAnimation();
    SoundManager::getInstance()->resumptionMusci();
}

void AdManager::adClose(const std::string& appId) {
    stage::log("adClose %s", appId.c_str());
    stage::log("Reward 動画を閉じた");
}

void AdManager::resetForTests() {
    _foregroundFlag = false;
    _currentPanel = -1;
    RewardADState = 0;
    // The kit is reset with the process; register again as a fresh start would.
    init();
}
