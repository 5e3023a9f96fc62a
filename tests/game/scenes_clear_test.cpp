// The clear scene: what it records when it opens, its two outcomes (all
// bonus pieces found or not), their timing, and the way back to the title.
#include <string>

#include "Common/FrameLayer.h"
#include "Constants/MessageConstants.h"
#include "Manager/DataManager.h"
#include "Scene/BonusListLayer.h"
#include "Scene/ClearScene.h"
#include "Scene/TitleScene.h"
#include "scene_fixture.h"
#include "stage/Audio.h"
#include "stage/Host.h"

namespace {

// Each test leaves a running game for the clear scene through openClear, which first hands out the
// wanted number of bonus pieces, then follows the scene along a fixed timeline. `clearAt` is the
// zero of that timeline: waitTill moves the clock to a point on it, and hostCalls ignores whatever
// the game scene did before it. Eight pieces lead to the "ginger" sentence and straight back to
// the title; fewer lead to "sentence", which is followed by a panel, a ghost and a dialog. Loops
// reopen the game for each case, because a clear changes the saved state.
class ClearSceneTest : public GameSceneFixture {
protected:
    // From the game scene, as the ending or the eighth piece goes there.
    void openClear(int piecesHeld) {
        // The pieces have consecutive ids, so 8 covers SHELF_INPUT to SHELF_INPUT + 7 and 0 sets
        // none. Each is marked both obtained and used.
        for (int id = BonusListLayer::SHELF_INPUT; id < BonusListLayer::SHELF_INPUT + piecesHeld; ++id)
            setItem(static_cast<ItemManager::ItemType>(id), true, true);
        SceneManager::getInstance()->sceneWithFade(SceneManager::CLEAR);
        clearAt = driver.now();
        // The new scene is already the current layer while the fade still runs, so it can be
        // fetched without waiting.
        clear = dynamic_cast<ClearScene*>(SceneManager::getInstance()->currentLayer);
        ASSERT_NE(clear, nullptr);
        // The fixture's lookup root reads the game scene's view stack, which must not be asked
        // once that scene is being replaced.
        driver.lookupRoot = nullptr;
    }
    // Waits for the remainder only, so time already spent in a test is not added: at 13.9 a call
    // with 14.1 waits 0.2 s. A moment already past returns at once.
    void waitTill(double sinceBuilt) {
        const double at = clearAt + sinceBuilt;
        if (at > driver.now()) driver.wait(at - driver.now());
    }
    // Searches the direct children of whichever scene is current and gives null while no dialog is
    // up, which the tests use to show that it has not come yet.
    FrameLayer* dialog() const {
        for (auto* child : SceneManager::getInstance()->currentLayer->getChildren())
            if (auto* frame = dynamic_cast<FrameLayer*>(child)) return frame;
        return nullptr;
    }
    // Keeps overwriting its find, so the latest match wins; null means the file was not played.
    // The result points into the driver's log, so callers read it before playing on.
    const stage::Audio::Event* lastEffect(const std::string& file) const {
        const stage::Audio::Event* found = nullptr;
        for (const auto& e : driver.sounds())
            if (e.what == "playEffect" && e.file == file) found = &e;
        return found;
    }
    int hostCalls(const std::string& method) const {
        int n = 0;
        for (const auto& call : driver.hostCalls())
            if (call.method == method && call.time >= clearAt) ++n;
        return n;
    }
    bool onTitle() const { return dynamic_cast<TitleScene*>(SceneManager::getInstance()->currentLayer) != nullptr; }

    ClearScene* clear = nullptr;
    double clearAt = 0;
};

}  // namespace

