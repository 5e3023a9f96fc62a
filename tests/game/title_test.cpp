// The title scene: its intro at launch and after a scene fade, what it shows
// before and after the first clear, and the start tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/BaseLayer.h"
#include "Manager/DataManager.h"
#include "Manager/GameManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "PlayDriver.h"
#include "Scene/GameScene.h"
#include "Scene/TitleScene.h"
#include "stage/Audio.h"
#include "stage/Engine.h"
#include "stage/Node.h"
#include "stage/Widgets.h"

namespace {

// Each test gets its own driver, already launched. Calling start again inside a test acts as a new
// launch that keeps the saved progress but begins with empty sound and host call logs.
class TitleTest : public ::testing::Test {
protected:
    void SetUp() override { driver.start(); }

    // Takes a time on the driver's clock, not a duration, so checks stay tied to one reference
    // moment and small waits do not add up. A time already past does nothing.
    void waitTill(double time) {
        if (time > driver.now()) driver.wait(time - driver.now());
    }
    // A missing node is recorded as a failure but does not stop the test, so callers assert on the
    // result before using it.
    stage::Node* node(const std::string& path) {
        std::string why;
        auto* found = driver.find(path, &why);
        EXPECT_NE(found, nullptr) << why;
        return found;
    }
    // An empty file name matches every file. Events keep the order of the log, so back() is the
    // latest one.
    static std::vector<stage::Audio::Event> soundsOf(const PlayDriver& d, const std::string& what,
                                                     const std::string& file = "") {
        std::vector<stage::Audio::Event> out;
        for (const auto& e : d.sounds())
            if (e.what == what && (file.empty() || e.file == file)) out.push_back(e);
        return out;
    }
    std::vector<double> hostCallTimes(const std::string& method) const {
        std::vector<double> out;
        for (const auto& call : driver.hostCalls())
            if (call.method == method) out.push_back(call.time);
        return out;
    }
    // Taps by position, without asking whether the node can be tapped. That lets tests press on
    // covered or disabled nodes, where tapPath would report a reason instead.
    void tapCentre(stage::Node* n) {
        const auto size = n->getContentSize();
        const auto at = n->convertToWorldSpace(stage::Vec2(size.width / 2, size.height / 2));
        driver.tap(at.x, at.y);
    }

    PlayDriver driver;
};

}  // namespace

