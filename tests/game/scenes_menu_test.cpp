// The in-game menu and its settings panel: opening and closing, the hint
// button, the store and privacy pages, back to the title, a new game behind
// a confirmation, and the two volume sliders.
#include <string>
#include <vector>

#include "Common/FrameLayer.h"
#include "Constants/MessageConstants.h"
#include "Manager/AdManager.h"
#include "Manager/DataManager.h"
#include "Manager/MemoManager.h"
#include "Model/Hint.h"
#include "Native/NativeLauncher.h"
#include "Scene/HintViewLayer.h"
#include "Scene/MenuLayer.h"
#include "Scene/SettingLayer.h"
#include "Scene/TitleScene.h"
#include "scene_fixture.h"
#include "stage/Audio.h"
#include "headless/HeadlessHost.h"
#include "stage/Host.h"
#include "support/nodes.h"

namespace {

using testsupport::childOf;

// Drives the in-game menu and its settings panel by taps and drags, then checks the nodes, sounds,
// host calls and stored values that follow. A menu test enters through openMenu, and a settings
// test through openSettings, which stores the volumes first and then goes by way of the menu.
// Sound and host call counts run on through a test, so most checks take a count before the tap and
// compare the difference. Waits are placed just before and just after the end of a fade, to show
// both sides of it. Tests that loop over cases call openGame for each one, so that one case's
// choices do not decide the next.
class MenuTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // Has to follow the base set-up, and the looping tests clear it again after each openGame.
        driver.lookupRoot = nullptr;
    }
    // Opens the menu from the inventory bar and lets it settle.
    MenuLayer* openMenu(double settle = 0.6) {
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and so
        // cannot stand in a function that returns one. A failed tap is recorded and the helper
        // carries on.
        EXPECT_EQ(driver.tapPath("/menu"), "");
        // Looked up before the wait, so a caller passing a settle of 0 gets the menu while its
        // opening fade is still to run. The default 0.6 outlasts the half second in which input is
        // held.
        auto* menu = childOf<MenuLayer>(scene);
        driver.wait(settle);
        return menu;
    }
    // Reads currentLayer afresh on every call, so after a scene change it searches the new scene.
    // Null means no dialog was found there.
    FrameLayer* dialog() const { return childOf<FrameLayer>(SceneManager::getInstance()->currentLayer); }
    // Rebuilds the list from the whole call record in call order, so back() is the latest page. A
    // jumpUrl call without a string as its first argument throws here.
    std::vector<std::string> urlsOpened() const {
        std::vector<std::string> urls;
        for (const auto& call : driver.hostCalls())
            if (call.method == "jumpUrl") urls.push_back(std::get<std::string>(call.args.at(0)));
        return urls;
    }
    // Counts since the record began, not since the last tap.
    int hostCalls(const std::string& method) const {
        int n = 0;
        for (const auto& call : driver.hostCalls())
            if (call.method == method) ++n;
        return n;
    }
};

}  // namespace

TEST_F(MenuTest, OpeningPlaysDimsTheGameAndHoldsInputForHalfASecond) {
    // Taken before the menu opens, since the opening tap itself plays the sound being counted.
    const int yes = soundsNamed(SoundManager::fileName::YES_BTN);
    auto* menu = openMenu(0);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getTag(), MenuLayer::TAG);
    EXPECT_TRUE(GameManager::getInstance()->isMenuLayer());
    EXPECT_EQ(soundsNamed(SoundManager::fileName::YES_BTN), yes + 1);
    // At 0.45 s the fade is still short of its end and input is held. The next wait brings the
    // total to 0.55 s, where both must be over.
    driver.wait(0.45);
    EXPECT_TRUE(GameManager::getInstance()->isIgnoringInteractionEvents());
    EXPECT_LT(menu->getOpacity(), 204);
    driver.wait(0.1);
    EXPECT_FALSE(GameManager::getInstance()->isIgnoringInteractionEvents());
    // 204 of 255 is 80 percent, so the game still shows through.
    EXPECT_EQ(menu->getOpacity(), 204);
    EXPECT_NE(driver.tapPath("front/cup"), "") << "the menu covers the hub";
}