TEST_F(ClearSceneTest, OpeningRecordsTheClearRestartsTheHuntAndPlaysTheTuneOnce) {
    struct Case {
        int pieces;
        bool complete;
    };
    // Seven pieces is the case next to the limit: one missing piece must still count as
    // incomplete.
    for (const Case& c : {Case{0, false}, Case{7, false}, Case{8, true}}) {
        SCOPED_TRACE(c.pieces);
        openGame(true);
        // Makes sure the restarted game does not carry the clear of the previous round, which
        // would make the later check worthless.
        ASSERT_FALSE(isComplete(ProgressManager::CLEAR));
        openClear(c.pieces);
        EXPECT_EQ(clear->isComplete(), c.complete);
        EXPECT_TRUE(isComplete(ProgressManager::CLEAR));
        // With eight pieces the count is zero while isComplete() stays true, so the outcome must
        // not be read from the piece count after opening.
        EXPECT_EQ(BonusListLayer::getGingerCount(), 0);
        EXPECT_EQ(hostCalls("hideHeaderBanner"), 1);
        EXPECT_EQ(hostCalls("hideFooterBanner"), 1);

        // The two moments enclose the start of the tune at about 2 s: silence at 1.9, music at
        // 2.1.
        waitTill(1.9);
        EXPECT_FALSE(stage::Audio::get().isMusicPlaying()) << "the game music faded out first";
        waitTill(2.1);
        ASSERT_TRUE(stage::Audio::get().isMusicPlaying());
        EXPECT_EQ(stage::Audio::get().getMusicFile(), SoundManager::fileName::BGM_STAGE_CLEAR);
        EXPECT_FALSE(stage::Audio::get().isMusicLooping());
    }
}

TEST_F(ClearSceneTest, TheSavedTablesHoldTheClearEvenBeforeAnyTap) {
    openClear(8);
    // A plain start keeps the driver's folder and its saves. openGame would not do here, since it
    // resets all progress.
    driver.start();  // the player leaves at once; a new process reads the saves
    EXPECT_TRUE(isComplete(ProgressManager::CLEAR));
    EXPECT_EQ(BonusListLayer::getGingerCount(), 0);
}

TEST_F(ClearSceneTest, TheSentenceAnswersOnlyFromFourteenSeconds) {
    for (bool all : {false, true}) {
        SCOPED_TRACE(all);
        openGame(true);
        openClear(all ? 8 : 0);
        const std::string path = all ? "/ginger" : "/sentence";
        // The first tap is refused at 13.9 s; 0.2 s later, at 14.1, the same path takes it.
        waitTill(13.9);
        EXPECT_NE(driver.tapPath(path), "") << "still untouchable";
        driver.wait(0.2);
        EXPECT_FALSE(onTitle());
        EXPECT_EQ(driver.tapPath(path), "");
        const auto* click = lastEffect(SoundManager::fileName::YES_BTN);
        ASSERT_NE(click, nullptr);
        // The click is still logged, but with volume zero, so the silence is checked by value and
        // not by a missing event.
        EXPECT_FLOAT_EQ(click->value, 0.0f) << "taps on the sentence are silent";
    }
}

TEST_F(ClearSceneTest, AllPiecesFoundOneTapOnTheSentenceGoesToTheTitle) {
    openClear(8);
    waitTill(14.1);
    ASSERT_EQ(driver.tapPath("/ginger"), "");
    // The scene type changes with the tap itself, while the fade to the title is still running.
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::TITLE);
    EXPECT_TRUE(stage::Engine::get().isInTransition());
    driver.wait(2.1);
    EXPECT_TRUE(onTitle());
    // The ghost belongs to the other outcome; its absence shows that this path skips the panel.
    EXPECT_EQ(lastEffect(SoundManager::fileName::GHOST), nullptr);
}

