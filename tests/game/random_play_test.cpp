// The random player's invariants catch what they are meant to catch: each
// case breaks one on purpose and expects the run to stop on it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Constants/Constants.h"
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

}  // namespace
