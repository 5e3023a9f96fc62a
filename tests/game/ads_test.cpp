// The advert manager: which native panel shows, the rewarded video for a
// hint, and the video kit's playback callbacks.
#include <gtest/gtest.h>

#include "Common/FrameLayer.h"
#include "Manager/AdManager.h"
#include "Manager/GameManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Model/Hint.h"
#include "Native/NativeLauncher.h"
#include "ObjectLayer/BackWall/TvLayer.h"
#include "PlayDriver.h"
#include "Scene/GameScene.h"
#include "stage/Audio.h"
#include "stage/Engine.h"
#include "headless/HeadlessHost.h"
#include "stage/Host.h"
#include "stage/VideoAds.h"
#include "stage/Widgets.h"

namespace {

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver.start();
        // Completed before the scene is made, so the game scene opens with the tutorial already
        // behind it.
        ProgressManager::getInstance()->complateCondition(ProgressManager::TUTORIAL);
        SceneManager::getInstance()->sceneWithFade(SceneManager::GAME);
        driver.wait(2.5);
        scene = SceneManager::getInstance()->getGameScene();
        ASSERT_NE(scene, nullptr);
        // Opening the scene may already have called the host; each test starts from an empty list.
        stage::HeadlessHost::get().clearCalls();
    }
    void TearDown() override {
        // The flags belong to the manager's shared instance, not to the fixture, so they are put
        // back by hand for whatever runs next.
        GameManager::getInstance()->setMenuLayerFlg(false);
        GameManager::getInstance()->setHintViewFlg(false);
        GameManager::getInstance()->setItemViewLayerFlg(false);
    }
    // The panel calls the host got since the last look.
    std::vector<std::string> panelCalls() {
        // Reading also empties the host's whole record, not just the panel calls. A second look
        // right after the first returns nothing, and a bare panelCalls() serves to throw away
        // calls made so far.
        std::vector<std::string> out;
        for (const auto& call : stage::HeadlessHost::get().calls())
            if (call.method.find("PanelView") != std::string::npos) out.push_back(call.method);
        stage::HeadlessHost::get().clearCalls();
        return out;
    }
    // Puts the television on the newest layer of the scene, lets it settle, and drops the panel
    // calls this caused so that a test sees only its own.
    void openTv() {
        auto* hub = scene->getObjectLayers().back();
        hub->addChild(TvLayer::create());
        driver.wait(0.3);
        panelCalls();
    }
    // Looks at the scene's direct children only and returns null when no dialog is up, so a test
    // can check for its absence too.
    FrameLayer* dialog() const {
        for (auto* child : scene->getChildren())
            if (auto* frame = dynamic_cast<FrameLayer*>(child)) return frame;
        return nullptr;
    }

    PlayDriver driver;
    GameScene* scene = nullptr;
    // Both manager pointers are fetched when the fixture is constructed, before SetUp starts the
    // driver, so they rely on the instances surviving start().
    AdManager* ads = AdManager::getInstance();
    GameManager* game = GameManager::getInstance();
};

}  // namespace

TEST_F(AdsTest, ThePanelFitsTheSituation) {
    // `panel` is the expected getCurrentPanel(), -1 meaning none. The rows set a ranking: the hint
    // overlay beats the menu, and the menu beats the television.
    struct Case {
        const char* what;
        bool tv, menu, hint;
        int panel;
    };
    for (const Case c : {Case{"hub", false, false, false, -1}, Case{"menu open", false, true, false, 0},
                         Case{"television on top", true, false, false, 1},
                         Case{"menu beats the television", true, true, false, 0},
                         Case{"hint overlay hides both", true, true, true, -1}}) {
        SCOPED_TRACE(c.what);
        // The television is opened at most once and not closed between rows, so rows without it
        // must come before the rows with it.
        if (c.tv && !dynamic_cast<TvLayer*>(scene->getObjectLayers().back())) openTv();
        game->setMenuLayerFlg(c.menu);
        game->setHintViewFlg(c.hint);
        ads->showPanelView();
        EXPECT_EQ(ads->getCurrentPanel(), c.panel);
    }
}

TEST_F(AdsTest, SwitchingPanelsHidesTheOldOneFirstAndNeverHidesOneItDidNotShow) {
    ads->hideNativeMovie();
    EXPECT_TRUE(panelCalls().empty()) << "nothing shown, nothing hidden";
    ads->showNativeMovie(0);
    ads->showNativeMovie(1);
    // Panel numbers start at 0 but the host's method names at 1: panel 0 is showPanelView1, panel
    // 1 is showPanelView2.
    EXPECT_EQ(panelCalls(), (std::vector<std::string>{"showPanelView1", "hidePanelView1", "showPanelView2"}));
    ads->hideAllPanelView();
    EXPECT_EQ(panelCalls(), std::vector<std::string>{"hidePanelView2"});
    EXPECT_EQ(ads->getCurrentPanel(), -1);
}

