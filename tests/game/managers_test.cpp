// The input blockers, the memo manager, the sound manager and the settings
// store, on the running game.
#include <gtest/gtest.h>

#include <cmath>

#include "Common/BaseLayer.h"
#include "Common/Interface.h"
#include "Common/KestScene.h"
#include "Manager/DataManager.h"
#include "Manager/GameManager.h"
#include "Manager/MemoManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "PlayDriver.h"
#include "Scene/MemoLayer.h"
#include "stage/Audio.h"
#include "stage/Engine.h"
#include "stage/Store.h"
#include "stage/Widgets.h"

namespace {

// Starts the running game for each test and lays a transparent probe layer on the current scene,
// whose counter shows whether a tap got through. The tests drive the singleton managers directly,
// let virtual time pass with the driver, and then look at the scene's children, the probe's
// counter, the key-value store or the audio log. A blocker is recognised by its global z-order of
// 1000, and blocked input by a tap that leaves the counter unchanged. SoundTest builds on the same
// start but first silences the title, so that its audio log holds just what the test caused.
class ManagersTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver.start();
        root = SceneManager::getInstance()->currentLayer;
        // A full-screen layer below everything that counts the touches it gets.
        probe = BaseLayer::create(stage::Color4B(0, 0, 0, 0));
        auto* listener = stage::TouchListener::create();
        // Returning true claims the touch. The count rises on the press, so a press whose lift
        // never comes still counts.
        listener->onTouchBegan = [this](stage::Touch*) {
            ++touches;
            return true;
        };
        stage::Engine::get().getEventDispatcher().addTouchListener(listener, probe);
        root->addChild(probe);
    }

    // Looks at the direct children of root only, so root must be the layer now on show. A test
    // that changes scene has to fetch it again before counting.
    int blockersUp() const {
        int n = 0;
        for (auto* child : root->getChildren())
            if (child->getGlobalZOrder() == 1000) ++n;
        return n;
    }
    // Sends a real tap, so an unblocked check also raises the counter. Another widget that
    // swallows touches at (320, 568) would read as a block too; tests that put one there compare
    // touches or their own counter.
    bool inputBlocked() {
        const int before = touches;
        driver.tap(320, 568);
        return touches == before;
    }

    PlayDriver driver;
    // Borrowed from the scene manager and good only until the scene changes.
    Kest::Scene* root = nullptr;
    BaseLayer* probe = nullptr;
    int touches = 0;
};

}  // namespace

TEST_F(ManagersTest, BlockerCoversTheScreenAboveEverything) {
    auto* gm = GameManager::getInstance();
    gm->beginIgnoringInteractionEvents();
    ASSERT_EQ(blockersUp(), 1);
    stage::Node* blocker = nullptr;
    for (auto* child : root->getChildren())
        if (child->getGlobalZOrder() == 1000) blocker = child;
    EXPECT_EQ(blocker->getLocalZOrder(), 1000);
    // From x = -500 with a width of 2000 the box spans -500 to 1500, and 0 to 2000 upwards, so the
    // tap at (320, 568) lies well inside it.
    EXPECT_EQ(blocker->getBoundingBox().origin, stage::Vec2(-500, 0));
    EXPECT_EQ(blocker->getContentSize(), stage::Size(2000, 2000));
    EXPECT_EQ(blocker->getOpacity(), 0);
    EXPECT_EQ(blocker->getColor(), stage::Color3B(0, 100, 0));
    EXPECT_TRUE(inputBlocked());
    gm->endIgnoringInteractionEvents();
    EXPECT_EQ(blockersUp(), 0);
    EXPECT_FALSE(inputBlocked());
}

// Both begins share one blocker, so the end of the 1.5 s begin removes it although the 3.2 s one
// still has time to run. The checks sit at 1.45 s and 1.55 s, either side of the first expiry, and
// at 3.55 s, past the second.
TEST_F(ManagersTest, OverlappingTimedBeginsAreLiftedByTheFirstToExpire) {
    auto* gm = GameManager::getInstance();
    gm->beginIgnoringInteractionEvents(1.5f);
    gm->beginIgnoringInteractionEvents(3.2f);
    EXPECT_EQ(blockersUp(), 1);
    driver.wait(1.45);
    EXPECT_TRUE(inputBlocked());
    driver.wait(0.1);
    EXPECT_EQ(blockersUp(), 0);
    driver.wait(2);  // the second end finds nothing
    EXPECT_EQ(blockersUp(), 0);
    EXPECT_FALSE(inputBlocked());
}