TEST_F(MenuTest, CloseFadesOutWithInputHeldThenGoes) {
    auto* menu = openMenu();
    // Without this reference the menu could be freed on leaving its parent, and the getParent
    // checks below would read a dead object.
    menu->retain();  // to watch it go
    const int no = soundsNamed(SoundManager::fileName::NO_BTN);
    const int inters = hostCalls("showIntersAd");
    ASSERT_EQ(driver.tapPath("/MenuLayer/close"), "");
    EXPECT_EQ(soundsNamed(SoundManager::fileName::NO_BTN), no + 1);
    EXPECT_EQ(hostCalls("showIntersAd"), inters + 1) << "closing asks for an interstitial";
    EXPECT_TRUE(GameManager::getInstance()->isIgnoringInteractionEvents());
    // The menu must still be attached at 0.45 s and detached at 0.55 s.
    driver.wait(0.45);
    EXPECT_NE(menu->getParent(), nullptr);
    driver.wait(0.1);
    EXPECT_EQ(menu->getParent(), nullptr);
    EXPECT_FALSE(GameManager::getInstance()->isIgnoringInteractionEvents());
    // Comes before the menu flag is checked: while the extra reference is held the layer still
    // exists, and nothing its destruction does has happened yet.
    menu->release();
    driver.wait(0.1);
    EXPECT_FALSE(GameManager::getInstance()->isMenuLayer());
    EXPECT_EQ(driver.tapPath("front/cup"), "") << "the hub answers again";
}

TEST_F(MenuTest, HintOpensAtOnceWhenReleasedElseOffersTheVideo) {
    for (bool released : {true, false}) {
        SCOPED_TRACE(released);
        openGame(true);
        driver.lookupRoot = nullptr;
        // Touches only the first case; the second runs in a newly opened game with the hint left
        // unreleased.
        if (released) ProgressManager::getInstance()->getHint()->releaseHint();
        auto* menu = openMenu();
        const int yes = soundsNamed(SoundManager::fileName::YES_BTN);
        ASSERT_EQ(driver.tapPath("/MenuLayer/hint"), "");
        EXPECT_EQ(soundsNamed(SoundManager::fileName::YES_BTN), yes + 1);
        // Exactly one of the two may appear: the hint view when released, the dialog when not.
        EXPECT_EQ(childOf<HintViewLayer>(scene) != nullptr, released);
        auto* offer = dialog();
        // ASSERT, because the unreleased case goes on to dereference the offer.
        ASSERT_EQ(offer != nullptr, !released);
        if (released) continue;
        EXPECT_EQ(offer->getType(), FrameLayer::YES_NO);
        EXPECT_EQ(offer->getText()->getString(), MessageConstants::FrameLayer::HINT_MOVIE);
        // Lets the dialog finish appearing before No is tapped; the same wait afterwards lets it
        // leave.
        driver.wait(1.1);
        ASSERT_EQ(driver.tapPath("/No"), "");
        driver.wait(1.1);
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(childOf<MenuLayer>(scene), menu) << "the menu stays open under the offer";
        EXPECT_EQ(AdManager::RewardADState, 0);
    }
}