// Counted from the tap, the panel is opaque at 1.02 s, the ghost sounds at 2.0 and the dialog is
// up by 4.02. Its Yes is tapped at about 5.1 and the title button at about 6.2.
TEST_F(ClearSceneTest, FirstClearShowsThePanelTheGhostAndTheDialogThenTheTitleButtonAnswers) {
    openClear(0);
    waitTill(14.1);
    ASSERT_EQ(driver.tapPath("/sentence"), "");
    const double tap = driver.now();
    auto* panel = node("frame");
    driver.wait(1.02);
    EXPECT_EQ(panel->getOpacity(), 255);
    EXPECT_EQ(lastEffect(SoundManager::fileName::GHOST), nullptr);
    driver.wait(1.0);
    const auto* ghost = lastEffect(SoundManager::fileName::GHOST);
    ASSERT_NE(ghost, nullptr);
    EXPECT_NEAR(ghost->time - tap, 2.0, 0.05);
    // Input is held between ghost and dialog, which is why the title button refuses the tap just
    // below.
    EXPECT_TRUE(GameManager::getInstance()->isIgnoringInteractionEvents());
    EXPECT_NE(driver.tapPath("/frame/title"), "") << "not before the dialog";
    EXPECT_EQ(dialog(), nullptr);

    driver.wait(2.0);
    auto* frame = dialog();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getType(), FrameLayer::OK);
    EXPECT_EQ(frame->getText()->getString(), MessageConstants::FrameLayer::GINGER);
    EXPECT_FLOAT_EQ(frame->getText()->getScale(), 1.2f);
    EXPECT_FALSE(onTitle());

    driver.wait(1.1);
    ASSERT_EQ(driver.tapPath("/Yes"), "");
    driver.wait(1.1);
    EXPECT_EQ(dynamic_cast<stage::Widget*>(node("frame/review"))->isTouchEnabled(), false)
        << "the invisible review button stays out of reach";
    ASSERT_EQ(driver.tapPath("/frame/title"), "");
    const auto* click = lastEffect(SoundManager::fileName::YES_BTN);
    ASSERT_NE(click, nullptr);
    // Unlike the sentence, this button is audible: 0.7 at a setting of 100, 0.35 at 50.
    EXPECT_FLOAT_EQ(click->value, 0.7f * DataManager::getInstance()->getSeVolume() / 100.0f);
    EXPECT_EQ(hostCalls("jumpUrl"), 0) << "no store page";
    driver.wait(2.1);
    EXPECT_TRUE(onTitle());
}

TEST_F(ClearSceneTest, TheZoomSettlesAtTenAndTheSentenceFadesInForItsOutcome) {
    struct Case {
        int pieces;
        const char* sentence;
        stage::Vec2 settledAt;  // the background's own place when it stays
        float settledScale;
        double visibleAt;
    };
    // With all pieces the background ends at a new place and scale and the sentence is full at
    // 13.0 s. With none it stays at its own place, is scaled to 2.5 and the sentence is full at
    // 11.1 s.
    const Case cases[] = {{8, "ginger", stage::Vec2(-680, 120), 1.47f, 13.0},
                          {0, "sentence", stage::Vec2(320, 568), 2.5f, 11.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        openGame(true);
        openClear(c.pieces);
        // Fetched again in each round, as openGame and openClear have built new nodes.
        auto* back = node("clear_back");
        auto* text = node(c.sentence);
        waitTill(1.95);
        EXPECT_FLOAT_EQ(back->getScale(), 1.0f) << "the zoom waits 2 s";
        waitTill(9.95);
        EXPECT_GT(back->getScale(), 0.45f);
        waitTill(10.0);
        // The scale shrinks from 1.0 to 0.45 by 10 s. The tolerance allows for the last frame of
        // the zoom; shortly after, the scale changes to the outcome's own.
        EXPECT_NEAR(back->getScale(), 0.45f, 0.01f);
        waitTill(10.25);
        EXPECT_FLOAT_EQ(back->getScale(), c.settledScale);
        EXPECT_EQ(back->getPosition(), c.settledAt);
        EXPECT_LT(text->getOpacity(), 255);
        // Half a second before the end the fade must be under way: 12.5 s for "ginger", 10.6 s for
        // "sentence". Being strictly between 0 and 255 rules out a sudden appearance.
        waitTill(c.visibleAt - 0.5);
        EXPECT_GT(text->getOpacity(), 0);
        EXPECT_LT(text->getOpacity(), 255);
        waitTill(c.visibleAt + 0.05);
        EXPECT_EQ(text->getOpacity(), 255);
    }
}