TEST_F(AdsTest, NothingChangesWhileAnItemCloseUpIsOpenOrOutsideTheGame) {
    ads->showNativeMovie(0);
    panelCalls();
    game->setItemViewLayerFlg(true);
    // With no menu, hint or television the choice would be -1; staying at 0 shows that the open
    // close-up stops the choosing itself.
    ads->showPanelView();
    EXPECT_EQ(ads->getCurrentPanel(), 0);
    EXPECT_TRUE(panelCalls().empty());
    game->setItemViewLayerFlg(false);

    SceneManager::getInstance()->sceneWithFade(SceneManager::TITLE);
    driver.wait(2.5);
    panelCalls();
    // In the game scene this flag would bring up panel 0, so the silence that follows is the title
    // scene's doing.
    game->setMenuLayerFlg(true);
    ads->showPanelView();
    EXPECT_TRUE(panelCalls().empty()) << "the title scene chooses nothing";
}

TEST_F(AdsTest, NoVideoReadyShowsTheNoticeAfterASecondAndAFifth) {
    ads->showMovie();
    EXPECT_EQ(AdManager::RewardADState, 0);
    // The two waits close in on 1.2 s: no dialog at 1.15 s, a dialog at 1.25 s.
    driver.wait(1.15);
    EXPECT_EQ(dialog(), nullptr);
    driver.wait(0.1);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getText()->getString(), "暂无广告。");
}

TEST_F(AdsTest, AWatchedVideoGrantsExactlyOneHint) {
    auto& host = stage::HeadlessHost::get();
    host.setBoolAnswer(NativeLauncher::CLASS_NAME, "isLoadedRewardedVideoAd", true);
    ads->showMovie();
    EXPECT_EQ(AdManager::RewardADState, 1);
    // Called by hand, so the test decides when the finished answer is looked up. State 1 holds
    // until that answer turns true; then the hint opens and the state falls back to 0.
    ads->menuupdate(0);
    EXPECT_EQ(AdManager::RewardADState, 1) << "still playing";
    EXPECT_FALSE(ProgressManager::getInstance()->getHint()->isOpen());

    host.setBoolAnswer(NativeLauncher::CLASS_NAME, "isFinishRewardedVideoAd", true);
    ads->menuupdate(0);
    EXPECT_EQ(AdManager::RewardADState, 0);
    EXPECT_TRUE(ProgressManager::getInstance()->getHint()->isOpen());
}

TEST_F(AdsTest, PlaybackPausesTheEngineAndAFailureBringsTheMusicBack) {
    auto& kit = stage::RewardVideoKit::get();
    auto& engine = stage::Engine::get();
    const std::string id = AdManager::MOVIE_ANDROID_APPID;
    // The kit finds its listener by id, so without this match the calls below would not reach the
    // manager.
    ASSERT_EQ(kit.delegateFor(id), ads);
    EXPECT_EQ(AdManager::obj, ads) << "the class-level pointer is the singleton";

    kit.firePrepareSuccess(id);
    EXPECT_TRUE(driver.logContains("Reward 準備完了"));
    kit.fireStartPlaying(id, "video");
    EXPECT_TRUE(driver.logContains("Reward 再生開始(video)"));
    // Animation and pause are two separate engine states; playback must switch both, and its end
    // must bring both back.
    EXPECT_FALSE(engine.isAnimating());
    EXPECT_TRUE(engine.isPaused());
    kit.fireFinishedPlaying(id);
    EXPECT_TRUE(engine.isAnimating());
    EXPECT_FALSE(engine.isPaused());

    // Pausing first gives the failure something to undo; the newest audio event must then be the
    // resume.
    stage::Audio::get().pauseMusic();
    kit.fireStartPlaying(id, "video");
    kit.fireFailedPlaying(id);
    EXPECT_TRUE(driver.logContains("Reward 再生失敗"));
    EXPECT_TRUE(engine.isAnimating());
    EXPECT_EQ(stage::Audio::get().events().back().what, "resumeMusic");
    EXPECT_EQ(AdManager::RewardADState, 0) << "the callbacks grant nothing";
    kit.fireAdClose(id);
    EXPECT_TRUE(driver.logContains("Reward 動画を閉じた"));
}
