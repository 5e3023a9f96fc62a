// Start-up, scene switching and the application's lifecycle, driven through
// the real entry point.
#include <gtest/gtest.h>

#include <algorithm>

#include "Common/BaseLayer.h"
#include "Constants/Constants.h"
#include "Manager/AdManager.h"
#include "Manager/GameManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Model/Condition.h"
#include "Model/Hint.h"
#include "PlayDriver.h"
#include "Scene/ClearScene.h"
#include "Scene/GameScene.h"
#include "Scene/TitleScene.h"
#include "stage/Engine.h"
#include "stage/Files.h"
#include "headless/HeadlessHost.h"
#include "stage/Host.h"
#include "stage/Node.h"

namespace {

// Runs the application from launch through scene changes and trips to the background, and checks
// the engine, the scene manager and the calls made to the host. The driver is started afresh for
// each test, which leaves the title scene running; tests about the game scene switch to it and
// wait out the fade. Host calls are read from the driver's record in order, so a test that looks
// at positions clears the record or notes its size first. The advert flag tests depend on elapsed
// time, and their waits add up from one step to the next.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { driver.start(); }
    PlayDriver driver;
};

// Returns one entry per matching call, so callers use only the size or emptiness of the result.
std::vector<std::string> callsNamed(const PlayDriver& d, const std::string& method) {
    std::vector<std::string> out;
    for (const auto& call : d.hostCalls())
        if (call.method == method) out.push_back(call.method);
    return out;
}

}  // namespace

TEST_F(StartupTest, LaunchSetsUpViewAndRunsTitleWithoutFade) {
    auto& engine = stage::Engine::get();
    ASSERT_NE(engine.getView(), nullptr);
    EXPECT_EQ(engine.getView()->getName(), "Vanterhall");
    EXPECT_EQ(engine.getView()->getDesignResolutionSize(), stage::Size(640, 1136));
    EXPECT_EQ(engine.getView()->getPolicy(), stage::View::Policy::ShowAll);
    EXPECT_DOUBLE_EQ(engine.getAnimationInterval(), 1.0 / 60);
    const auto& attrs = engine.getContextAttributes();
    // Only the sum is pinned: any split of 32 bits over the four channels passes.
    EXPECT_EQ(attrs.red + attrs.green + attrs.blue + attrs.alpha, 32);
    EXPECT_EQ(attrs.depth, 24);
    EXPECT_EQ(attrs.stencil, 8);

    // The first scene is run directly, so there is no transition to wait for.
    EXPECT_FALSE(engine.isInTransition());
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::TITLE);
    auto* title = dynamic_cast<TitleScene*>(SceneManager::getInstance()->currentLayer);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getParent(), engine.getRunningScene());
    EXPECT_NE(engine.getRunningScene()->getPhysicsWorld(), nullptr);
}

TEST_F(StartupTest, EverySearchPathIsLoggedAndAppendedInOrder) {
    const auto& list = Constants::SearchPath::LIST;
    // Adding or removing a search path means changing this count too.
    ASSERT_EQ(list.size(), 38u);
    // The log lines of the paths come first, one each, in list order.
    const auto& log = driver.log();
    // Finds the first path wherever it stands in the log; from there the rest must follow without
    // a gap.
    auto at = std::find(log.begin(), log.end(), list.front());
    ASSERT_NE(at, log.end());
    for (size_t i = 0; i < list.size(); ++i, ++at) {
        // Stops the test before the iterator is read past the end of a log that is too short.
        ASSERT_NE(at, log.end());
        EXPECT_EQ(*at, list[i]);
    }
    EXPECT_EQ(stage::Files::get().getSearchPaths(), list);
}

TEST_F(StartupTest, FadeToGameSwitchesCurrentLayerAtOnceAndDropsTitleAtTheEnd) {
    auto& engine = stage::Engine::get();
    auto* titleScene = engine.getRunningScene();
    // The engine drops the title scene after the fade; this reference keeps it readable until the
    // final checks.
    titleScene->retain();  // to watch it leave
    auto* titleRoot = SceneManager::getInstance()->currentLayer;
    // Looks at direct children only and counts the BaseLayers placed at z-order 1000.
    auto blockersOn = [](stage::Node* root) {
        int count = 0;
        for (auto* child : root->getChildren())
            if (dynamic_cast<BaseLayer*>(child) && child->getLocalZOrder() == 1000) ++count;
        return count;
    };

    // The title may already have blockers of its own, so the check below looks for growth and not
    // for a fixed number.
    const int titleBlockers = blockersOn(titleRoot);

    SceneManager::getInstance()->sceneWithFade(SceneManager::GAME, 2.0f);
    // A first play's input block is put up while the game scene is still
    // being built, so it lands on the root that was running then.
    EXPECT_GT(blockersOn(titleRoot), titleBlockers);
    EXPECT_EQ(blockersOn(SceneManager::getInstance()->currentLayer), 0);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::GAME);
    EXPECT_NE(SceneManager::getInstance()->getGameScene(), nullptr);
    EXPECT_TRUE(engine.isInTransition());

    // The two waits, 1.9 and then 0.2, fall on either side of the 2 second fade.
    driver.wait(1.9);
    EXPECT_TRUE(titleScene->isRunning()) << "the title keeps running during the fade";
    driver.wait(0.2);
    EXPECT_FALSE(engine.isInTransition());
    EXPECT_FALSE(titleScene->isRunning());
    EXPECT_EQ(titleScene->getReferenceCount(), 1u) << "only our watch holds the old scene";
    titleScene->release();
}