TEST_F(MenuTest, YesOnTheVideoOfferGrantsTheHintOnTheFrameAfterTheVideoEndsOrReportsNoAdvert) {
    for (bool videoReady : {true, false}) {
        SCOPED_TRACE(videoReady);
        openGame(true);
        driver.lookupRoot = nullptr;
        auto& host = stage::HeadlessHost::get();
        host.setBoolAnswer(NativeLauncher::CLASS_NAME, "isLoadedRewardedVideoAd", videoReady);
        // The video must count as unfinished at first, or the hint could be granted before the
        // check that nothing happens early.
        host.setBoolAnswer(NativeLauncher::CLASS_NAME, "isFinishRewardedVideoAd", false);
        auto* menu = openMenu();
        ASSERT_EQ(driver.tapPath("/MenuLayer/hint"), "");
        driver.wait(1.1);
        ASSERT_EQ(driver.tapPath("/Yes"), "");
        // 1 marks a video being waited for. With none loaded the state stays 0, so the later
        // finished answer has nothing to act on.
        EXPECT_EQ(AdManager::RewardADState, videoReady ? 1 : 0);
        driver.stepFrames(3);
        EXPECT_EQ(childOf<HintViewLayer>(scene), nullptr) << "nothing before the video ends";
        // Changing the answer alone does nothing; the following frame notices it, grants the hint
        // and puts the state back to 0.
        host.setBoolAnswer(NativeLauncher::CLASS_NAME, "isFinishRewardedVideoAd", true);
        driver.stepFrames(1);
        EXPECT_EQ(childOf<HintViewLayer>(scene) != nullptr, videoReady);
        EXPECT_EQ(ProgressManager::getInstance()->getHint()->isOpen(), videoReady);
        EXPECT_EQ(AdManager::RewardADState, 0);
        EXPECT_EQ(childOf<MenuLayer>(scene), menu);
        if (videoReady) continue;
        // Only the case without a video gets here. The dialog found after this wait must carry the
        // no-advert text, not the offer's.
        driver.wait(1.5);
        auto* notice = dialog();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getText()->getString(), MessageConstants::FrameLayer::NOT_HINT_MOVIE);
    }
}

TEST_F(MenuTest, PageButtonsOpenTheirPagesEvenWhenHiddenOrWhileViewsAnimate) {
    struct Case {
        const char* button;
        const std::string& url;
    };
    // The first two buttons share a page, so comparing the last address alone would pass for
    // aboutAs even if its tap did nothing. The count before each tap catches that.
    const Case cases[] = {{"otherApp", NativeLauncher::Url::ABOUT_AS},
                          {"aboutAs", NativeLauncher::Url::ABOUT_AS},
                          {"share", NativeLauncher::Url::TWITTER},
                          {"review", NativeLauncher::Url::MURSKEL}};
    openMenu();
    GameManager::isTouch = true;  // menu buttons do not wait for views
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const auto before = urlsOpened().size();
        ASSERT_EQ(driver.tapPath(std::string("/MenuLayer/") + c.button), "");
        const auto urls = urlsOpened();
        ASSERT_EQ(urls.size(), before + 1);
        EXPECT_EQ(urls.back(), c.url);
    }
    const int yes = soundsNamed(SoundManager::fileName::YES_BTN);
    ASSERT_EQ(driver.tapPath("/MenuLayer/help"), "");
    EXPECT_EQ(soundsNamed(SoundManager::fileName::YES_BTN), yes) << "help is not wired";
    // The flag is static and would otherwise stay set for whatever runs next.
    GameManager::isTouch = false;
}

TEST_F(MenuTest, ThePrivacyIconOnTheRetryButtonOpensThePrivacyPage) {
    openMenu();
    // Finds the icon by its type among the nodes below the retry button, so it needs no name of
    // its own.
    auto* icon = PlayDriver::findBelow(node("MenuLayer/retry"), [](stage::Node* n) {
        return dynamic_cast<stage::MenuItemImage*>(n) != nullptr;
    });
    ASSERT_NE(icon, nullptr);
    GameManager::isTouch = true;
    ASSERT_EQ(driver.tapNode(icon), "");
    GameManager::isTouch = false;
    EXPECT_EQ(hostCalls("showYSZC"), 1);
    EXPECT_EQ(dialog(), nullptr) << "the icon's tap does not reach the retry button";
}

TEST_F(MenuTest, BackFadesTheMusicAndGoesToTheTitle) {
    // The later check that the music has stopped would prove nothing if it had never been playing.
    ASSERT_TRUE(stage::Audio::get().isMusicPlaying());
    auto* menu = openMenu();
    ASSERT_EQ(driver.tapPath("/MenuLayer/back"), "");
    // The tag and the scene type change within the tap, well before the old scene has gone.
    EXPECT_EQ(menu->getTag(), MenuLayer::LEAVING);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::TITLE);
    driver.wait(0.95);
    EXPECT_FALSE(stage::Audio::get().isMusicPlaying());
    driver.wait(1.2);
    EXPECT_NE(dynamic_cast<TitleScene*>(SceneManager::getInstance()->currentLayer), nullptr);
    EXPECT_FALSE(GameManager::getInstance()->isMenuLayer()) << "the menu went with the old scene";
}

