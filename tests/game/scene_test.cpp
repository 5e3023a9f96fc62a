// The game scene: its buttons, the view stack, touch routing, the memo
// swipe, and what it does after it opens.
#include <algorithm>

#include "Common/BaseLayer.h"
#include "Manager/DataManager.h"
#include "Manager/MemoManager.h"
#include "Scene/TutorialLayer.h"
#include "scene_fixture.h"
#include "stage/Audio.h"

namespace {

// Each test plays a running game through the driver and reads the result back from the scene, the
// view stack and the driver's logs of sounds and host calls. The fixture has already opened a game
// 2.1 s past its building when a test body starts. A test that needs another start calls openGame
// again, which restarts the app and replaces `scene` and `builtAt`, so node pointers taken earlier
// must not be used after it. Probe views stand in for real close-ups where redraws, taps or touch
// points have to be counted.
class GameSceneTest : public GameSceneFixture {
protected:
    // Reads the button's own flag, not whether its parents are shown too. node() reports a missing
    // path but still returns null, so the name has to exist in the footer.
    bool buttonShown(const std::string& name) const { return node("footer/" + name)->isVisible(); }
    void expectButtons(bool back, bool left, bool right) const {
        EXPECT_EQ(buttonShown("back"), back);
        EXPECT_EQ(buttonShown("left"), left);
        EXPECT_EQ(buttonShown("right"), right);
    }
    bool memoOpen() const { return scene->getChildByName("MemoLayer") != nullptr; }
    // Times count from `builtAt`, so a call made one and a half seconds after the scene was built
    // comes out as 1.5 whatever the driver's clock says.
    std::vector<double> hostCallTimes(const std::string& method) const {
        std::vector<double> times;
        for (const auto& call : driver.hostCalls())
            if (call.method == method) times.push_back(call.time - builtAt);
        return times;
    }
};

}  // namespace

TEST_F(GameSceneTest, HubShowsTurnsCloseUpShowsBackAndClosingRestoresAtTheEndOfTheFade) {
    expectButtons(false, true, true);
    ASSERT_EQ(driver.tapPath("front/cup"), "");
    expectButtons(true, false, false);
    driver.wait(0.2);

    // The count taken before the tap proves that the last sound in the log belongs to BACK and is
    // not left over from opening the cup.
    const auto before = driver.sounds().size();
    ASSERT_EQ(driver.tapPath("/footer/back"), "");
    ASSERT_GT(driver.sounds().size(), before);
    const auto& click = driver.sounds().back();
    EXPECT_EQ(click.file, "switching.mp3");
    // The effect's own level of 0.5 is scaled by the player's percentage: a setting of 100 gives
    // 0.5, a setting of 50 gives 0.25.
    EXPECT_FLOAT_EQ(click.value, 0.5f * DataManager::getInstance()->getSeVolume() / 100.0f);
    expectButtons(true, false, false);
    // Two waits of 0.05 s bracket the 0.1 s fade: halfway the close-up's buttons still stand, at
    // the end the hub's are back.
    driver.wait(0.05);
    expectButtons(true, false, false);
    EXPECT_EQ(depth(), 2u) << "the closing view stays the top view during its fade";
    driver.wait(0.05);
    expectButtons(false, true, true);
    EXPECT_EQ(depth(), 1u);
}

TEST_F(GameSceneTest, BackRedrawsTheViewBelowAtOnceAndPopsWhenTheFadeEnds) {
    auto* below = openProbe();
    auto* closing = openProbe();
    ASSERT_EQ(top(), closing);
    // Without this extra reference the view could be freed when it is popped, and the parent and
    // count checks below would read a dead object. The release at the end pairs with it.
    closing->retain();  // to watch it go
    driver.wait(0.2);
    ASSERT_EQ(driver.tapPath("/footer/back"), "");
    EXPECT_EQ(below->redraws, 1) << "before any frame has passed";
    EXPECT_EQ(top(), closing);
    EXPECT_NE(closing->getParent(), nullptr);
    driver.wait(0.05);
    EXPECT_EQ(top(), closing);
    driver.wait(0.05);
    EXPECT_EQ(top(), below);
    // The stack held the hub and two probes, so one pop leaves two views.
    EXPECT_EQ(depth(), 2u);
    EXPECT_EQ(below->redraws, 1);
    EXPECT_EQ(closing->getParent(), nullptr);
    EXPECT_EQ(closing->getReferenceCount(), 1u) << "only our watch holds it";
    closing->release();
}