// The timed begin adds no second blocker but does bring its own end, and that end lifts the
// blocker the untimed begin put up. The checks at 1.95 s and 2.05 s bracket it.
TEST_F(ManagersTest, UntimedBeginIsLiftedByALaterTimedOne) {
    auto* gm = GameManager::getInstance();
    gm->beginIgnoringInteractionEvents();
    gm->beginIgnoringInteractionEvents(2.0f);
    driver.wait(1.95);
    EXPECT_TRUE(inputBlocked());
    driver.wait(0.1);
    EXPECT_FALSE(inputBlocked());
}

// Unlike the shared blocker of the begin and end calls, each call here puts up a layer with its
// own lifetime: two at the start, one at 1.05 s, none at 3.05 s.
TEST_F(ManagersTest, TimedBlockersAreIndependent) {
    auto* gm = GameManager::getInstance();
    gm->createTouchBlockLayer(1.0f);
    gm->createTouchBlockLayer(3.0f);
    EXPECT_EQ(blockersUp(), 2);
    driver.wait(1.05);
    EXPECT_EQ(blockersUp(), 1);
    EXPECT_TRUE(inputBlocked());
    gm->endIgnoringInteractionEvents();  // does not touch timed blockers
    EXPECT_EQ(blockersUp(), 1);
    driver.wait(2);
    EXPECT_EQ(blockersUp(), 0);
    EXPECT_FALSE(inputBlocked());
}

TEST_F(ManagersTest, ANewSceneCanPutUpItsOwnBlockerAfterTheOldOneWentWithItsScene) {
    auto* gm = GameManager::getInstance();
    // Never ended on purpose: this blocker has to go with the title scene, not through the
    // manager.
    gm->beginIgnoringInteractionEvents();
    SceneManager::getInstance()->sceneWithFade(SceneManager::GAME);
    driver.wait(2.1);  // the title and its blocker are gone
    // The old root went with the title; counting on it would read a layer that is no longer the
    // current one.
    root = SceneManager::getInstance()->currentLayer;
    gm->beginIgnoringInteractionEvents();
    // If the manager still took the title's blocker for its own, this begin would add nothing and
    // the count would be 0.
    EXPECT_EQ(blockersUp(), 1);
    gm->endIgnoringInteractionEvents();
    EXPECT_EQ(blockersUp(), 0);
}

// While enabled is unset, show() adds no pad. The first call after that creates it and the next
// reuses the same node, raising its show count from 1 to 2 instead of stacking a second pad.
TEST_F(ManagersTest, MemoPadHoldsBackUntilEnabled) {
    auto* memo = MemoManager::getInstance();
    memo->show();
    EXPECT_EQ(root->getChildByName("MemoLayer"), nullptr);

    memo->enabled = true;
    memo->show();
    auto* pad = dynamic_cast<MemoLayer*>(root->getChildByName("MemoLayer"));
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->getLocalZOrder(), 200);
    EXPECT_EQ(pad->showCount(), 1);
    memo->show();
    EXPECT_EQ(root->getChildByName("MemoLayer"), pad) << "later swipes show the same pad";
    EXPECT_EQ(pad->showCount(), 2);
}

// The small layer lies over the probe. A tap at (150, 150) falls in its box and stops there, while
// one at (250, 250) misses it and reaches the probe.
TEST_F(ManagersTest, BaseLayerClaimsOnlyInsideItsBox) {
    auto* layer = BaseLayer::create(stage::Color4B(0, 0, 0, 0));
    layer->setContentSize(stage::Size(100, 100));
    layer->setPosition(100, 100);
    root->addChild(layer);
    const int before = touches;
    driver.tap(150, 150);
    EXPECT_EQ(touches, before) << "claimed and swallowed";
    driver.tap(250, 250);
    EXPECT_EQ(touches, before + 1) << "outside: passed on";
}

TEST_F(ManagersTest, WidgetEventFiresOnLiftInsideAndNeverWhileViewsAnimate) {
    auto* button = stage::Button::create("button.png");
    button->setContentSize(stage::Size(100, 100));
    button->setPosition(320, 568);
    root->addChild(button, 10);
    int fired = 0;
    BaseLayer::setWidgetEvent(button, [&] { ++fired; });

    driver.tap(320, 568);
    EXPECT_EQ(fired, 1);
    // A press inside followed by a lift far outside must not fire, so the count stays at 1.
    driver.press(320, 568);
    driver.move(500, 900);
    driver.lift(500, 900);
    EXPECT_EQ(fired, 1) << "left the widget before lifting";

    // The flag is static and shared by the whole game, so it is cleared straight after the tap;
    // left set, it would silence the later taps as well.
    GameManager::isTouch = true;
    driver.tap(320, 568);
    GameManager::isTouch = false;
    // Gives a callback that was merely postponed the chance to show itself before the count is
    // checked.
    driver.stepFrames(2);
    EXPECT_EQ(fired, 1) << "dropped, and not repeated later";

    // Adds 10 rather than 1 so that the sum tells which callbacks ran: 1 + 10 = 11 if the old one
    // is gone, 12 if both fired.
    BaseLayer::setWidgetEvent(button, [&] { fired += 10; });
    driver.tap(320, 568);
    EXPECT_EQ(fired, 11) << "the callback is replaced";
}