TEST_F(MenuTest, NeitherBackNorCloseBringsBackTheMenusAdvertPanel) {
    for (bool back : {true, false}) {
        SCOPED_TRACE(back);
        openGame(true);
        driver.lookupRoot = nullptr;
        openMenu();
        // Taken with the menu already open, so a panel shown by opening it is part of the
        // baseline. The two counts are added so that a return of either panel is noticed.
        const int shown = hostCalls("showPanelView1") + hostCalls("showPanelView2");
        ASSERT_EQ(driver.tapPath(back ? "/MenuLayer/back" : "/MenuLayer/close"), "");
        // Long enough for both the change to the title and the shorter fade of close.
        driver.wait(2.5);
        EXPECT_FALSE(GameManager::getInstance()->isMenuLayer());
        EXPECT_EQ(hostCalls("showPanelView1") + hostCalls("showPanelView2"), shown)
            << "no panel comes back with the menu gone";
    }
}

TEST_F(MenuTest, NewGameAsksFirstAndOnlyYesResetsTheProgress) {
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        openGame(true);
        driver.lookupRoot = nullptr;
        // A held coin gives the reset something to remove besides the tutorial's completion.
        setItem(ItemManager::COIN1, true, false);
        openMenu();
        ASSERT_EQ(driver.tapPath("/MenuLayer/retry"), "");
        EXPECT_TRUE(GameManager::getInstance()->isIgnoringInteractionEvents());
        auto* ask = dialog();
        ASSERT_NE(ask, nullptr);
        EXPECT_EQ(ask->getText()->getString(), MessageConstants::FrameLayer::NEW_GAME);
        driver.wait(1.1);
        ASSERT_EQ(driver.tapPath(confirm ? "/Yes" : "/No"), "");
        // Checked with no wait after the tap, so Yes must reset at once. No keeps both the
        // finished tutorial and the coin.
        EXPECT_EQ(isComplete(ProgressManager::TUTORIAL), !confirm);
        EXPECT_EQ(ItemManager::getInstance()->getItem(ItemManager::COIN1)->isGet(), !confirm);
        EXPECT_EQ(SceneManager::getInstance()->getSceneType(), confirm ? SceneManager::TITLE : SceneManager::GAME);
        driver.wait(2.1);
        EXPECT_EQ(GameManager::getInstance()->isMenuLayer(), !confirm) << "No leaves the menu open";
    }
}

namespace {

class SettingTest : public MenuTest {
protected:
    SettingLayer* openSettings(int se, int bgm) {
        // Stored before the panel opens, because the sliders are filled from the stored values at
        // that point.
        DataManager::getInstance()->saveSeVolume(se);
        DataManager::getInstance()->saveBgmVolume(bgm);
        openMenu();
        EXPECT_EQ(driver.tapPath("/MenuLayer/setting"), "");
        auto* panel = childOf<SettingLayer>(scene);
        driver.stepFrames(1);
        return panel;
    }
    // Gives an empty string when the node is not a text, so a comparison fails instead of
    // crashing.
    std::string label(const char* slider) const {
        auto* text = dynamic_cast<stage::Text*>(node(std::string("SettingLayer/") + slider + "/label"));
        return text ? text->getString() : "";
    }
    stage::Slider* slider(const char* name) const {
        return dynamic_cast<stage::Slider*>(node(std::string("SettingLayer/") + name));
    }
    // Drags the slider's knob from its middle to `percent` of its width.
    void dragTo(const char* name, int percent) {
        auto* bar = slider(name);
        const auto size = bar->getContentSize();
        const auto from = bar->convertToWorldSpace(stage::Vec2(size.width / 2, size.height / 2));
        // Percent is measured over the bar's own width and then turned into world coordinates, so
        // 57 on a bar 200 wide would aim at x 114 within it.
        const auto to = bar->convertToWorldSpace(stage::Vec2(size.width * percent / 100.0f, size.height / 2));
        driver.drag(from.x, from.y, to.x, to.y, 0.1);
        driver.stepFrames(1);
    }
};

}  // namespace

