// The random player's invariants catch what they are meant to catch: each
// case breaks one on purpose and expects the run to stop on it.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "Common/FrameLayer.h"
#include "Constants/Constants.h"
#include "Constants/MessageConstants.h"
#include "GameCommands.h"
#include "RandomPlay.h"
#include "ScriptRunner.h"
#include "scene_fixture.h"

namespace {

class RandomPlayTest : public GameSceneFixture {
protected:
    // Runs up to `actions` random actions; the failure text, "" when all held.
    // Seed 1 reaches a long pause before its first restart, which would
    // start a fresh process without the broken state.
    std::string play(long actions, uint64_t seed = 1) {
        ScriptRunner runner(driver);
        GameCommands::install(runner, driver);
        RandomPlay random(driver, runner, seed);
        return random.run(actions) ? std::string() : random.failure();
    }
    std::vector<stage::Node*> slots() {
        std::vector<stage::Node*> found;
        PlayDriver::findBelow(scene->getItemListLayer(), [&](stage::Node* n) {
            if (dynamic_cast<stage::Button*>(n) && n->getName() != Constants::ItemListLayer::MENU) found.push_back(n);
            return false;
        });
        return found;
    }
};

TEST_F(RandomPlayTest, EachBrokenInvariantStopsTheRun) {
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        long actions;
        std::string expected;
    };
    const Case cases[] = {
        {"a timed blocker that outlasts any pause",
         [] { GameManager::getInstance()->createTouchBlockLayer(1e6f); }, 400, "input blocker"},
        {"an ignore-input blocker nobody lifts", [] { GameManager::getInstance()->beginIgnoringInteractionEvents(); },
         400, "blocker"},
        {"one item in two slots",
         [this] {
             auto s = slots();
             ASSERT_GE(s.size(), 2u);
             s[0]->setTag(ItemManager::COIN1);
             s[1]->setTag(ItemManager::COIN1);
         },
         1, "twice"},
        {"a used item still in the bar",
         [] {
             ItemManager::getInstance()->addItem(ItemManager::COIN1);
             ItemManager::getInstance()->getItem(ItemManager::COIN1)->use();
         },
         1, "in the bar and used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openGame(true);
        c.breakIt();
        const std::string failure = play(c.actions);
        EXPECT_NE(failure.find(c.expected), std::string::npos) << failure;
        EXPECT_NE(failure.find("action "), std::string::npos);
        GameManager::getInstance()->resetForTests();
    }
}

TEST_F(RandomPlayTest, AnUnbrokenGameHoldsAndTheSummaryCountsIt) {
    ScriptRunner runner(driver);
    GameCommands::install(runner, driver);
    RandomPlay random(driver, runner, 3);
    EXPECT_TRUE(random.run(200)) << random.failure();
    const std::string summary = random.summary();
    for (const char* part : {"actions 200,", "virtual time", "views opened", "items got", "conditions completed", "restarts"})
        EXPECT_NE(summary.find(part), std::string::npos) << summary;
}

// From a late state random taps reach the menu's retry button every few
// dozen actions; the question it asks is answered No but for a rare Yes, so
// that a run stays late and a new game is still played now and then.
TEST_F(RandomPlayTest, TheNewGameQuestionIsAnsweredNoButForARareYes) {
    ScriptRunner runner(driver);
    GameCommands::install(runner, driver);
    RandomPlay random(driver, runner, 5);
    auto asking = [] {
        auto* root = SceneManager::getInstance()->currentLayer;
        return root && PlayDriver::findBelow(root, [](stage::Node* n) {
                   auto* dialog = dynamic_cast<FrameLayer*>(n);
                   return dialog && dialog->getText() &&
                          dialog->getText()->getString() == MessageConstants::FrameLayer::NEW_GAME;
               });
    };
    constexpr int QUESTIONS = 1500;
    int asked = 0, newGames = 0, leftOpen = 0;
    while (asked < QUESTIONS) {
        if (!GameCommands::gameScene() || !ProgressManager::getInstance()->getCondition(ProgressManager::TUTORIAL)->isComplate())
            openGame(true);
        std::istringstream retry("menu\nwait 0.6\ntap /MenuLayer/retry\nwait 1.1\n");
        ASSERT_TRUE(runner.run(retry, "retry")) << runner.failure();
        ASSERT_TRUE(asking());
        ++asked;
        ASSERT_TRUE(random.run(1)) << random.failure();
        driver.wait(1.5);
        if (asking()) ++leftOpen;
        if (!ProgressManager::getInstance()->getCondition(ProgressManager::TUTORIAL)->isComplate()) ++newGames;
        // What is left open is closed by a fresh start; the menu by its button.
        if (asking() || !GameCommands::gameScene()) {
            openGame(true);
        } else if (driver.find("/MenuLayer")) {
            std::istringstream close("tap /MenuLayer/close\nwait 0.6\n");
            if (!runner.run(close, "close")) openGame(true);
        }
    }
    EXPECT_EQ(leftOpen, 0) << "the next action answers the question";
    EXPECT_GE(newGames, 1) << "a Yes still comes now and then";
    EXPECT_LE(newGames, QUESTIONS / 100);
    EXPECT_EQ(random.newGames(), newGames);
    EXPECT_EQ(random.newGameQuestions(), asked);
}

}  // namespace