namespace {

// Writes each touch hook down as a line of text, so one vector comparison checks the kind, the
// position and the order of the calls. Coordinates are cut to whole numbers, which is exact for
// the points used here.
struct Recorder : Kest::Scene {
    std::vector<std::string> calls;
    void touch(const stage::Vec2& p) override { calls.push_back("touch " + at(p)); }
    void touchMoved(const stage::Vec2& p) override { calls.push_back("moved " + at(p)); }
    void touchEnded(const stage::Vec2& p) override { calls.push_back("ended " + at(p)); }
    static std::string at(const stage::Vec2& p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
};

}  // namespace

TEST_F(ManagersTest, InterfaceForwardsEveryTouchAndStillLetsItThrough) {
    Recorder scene;
    auto* forward = Interface::create();
    // Above the probe's layer but below the 1000 of the input blockers.
    forward->setGlobalZOrder(255);
    root->addChild(forward);

    const int before = touches;
    driver.tap(10, 10);
    EXPECT_EQ(touches, before + 1) << "no scene yet: claims nothing";

    forward->setScene(&scene);
    driver.press(10, 20);
    driver.move(30, 40);
    driver.move(50, 60);
    driver.lift(70, 80);
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"touch 10,20", "moved 30,40", "moved 50,60", "ended 70,80"}));
    EXPECT_EQ(touches, before + 2) << "the layer below still got the touch";

    scene.calls.clear();
    driver.press(10, 20);
    driver.background();  // cancels the touch in progress
    driver.foreground();
    EXPECT_EQ(scene.calls, std::vector<std::string>{"touch 10,20"}) << "a cancelled touch reaches no hook";
    // The forwarder points at the Recorder on this function's stack, so it leaves the tree while
    // that object still exists.
    forward->removeFromParent();
}

TEST_F(ManagersTest, FirstStartStoresBothVolumesAtFullAndLaterStartsKeepThem) {
    auto& store = stage::KeyValueStore::get();
    // Must come before the first getInstance() of the test, which is the call that writes the
    // defaults.
    EXPECT_FALSE(store.has("initialSetting"));
    DataManager::getInstance();
    EXPECT_TRUE(store.getBool("initialSetting"));
    EXPECT_EQ(store.getInt("se"), 100);
    EXPECT_EQ(store.getInt("bgm"), 100);

    DataManager::getInstance()->saveBgmVolume(40);
    // Runs against a store already marked as set up, so the 40 saved above must survive; writing
    // the defaults again would bring back 100.
    DataManager::getInstance()->initialSetting();  // what a second start does
    EXPECT_EQ(DataManager::getInstance()->getBgmVolume(), 40);
    EXPECT_EQ(DataManager::getInstance()->getSeVolume(), 100);
}

namespace {

class SoundTest : public ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        // Stopping comes first because play() starts nothing while music is on. Clearing comes
        // second so that whatever the stop logs goes too.
        audio.stopMusic();
        audio.clearEvents();
    }
    // Returns copies in the order logged, so the result stays usable after clearEvents().
    std::vector<stage::Audio::Event> named(const std::string& what) const {
        std::vector<stage::Audio::Event> out;
        for (const auto& e : audio.events())
            if (e.what == what) out.push_back(e);
        return out;
    }
    stage::Audio& audio = stage::Audio::get();
    SoundManager* sound = SoundManager::getInstance();
};

}  // namespace

TEST_F(SoundTest, MusicVolumeIsFactorTimesSettingAndOnlyTheClearTrackPlaysOnce) {
    DataManager::getInstance()->saveBgmVolume(50);
    sound->play(SoundManager::fileName::BGM_TITLE, SoundManager::BMG_TITLE_VOLUME);
    // The title's factor of 0.1 times a setting of 50 out of 100 gives 0.05.
    EXPECT_NEAR(audio.getMusicVolume(), 0.05f, 1e-6);
    EXPECT_TRUE(audio.isMusicLooping());
    EXPECT_EQ(audio.getMusicFile(), "bgm_title.mp3");

    sound->play(SoundManager::fileName::BGM_STAGE_CLEAR, SoundManager::BMG_CLEAR_VOLUME);
    EXPECT_EQ(audio.getMusicFile(), "bgm_title.mp3") << "music already playing: nothing starts";
    EXPECT_FLOAT_EQ(sound->getDefaultBgmVolume(), 1.0f) << "but the factor is kept";

    audio.stopMusic();
    sound->play(SoundManager::fileName::BGM_STAGE_CLEAR, SoundManager::BMG_CLEAR_VOLUME);
    EXPECT_FALSE(audio.isMusicLooping());
}