TEST_F(SettingTest, StoredVolumesFillTheSlidersAndTheMusicFollowsAtOnce) {
    // The expected music volumes in these tests are shares of this default, so it is pinned first.
    ASSERT_FLOAT_EQ(SoundManager::getInstance()->getDefaultBgmVolume(), SoundManager::BMG_GAME_VOLUME);
    ASSERT_NE(openSettings(70, 30), nullptr);
    EXPECT_EQ(label("se"), "70 %");
    EXPECT_EQ(label("bgm"), "30 %");
    // 30 percent of the game's 0.15 gives 0.045.
    EXPECT_FLOAT_EQ(stage::Audio::get().getMusicVolume(), 0.15f * 0.3f);
    EXPECT_FALSE(MemoManager::getInstance()->enabled);
}

TEST_F(SettingTest, DraggingSnapsToTensAndTheMusicFollowsTheSameFrame) {
    struct Case {
        int dragTo;
        int shown;
        float volume;
    };
    // Values are cut down to the ten below, not rounded to the nearest: 57 gives 50 and 9 gives 0,
    // where rounding would give 60 and 10.
    const Case cases[] = {{57, 50, 0.15f * 0.5f}, {9, 0, 0.0f}, {100, 100, 0.15f}, {33, 30, 0.15f * 0.3f}};
    openSettings(100, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dragTo);
        dragTo("bgm", c.dragTo);
        EXPECT_EQ(slider("bgm")->getPercent(), c.shown);
        EXPECT_EQ(label("bgm"), std::to_string(c.shown) + " %");
        EXPECT_FLOAT_EQ(stage::Audio::get().getMusicVolume(), c.volume);
    }
    EXPECT_EQ(DataManager::getInstance()->getBgmVolume(), 100) << "stored only on closing";
}

TEST_F(SettingTest, ClosingStoresBothOnceAndTheValuesOutliveTheProcess) {
    auto* panel = openSettings(100, 100);
    // Keeps the panel alive so its parent can still be read after the fade.
    panel->retain();
    dragTo("se", 42);
    dragTo("bgm", 66);
    const int no = soundsNamed(SoundManager::fileName::NO_BTN);
    ASSERT_EQ(driver.tapPath("/SettingLayer/close"), "");
    // 42 and 66 were dragged, so the stored values are the snapped 40 and 60. They are written at
    // the tap, before the fade ends.
    EXPECT_EQ(DataManager::getInstance()->getSeVolume(), 40);
    EXPECT_EQ(DataManager::getInstance()->getBgmVolume(), 60);
    // During the fade: a second tap must neither store again nor sound.
    dragTo("se", 85);
    // The result of the tap is left unchecked; what counts is that the stored volume and the sound
    // count stay as they were.
    driver.tapNode(node("SettingLayer/close"));
    EXPECT_EQ(DataManager::getInstance()->getSeVolume(), 40);
    EXPECT_EQ(soundsNamed(SoundManager::fileName::NO_BTN), no + 1);
    EXPECT_FALSE(MemoManager::getInstance()->enabled);
    driver.wait(1.05);
    EXPECT_EQ(panel->getParent(), nullptr);
    panel->release();
    // The memo comes back only once the panel is gone, so this follows the release of the test's
    // own reference.
    EXPECT_TRUE(MemoManager::getInstance()->enabled);

    // Starts the application again, so the values must come from what was saved.
    driver.start();
    EXPECT_EQ(DataManager::getInstance()->getSeVolume(), 40);
    EXPECT_EQ(DataManager::getInstance()->getBgmVolume(), 60);
}

TEST_F(SettingTest, TheMemoSwipeIsOffWhileThePanelIsOpen) {
    openSettings(100, 100);
    driver.drag(630, 568, 500, 568, 0.1);
    EXPECT_EQ(scene->getChildByName("MemoLayer"), nullptr);
    ASSERT_EQ(driver.tapPath("/SettingLayer/close"), "");
    driver.wait(1.1);
    // The very same drag as before, now with the panel closed. Its success shows that the panel,
    // not the path of the drag, blocked the first one.
    driver.drag(630, 568, 500, 568, 0.1);
    EXPECT_NE(scene->getChildByName("MemoLayer"), nullptr);
}