TEST_F(TitleTest, IntroWaitsForTheSceneFadeOnlyWhenAnotherSceneRan) {
    struct Case {
        const char* how;
        bool afterAnotherScene;
        double delay;
    };
    const Case cases[] = {{"at launch", false, 0.0}, {"back from another scene", true, 2.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        driver.start();
        if (c.afterAnotherScene) {
            driver.wait(1);
            stage::Audio::get().stopMusic();  // as the leaving scene does
            SceneManager::getInstance()->sceneWithFade(SceneManager::TITLE);
        }
        const double built = driver.now();
        auto* title = dynamic_cast<TitleScene*>(SceneManager::getInstance()->currentLayer);
        ASSERT_NE(title, nullptr);
        for (const char* banner : {"hideHeaderBanner", "hideFooterBanner"}) {
            const auto times = hostCallTimes(banner);
            // The second case counts two calls because its launch built a title too, before the
            // scene change built another.
            ASSERT_EQ(times.size(), c.afterAnotherScene ? 2u : 1u) << banner;
            // Exact equality works because the banners are hidden while the title is being built,
            // before the clock moves on.
            EXPECT_EQ(times.back(), built) << banner;
        }

        auto* fade = node("/fade");
        auto* name = node("/name");
        ASSERT_NE(fade, nullptr);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(fade->getOpacity(), 255);
        EXPECT_EQ(name->getOpacity(), 0);

        // The music and the cover's fade start after the delay.
        waitTill(built + c.delay - 0.05);
        EXPECT_EQ(fade->getOpacity(), 255);
        // Counted beforehand because in the second case the launch has already played this music
        // once. The test wants one more start, not a fixed total.
        const size_t musicBefore = soundsOf(driver, "playMusic", "bgm_title.mp3").size();
        waitTill(built + c.delay + 0.05);
        const auto music = soundsOf(driver, "playMusic", "bgm_title.mp3");
        ASSERT_EQ(music.size(), musicBefore + 1);
        // The small slack absorbs floating-point rounding in the summed times.
        EXPECT_GE(music.back().time, built + c.delay - 1e-6);
        // The player's setting is a percentage scaled by a base of 0.1, so a setting of 50 gives
        // 0.05.
        EXPECT_FLOAT_EQ(stage::Audio::get().getMusicVolume(),
                        0.1f * DataManager::getInstance()->getBgmVolume() / 100.0f);
        EXPECT_FLOAT_EQ(music.back().value, 1.0f) << "looped";

        waitTill(built + c.delay + 1.0);
        // Halfway through the cover's two-second fade the opacity must lie strictly between its
        // ends, which rules out a jump.
        EXPECT_GT(fade->getOpacity(), 0);
        EXPECT_LT(fade->getOpacity(), 255);
        waitTill(built + c.delay + 2.05);
        EXPECT_EQ(fade->getOpacity(), 0);
        EXPECT_EQ(name->getOpacity(), 0) << "the name waits a second after the cover";

        // Taps during the intro reach nothing.
        waitTill(built + c.delay + 5.3);
        // The name is fully shown a little before the title accepts a tap. After a launch, taps
        // are still refused at 5.3 seconds and accepted by 5.45; after a scene fade, at 7.3 and
        // 7.45.
        EXPECT_EQ(name->getOpacity(), 255);
        EXPECT_NE(driver.whyNotTappable(fade), "");
        tapCentre(fade);
        EXPECT_TRUE(soundsOf(driver, "playEffect").empty());
        EXPECT_FALSE(GameManager::getInstance()->isIgnoringInteractionEvents());

        waitTill(built + c.delay + 5.45);
        EXPECT_EQ(driver.whyNotTappable(fade), "");
    }
}

TEST_F(TitleTest, GingerAndBadgeShowOnlyAfterTheFirstClear) {
    struct Case {
        const char* how;
        bool cleared;
        bool relaunch;  // else the title is reached through a scene fade
    };
    // The fresh save must stay first: the clear survives driver.start() and nothing in the loop
    // takes it back.
    const Case cases[] = {
        {"fresh save", false, true},
        {"cleared, launched again", true, true},
        {"cleared in this run, back to the title", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        driver.start();
        // Set before the title under test is built, since the expectations are about what a newly
        // built title reads from the progress.
        if (c.cleared) ProgressManager::getInstance()->complateCondition(ProgressManager::CLEAR);
        if (c.relaunch)
            driver.start();
        else
            SceneManager::getInstance()->sceneWithFade(SceneManager::TITLE);
        const double built = driver.now();

        auto* load = node("/load");
        auto* challenge = node("/challenge");
        ASSERT_NE(load, nullptr);
        ASSERT_NE(challenge, nullptr);
        auto* ginger = load->getChildByName("ginger");
        ASSERT_NE(ginger, nullptr);
        // Visibility is settled at once, while opacity follows the intro. The badge is therefore
        // checked for both: it may be visible and still fully transparent.
        EXPECT_EQ(ginger->isVisible(), c.cleared);
        EXPECT_EQ(challenge->isVisible(), c.cleared);
        EXPECT_EQ(challenge->getOpacity(), 0);

        const double delay = c.relaunch ? 0.0 : 2.0;
        // The cover is gone at 2 seconds and the badge waits one more, so it is still clear at
        // 2.95 and full by 5.1. After a scene fade these become 4.95 and 7.1.
        waitTill(built + delay + 2.95);
        EXPECT_EQ(challenge->getOpacity(), 0) << "the badge waits a second after the cover";
        waitTill(built + delay + 5.1);
        EXPECT_EQ(challenge->getOpacity(), 255);
        EXPECT_EQ(challenge->isVisible(), c.cleared) << "fading in does not show a hidden badge";
        EXPECT_EQ(ginger->isVisible(), c.cleared);
    }
}

TEST_F(TitleTest, StartTapWhitesOutThenFadesToTheGame) {
    // The intro ends within 5.45 seconds of the launch, so 6 is enough. An empty result means the
    // cover became tappable in time.
    ASSERT_EQ(driver.waitUntil("/fade", 6), "");
    auto* title = SceneManager::getInstance()->currentLayer;
    const double tapped = driver.now();
    ASSERT_EQ(driver.tapPath("/fade"), "");

    const auto effects = soundsOf(driver, "playEffect");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].file, "title_btn.mp3");
    // Effects use a base of 0.7 times the percentage setting: at 50 the expected value is 0.35.
    EXPECT_FLOAT_EQ(effects[0].value, 0.7f * DataManager::getInstance()->getSeVolume() / 100.0f);
    EXPECT_TRUE(GameManager::getInstance()->isIgnoringInteractionEvents());

    // The white layer sits above the layout and starts clear.
    BaseLayer* white = nullptr;
    // The layer is recognised by its type and white colour, and the last match wins.
    for (auto* child : title->getChildren()) {
        auto* layer = dynamic_cast<BaseLayer*>(child);
        if (layer && layer->getColor() == stage::Color3B(255, 255, 255)) white = layer;
    }
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getLocalZOrder(), 0);
    // With equal z-order, the order of arrival decides what is drawn on top, so the white layer
    // has to be added after the layout.
    EXPECT_GT(white->getOrderOfArrival(), title->getChildren().front()->getOrderOfArrival()) << "above the layout";
    EXPECT_EQ(white->getOpacity(), 0);

    // No second start while it whites out.
    waitTill(tapped + 1.0);
    // Tried both ways: the path lookup must refuse, and a raw tap at the same place must not add a
    // second start sound.
    EXPECT_NE(driver.tapPath("/fade"), "");
    tapCentre(driver.find("/fade"));
    EXPECT_EQ(soundsOf(driver, "playEffect").size(), 1u);

    // The title music fades out within the first second.
    const auto stops = soundsOf(driver, "stopMusic");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_GT(stops[0].time, tapped + 0.5);
    EXPECT_LE(stops[0].time, tapped + 1.0);
    EXPECT_FALSE(stage::Audio::get().isMusicPlaying());

    waitTill(tapped + 1.5);
    // Half of a three-second fade is about 127 of 255; the bounds leave room for frame steps.
    EXPECT_GT(white->getOpacity(), 100);
    EXPECT_LT(white->getOpacity(), 155);
    waitTill(tapped + 2.95);
    // The scene changes at 3 seconds, so just before that the title is still current and input
    // still blocked.
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::TITLE);
    EXPECT_FALSE(stage::Engine::get().isInTransition());
    EXPECT_TRUE(GameManager::getInstance()->isIgnoringInteractionEvents());

    waitTill(tapped + 3.05);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::GAME);
    EXPECT_NE(SceneManager::getInstance()->getGameScene(), nullptr);
    EXPECT_TRUE(stage::Engine::get().isInTransition());
    // Input is released as soon as the game scene is made, while the transition is still running.
    EXPECT_FALSE(GameManager::getInstance()->isIgnoringInteractionEvents());

    // The change at 3 seconds plus a two-second transition ends at 5.
    waitTill(tapped + 5.1);
    EXPECT_FALSE(stage::Engine::get().isInTransition());
    auto* running = stage::Engine::get().getRunningScene();
    ASSERT_FALSE(running->getChildren().empty());
    // The running scene is a wrapper whose first child is the game scene, so the cast is made on
    // the child.
    EXPECT_NE(dynamic_cast<GameScene*>(running->getChildren().front()), nullptr);
    EXPECT_EQ(soundsOf(driver, "playEffect", "title_btn.mp3").size(), 1u);
}

TEST_F(TitleTest, DecorationsDoNotStartTheGameDuringTheIntro) {
    // Five taps half a second apart end 2.5 seconds after the launch, well inside the intro.
    for (const char* path : {"/new", "/credit", "/load", "/name", "/title"}) {
        SCOPED_TRACE(path);
        auto* n = node(path);
        ASSERT_NE(n, nullptr);
        tapCentre(n);
        driver.wait(0.5);
    }
    // A start would have played the button sound, blocked input and left the title, so all three
    // are checked for absence.
    EXPECT_TRUE(soundsOf(driver, "playEffect").empty());
    EXPECT_FALSE(GameManager::getInstance()->isIgnoringInteractionEvents());
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::TITLE);
}