// Guards against a double BACK: the second request must neither pop the view below nor start
// fading it.
TEST_F(GameSceneTest, ASecondRemoveWhileTheTopViewClosesClosesNothingMore) {
    // Asked again at once, and again in a later frame of the same fade.
    for (int framesBetween : {0, 3}) {
        SCOPED_TRACE(framesBetween);
        auto* below = openProbe();
        openProbe();
        driver.wait(0.2);
        // Three views are stacked here, the hub and two probes. After both requests two must be
        // left; one would mean the second request was also carried out.
        const size_t stacked = depth();
        scene->removeObjectLayer();
        // Zero frames puts both requests in the same frame, three puts the second one partway into
        // the fade.
        driver.stepFrames(framesBetween);
        scene->removeObjectLayer();
        driver.wait(0.3);
        EXPECT_EQ(depth(), stacked - 1);
        EXPECT_EQ(top(), below);
        EXPECT_EQ(below->redraws, 1);
        EXPECT_NE(below->getParent(), nullptr);
        EXPECT_EQ(below->point(0)->getOpacity(), 255) << "never faded";
        EXPECT_FALSE(GameManager::isTouch);
        // Takes the remaining probe off as well, so the next round starts from the hub alone.
        scene->removeObjectLayer();
        driver.wait(0.2);
        ASSERT_EQ(depth(), 1u);
    }
}

// Calls the scene directly because BACK is hidden on the hub. A refused removal must also leave no
// input hold or blocker behind, since no fade would follow to lift it.
TEST_F(GameSceneTest, RemoveWithTheHubAloneDoesNothing) {
    auto* theHub = hub();
    scene->removeObjectLayer();
    EXPECT_FALSE(GameManager::isTouch);
    EXPECT_EQ(blockersUp(), 0);
    driver.wait(0.3);
    EXPECT_EQ(depth(), 1u);
    EXPECT_EQ(theHub->getParent(), node("layer"));
    expectButtons(false, true, true);
}

// The view's origin lies 200 below the screen's, so a press at y 700 arrives as 500 while x stays
// as it is. The header tap arrives as 900, above the view's own height of 736, which shows that
// the point is not clipped.
TEST_F(GameSceneTest, TheTopViewLearnsOfEveryTouchMovedDownByTheHeader) {
    auto* below = openProbe();
    auto* probe = openProbe();
    driver.wait(0.2);
    driver.press(100, 700);
    EXPECT_EQ(probe->touchPoint, stage::Vec2(100, 500));
    driver.move(120, 650);
    EXPECT_EQ(probe->touchPoint, stage::Vec2(120, 450));
    driver.lift(130, 600);
    EXPECT_EQ(probe->touchPoint, stage::Vec2(130, 400));
    // Also a touch that a widget above the room takes: the header's.
    driver.tap(300, 1100);
    EXPECT_EQ(probe->touchPoint, stage::Vec2(300, 900));
    EXPECT_EQ(below->touchPoint, stage::Vec2(0, 0)) << "only the top view hears of touches";
}