// A fade is ten equal steps, the first at once and the rest a tenth of the duration apart. For 5 s
// they fall at 0, 0.5 and so on to 4.5 s, the volume going from 0.9 down to 0. The music stops at
// the time of that last step, at nine tenths of the duration, which is why stopAt is 4.5 and not
// 5. One frame of 1/60 s is allowed for rounding to frames.
TEST_F(SoundTest, FadeOutStepsAndStopTimes) {
    struct Case {
        float seconds;
        double stopAt;
    };
    for (const Case c : {Case{5.0f, 4.5}, Case{2.0f, 1.8}, Case{1.0f, 0.9}}) {
        sound->play(SoundManager::fileName::BGM_GAME, 1.0f);
        // Drops the events of play() itself, so that exactly the ten fade steps remain to be
        // counted.
        audio.clearEvents();
        const double start = driver.now();
        // The 1 s case calls without an argument and so checks the default duration as well.
        if (c.seconds == 1.0f)
            sound->stopMusic();
        else
            sound->stopMusic(c.seconds);
        driver.wait(c.seconds + 0.5);
        const auto steps = named("musicVolume");
        ASSERT_EQ(steps.size(), 10u) << c.seconds;
        for (int i = 0; i < 10; ++i) {
            EXPECT_NEAR(steps[i].time - start, c.seconds * 0.1 * i, 1.0 / 60 + 1e-6) << c.seconds << " step " << i;
            EXPECT_NEAR(steps[i].value, 1.0f - 0.1f * (i + 1), 1e-5) << c.seconds << " step " << i;
        }
        const auto stops = named("stopMusic");
        ASSERT_EQ(stops.size(), 1u);
        EXPECT_NEAR(stops[0].time - start, c.stopAt, 1.0 / 60 + 1e-6);
        EXPECT_FALSE(audio.isMusicPlaying());
    }
}

// The second fade begins while the first is still stepping. If all twenty steps took their full
// tenth, the volume would go from 1.0 to -1.0, so it has to be held at 0.
TEST_F(SoundTest, OverlappingFadesNeverGoBelowSilence) {
    sound->play(SoundManager::fileName::BGM_GAME, 1.0f);
    sound->stopMusic(1.0f);
    driver.wait(0.45);
    sound->stopMusic(1.0f);
    driver.wait(1.5);
    for (const auto& e : named("musicVolume")) EXPECT_GE(e.value, 0.0f);
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.0f);
}

TEST_F(SoundTest, EffectVolumeIsSettingTimesFactor) {
    struct Case {
        int se;
        float factor;
        float volume;
    };
    for (const Case c : {Case{80, 0.5f, 0.4f}, Case{0, 0.5f, 0.0f}, Case{100, 1.0f, 1.0f}}) {
        DataManager::getInstance()->saveSeVolume(c.se);
        sound->soundEffect(SoundManager::fileName::YES_BTN, c.factor);
        EXPECT_NEAR(audio.getEffectsVolume(), c.volume, 1e-6) << c.se << " x " << c.factor;
        // The effect has to be the last event logged: a volume set after it would show here
        // instead.
        EXPECT_EQ(audio.events().back().what, "playEffect");
        EXPECT_EQ(audio.events().back().file, "yes.mp3");
    }
}

// The delayed effect is due at 0.5 s and the music change at 1.0 s, so 1.2 s covers both. Two
// starts of music are expected, the game track at once and the replacement a second later, after
// which the replacement's factor is the one kept.
TEST_F(SoundTest, DelayedEffectAndMusicChangeRunOnTime) {
    const double start = driver.now();
    sound->soundEffect(SoundManager::fileName::CORRECT, 1.0f, 0.5f);
    sound->play(SoundManager::fileName::BGM_GAME, SoundManager::BMG_GAME_VOLUME);
    sound->changeBackGroundMusic(SoundManager::fileName::BGM_MAGURO, SoundManager::BMG_MINI_GAME_VOLUME);
    driver.wait(1.2);
    const auto effects = named("playEffect");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_NEAR(effects[0].time - start, 0.5, 1.0 / 60 + 1e-6);
    const auto plays = named("playMusic");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1].file, "bgm_maguro.mp3");
    EXPECT_NEAR(plays[1].time - start, 1.0, 1.0 / 60 + 1e-6);
    EXPECT_FLOAT_EQ(sound->getDefaultBgmVolume(), SoundManager::BMG_MINI_GAME_VOLUME);
}