TEST_F(StartupTest, UnknownSceneTypeLogsAndBuildsAnEmptyScene) {
    // 7 is cast in to reach the branch for types without a scene. The manager still records it as
    // the current type, while currentLayer becomes null.
    auto* scene = SceneManager::getInstance()->scene(static_cast<SceneManager::SceneType>(7));
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->getChildren().empty());
    EXPECT_EQ(SceneManager::getInstance()->currentLayer, nullptr);
    EXPECT_EQ(static_cast<int>(SceneManager::getInstance()->getSceneType()), 7);
    EXPECT_TRUE(driver.logContains("error::未定義のシーンです。"));
}

TEST_F(StartupTest, BackgroundBeforeTheFirstClearSchedulesTheHint) {
    ProgressManager::getInstance();  // the condition table is loaded, so it is saved
    // Drops the calls made during launch, so positions 0 and 1 below belong to going into the
    // background.
    stage::HeadlessHost::get().clearCalls();
    driver.background();
    ASSERT_GE(driver.hostCalls().size(), 2u);
    const auto& cancel = driver.hostCalls()[0];
    EXPECT_EQ(cancel.method, "deletePush");
    ASSERT_EQ(cancel.args.size(), 1u);
    // The cancel carries the same 1 that the push passes as its last argument. It has to come
    // first, or it would follow the push that was just scheduled.
    EXPECT_EQ(std::get<int>(cancel.args[0]), 1);
    const auto& push = driver.hostCalls()[1];
    EXPECT_EQ(push.method, "push");
    // The JNI form for a method that takes a string and two ints and returns nothing, matching the
    // three arguments checked below.
    EXPECT_EQ(push.signature, "(Ljava/lang/String;II)V");
    ASSERT_EQ(push.args.size(), 3u);
    EXPECT_EQ(std::get<std::string>(push.args[0]), ProgressManager::getInstance()->getHint()->getHintText());
    EXPECT_FALSE(std::get<std::string>(push.args[0]).empty());
    EXPECT_EQ(std::get<int>(push.args[1]), 8);
    EXPECT_EQ(std::get<int>(push.args[2]), 1);
    // Saved on the way out, whatever the scene.
    EXPECT_TRUE(stage::Files::get().isFileExist(driver.writableDir() + "Condition.csv"));
    EXPECT_FALSE(stage::Engine::get().isAnimating());
}

TEST_F(StartupTest, BackgroundAfterTheFirstClearOnlyCancels) {
    // Set before going into the background, since the choice between scheduling and only
    // cancelling is made there.
    ProgressManager::getInstance()->complateCondition(ProgressManager::CLEAR);
    driver.background();
    // The record is not cleared here, so this also shows that launch itself made no such call.
    EXPECT_EQ(callsNamed(driver, "deletePush").size(), 1u);
    EXPECT_TRUE(callsNamed(driver, "push").empty());
}

TEST_F(StartupTest, TimeStandsStillInTheBackground) {
    driver.background();
    const double before = driver.now();
    driver.stepFrames(30);
    // Exact equality is right for these doubles: the clock must not have been advanced at all,
    // even by 30 frames.
    EXPECT_EQ(driver.now(), before);
    driver.foreground();
    driver.stepFrames(1);
    EXPECT_GT(driver.now(), before);
}

TEST_F(StartupTest, ForegroundResumesThenCancels) {
    driver.background();
    // Noted after going into the background, whose own calls would otherwise be counted.
    const size_t before = driver.hostCalls().size();
    driver.foreground();
    EXPECT_TRUE(stage::Engine::get().isAnimating());
    EXPECT_TRUE(driver.logContains("App delegate"));
    ASSERT_EQ(driver.hostCalls().size(), before + 1);
    EXPECT_EQ(driver.hostCalls().back().method, "deletePush");
}

TEST_F(StartupTest, ForegroundFlagOnlyOnTheGameSceneWithTheMenuClosed) {
    auto* ads = AdManager::getInstance();
    ads->setFlg(false);
    driver.foreground();  // title scene
    EXPECT_FALSE(ads->getFlg());

    SceneManager::getInstance()->sceneWithFade(SceneManager::GAME);
    // Waits out the default fade so that the game scene is fully in place.
    driver.wait(2.1);
    // Sets the flag alone, without opening a menu, so the menu state is the one thing that differs
    // from the return below.
    GameManager::getInstance()->setMenuLayerFlg(true);
    driver.foreground();
    EXPECT_FALSE(ads->getFlg());
    GameManager::getInstance()->setMenuLayerFlg(false);

    driver.foreground();
    EXPECT_TRUE(ads->getFlg());
    // Counting from the first return, the second comes at 5 s and the checks at 9.9 s and 10.1 s.
    // The flag must fall between them, so the second return does not extend the time.
    driver.wait(5);
    driver.foreground();  // a second return within ten seconds schedules nothing more
    driver.wait(4.9);
    EXPECT_TRUE(ads->getFlg());
    driver.wait(0.2);
    EXPECT_FALSE(ads->getFlg()) << "cleared ten seconds after the first return";
    driver.wait(5);
    EXPECT_FALSE(ads->getFlg());
}

TEST_F(StartupTest, ForegroundFlagStaysWhenTheGameSceneGoesFirst) {
    auto* ads = AdManager::getInstance();
    ads->setFlg(false);
    SceneManager::getInstance()->sceneWithFade(SceneManager::GAME);
    driver.wait(2.1);
    driver.foreground();
    ASSERT_TRUE(ads->getFlg());
    SceneManager::getInstance()->sceneWithFade(SceneManager::TITLE);
    // Longer than the ten seconds after which the flag would have been cleared had the game scene
    // stayed.
    driver.wait(12);
    EXPECT_TRUE(ads->getFlg()) << "the clearing step went with the game scene";
    // The flag lives in the shared AdManager and nothing else is left to clear it here.
    ads->setFlg(false);
}