TEST_F(GameSceneTest, MemoSwipeNeedsToStartBeyond600AndMoveLeftMoreThan40) {
    struct Case {
        float from, to;
        bool opens;
    };
    // Both limits are exclusive. From 601 to 560 is 41 to the left and opens the pad; 601 to 561
    // is exactly 40 and does not; a start at 600 is not beyond the limit. The last case crosses
    // the same range to the right.
    for (const Case& c : {Case{601, 560, true}, Case{600, 560, false}, Case{601, 561, false}, Case{640, 300, true},
                          Case{560, 601, false}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // A pad opened by one case would still be there for the next, so each case gets a new
        // game.
        openGame(true);
        // With the pad switched off, the cases that expect nothing to open would pass for the
        // wrong reason.
        ASSERT_TRUE(MemoManager::getInstance()->enabled);
        driver.press(c.from, 568);
        driver.move(c.to, 568);
        driver.lift(c.to, 568);
        EXPECT_EQ(memoOpen(), c.opens);
    }
}

// Runs the same swipe under each kind of blocker and again after it has gone. The second swipe
// proves that the first failed because of the blocker and not because of its path.
TEST_F(GameSceneTest, BlockersHoldBackTheForwardingLayer) {
    struct Case {
        const char* name;
        std::function<void(ProbeLayer*)> raise;
    };
    const Case cases[] = {
        {"ignore-input blocker", [](ProbeLayer*) { GameManager::getInstance()->beginIgnoringInteractionEvents(1.0f); }},
        {"timed blocker", [](ProbeLayer*) { GameManager::getInstance()->createTouchBlockLayer(1.0f); }},
        {"short blocker", [](ProbeLayer* view) { view->touchBlock(1.0f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openGame(true);
        auto* probe = openProbe();
        driver.wait(0.2);
        c.raise(probe);
        driver.press(620, 568);
        driver.move(500, 568);
        driver.lift(500, 568);
        EXPECT_FALSE(memoOpen());
        // The untouched point shows that the press did not reach the view either, so the whole
        // forwarding is held back and not just the memo swipe.
        EXPECT_EQ(probe->touchPoint, stage::Vec2(0, 0));
        // Outlasts the 1.0 s that each blocker was raised for.
        driver.wait(1.1);
        driver.press(620, 568);
        driver.move(500, 568);
        driver.lift(500, 568);
        EXPECT_TRUE(memoOpen()) << "once the blocker is gone";
    }
}

TEST_F(GameSceneTest, FirstPlayHoldsInputAndAddsTheTutorialAfterASecond) {
    // Replaces the game from SetUp with one whose tutorial is not completed. The checks then fall
    // at 0.95 s, 1.05 s, 1.55 s for the tap and 2.55 s for the last one.
    openGame(false, nullptr, 0.95);
    EXPECT_FALSE(MemoManager::getInstance()->enabled);
    auto tutorial = [this] {
        for (auto* child : scene->getChildren())
            if (dynamic_cast<TutorialLayer*>(child)) return true;
        return false;
    };
    EXPECT_FALSE(tutorial());
    driver.wait(0.1);
    EXPECT_TRUE(tutorial());
    driver.wait(0.5);
    // Tapped by screen position so that the touch is really sent. A lookup by path could refuse
    // the covered cups and would not show what the hold does.
    driver.tap(470, 330);  // the front wall's tea cups
    EXPECT_EQ(depth(), 1u) << "no touch gets through in the first 2 s";
    driver.wait(1.0);
    EXPECT_FALSE(MemoManager::getInstance()->enabled) << "the tutorial enables it when it ends";
}

TEST_F(GameSceneTest, LaterPlaysEnableTheMemoPadAtOnceAndShowNoTutorial) {
    // No settling time, so the switch is read before any wait could have turned it on. The 3 s
    // that follow go well past the moment a first play adds its tutorial.
    openGame(true, nullptr, 0);
    EXPECT_TRUE(MemoManager::getInstance()->enabled);
    driver.wait(3);
    for (auto* child : scene->getChildren()) EXPECT_EQ(dynamic_cast<TutorialLayer*>(child), nullptr);
}

TEST_F(GameSceneTest, LeavingTheSceneClearsTheMemoPadSwitch) {
    SceneManager::getInstance()->sceneWithFade(SceneManager::TITLE);
    // Long enough for the fade to end and the game scene to go.
    driver.wait(2.1);
    EXPECT_FALSE(MemoManager::getInstance()->enabled);
}

TEST_F(GameSceneTest, BannersAfterOneAndAHalfSecondsAndMusicAfterTwo) {
    // Delayed actions fire on a frame, so a time may be off by up to one frame interval.
    const double frame = stage::Engine::get().getAnimationInterval();
    const auto footer = hostCallTimes("showFooterBanner");
    const auto header = hostCallTimes("showHeaderBanner");
    ASSERT_EQ(footer.size(), 1u);
    ASSERT_EQ(header.size(), 1u);
    EXPECT_NEAR(footer[0], 1.5, frame);
    EXPECT_NEAR(header[0], 1.5, frame);
    const auto& calls = driver.hostCalls();
    // Both banners come at about the same time, so their order is judged by position in the log.
    // The size checks above ensure that neither search ends without a match.
    auto named = [&](const char* method) {
        return std::find_if(calls.begin(), calls.end(), [&](const auto& c) { return c.method == method; });
    };
    EXPECT_LT(named("showFooterBanner"), named("showHeaderBanner")) << "footer first";

    std::vector<stage::Audio::Event> music;
    for (const auto& e : driver.sounds())
        if (e.what == "playMusic") music.push_back(e);
    // Exactly one start of music also shows that the title's tune did not slip in during the fade.
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].file, "bgm_game.mp3");
    EXPECT_NEAR(music[0].time - builtAt, 2.0, frame);
    EXPECT_FLOAT_EQ(SoundManager::getInstance()->getDefaultBgmVolume(), 0.15f);
}

TEST_F(GameSceneTest, BannersAndMusicAreDroppedWhenTheSceneGoesFirst) {
    // One second is before both the banners at 1.5 s and the music at 2 s, so all of them are
    // still pending when the scene goes.
    openGame(true, nullptr, 1.0);
    // Replaced outright: a fade would keep the scene's actions running.
    stage::Engine::get().runWithScene(SceneManager::getInstance()->scene(SceneManager::TITLE));
    driver.wait(3);
    EXPECT_TRUE(hostCallTimes("showFooterBanner").empty());
    EXPECT_TRUE(hostCallTimes("showHeaderBanner").empty());
    // Music as such is allowed here, because the title may start its own; the game's file is the
    // one that must be absent.
    for (const auto& e : driver.sounds()) EXPECT_FALSE(e.what == "playMusic" && e.file == "bgm_game.mp3");
}

TEST_F(GameSceneTest, TouchBlockSwitchesBetweenBackAndTheBlocker) {
    auto* probe = openProbe();
    probe->addKnob("knob", stage::Vec2(320, 368));
    driver.wait(0.2);
    auto* back = dynamic_cast<stage::Widget*>(node("footer/back"));
    // The footer's blocker is reached by its tag, 0, below the first child of the root layer.
    auto* blocker = dynamic_cast<stage::Widget*>(scene->getChildren().front()->getChildByTag(0));
    ASSERT_NE(blocker, nullptr);
    struct Case {
        bool enabled;
        bool backTouchable, blockerTouchable;
        int knobTaps;
        size_t depthAfterBack;
    };
    // The blocker covers the footer only: while an answer settles the
    // puzzle's own inputs stay usable (another turn restarts the wait).
    for (const Case& c : {Case{false, false, true, 1, 2}, Case{true, true, false, 2, 1}}) {
        SCOPED_TRACE(c.enabled);
        GameManager::getInstance()->setGameSceneTouchEnabled(c.enabled);
        EXPECT_EQ(back->isTouchEnabled(), c.backTouchable);
        EXPECT_EQ(blocker->isTouchEnabled(), c.blockerTouchable);
        // The knob's centre at y 368 in the view is 568 on the screen, 200 higher.
        driver.tap(320, 568);  // the knob
        EXPECT_EQ(probe->taps, c.knobTaps);
        driver.tap(320, 100);  // BACK
        driver.wait(0.2);
        EXPECT_EQ(depth(), c.depthAfterBack);
    }
}
