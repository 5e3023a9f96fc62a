// The first-play tutorial: its pages and their timing, the touches it holds
// back, the seen flag and the memo swipe it hands over at its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/KestScene.h"
#include "Manager/GameManager.h"
#include "Manager/MemoManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Model/Condition.h"
#include "PlayDriver.h"
#include "Scene/GameScene.h"
#include "Scene/TutorialLayer.h"
#include "stage/Audio.h"
#include "stage/Node.h"
#include "stage/Widgets.h"

namespace {

const std::vector<std::string> PAGES = {"tap", "press_hold", "music", "memo", "hint"};

bool tutorialSeen() { return ProgressManager::getInstance()->getCondition(ProgressManager::TUTORIAL)->isComplate(); }

TutorialLayer* tutorialOn(stage::Node* root) {
    if (!root) return nullptr;
    for (auto* child : root->getChildren())
        if (auto* t = dynamic_cast<TutorialLayer*>(child)) return t;
    return nullptr;
}

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override { driver.start(); }

    void waitTill(double time) {
        if (time > driver.now()) driver.wait(time - driver.now());
    }
    // A page of the tutorial on screen (there is at most one).
    stage::Node* page(const std::string& name) const {
        auto* tutorial = tutorialOn(SceneManager::getInstance()->currentLayer);
        if (!tutorial) return nullptr;
        for (auto* layout : tutorial->getChildren())
            if (auto* found = layout->getChildByName(name)) return found;
        return nullptr;
    }
    void tapAnywhere() { driver.tap(320, 568); }

    // Puts a tutorial on the title, which stands in for any host: the
    // tutorial needs nothing of the game scene.
    TutorialLayer* openOnTitle() {
        root = SceneManager::getInstance()->currentLayer;
        auto* tutorial = TutorialLayer::create();
        if (tutorial) root->addChild(tutorial);
        opened = driver.now();
        return tutorial;
    }

    PlayDriver driver;
    Kest::Scene* root = nullptr;
    double opened = 0;
};

}  // namespace

TEST_F(TutorialTest, BuildingItMarksTheTutorialSeenAndSavesAtOnce) {
    ASSERT_FALSE(tutorialSeen());
    auto* tutorial = openOnTitle();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorialSeen());
    EXPECT_EQ(tutorial->getPageCount(), PAGES.size());
    EXPECT_EQ(tutorial->getContentSize(), stage::Size(640, 1136));

    // A new process on this save reads it as seen.
    driver.start();
    EXPECT_TRUE(tutorialSeen());
}

TEST_F(TutorialTest, PagesComeInOrderAndOnlyAFullyShownPageTakesATap) {
    auto* tutorial = openOnTitle();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->getOpacity(), 0);
    for (const auto& name : PAGES) ASSERT_EQ(page(name)->getOpacity(), 0) << name;

    waitTill(opened + 0.95);
    EXPECT_EQ(page(PAGES[0])->getOpacity(), 0) << "the first page waits a second";
    waitTill(opened + 1.05);
    EXPECT_EQ(tutorial->getOpacity(), 204) << "dimmed over the first second";
    waitTill(opened + 1.5);
    tapAnywhere();  // while the first page fades in
    waitTill(opened + 2.05);
    EXPECT_EQ(page(PAGES[0])->getOpacity(), 255);
    EXPECT_EQ(tutorial->getPageIndex(), 0);

    double lastTap = 0;
    for (size_t k = 0; k < PAGES.size(); ++k) {
        SCOPED_TRACE(PAGES[k]);
        auto* shown = page(PAGES[k]);
        ASSERT_EQ(shown->getOpacity(), 255);
        for (size_t other = 0; other < PAGES.size(); ++other) {
            if (other == k) continue;
            EXPECT_EQ(page(PAGES[other])->getOpacity(), 0) << PAGES[other];
        }

        // The view animation flag holds the tap back.
        GameManager::isTouch = true;
        tapAnywhere();
        GameManager::isTouch = false;
        driver.wait(0.1);
        EXPECT_EQ(shown->getOpacity(), 255);

        const double tapped = driver.now();
        lastTap = tapped;
        tapAnywhere();
        waitTill(tapped + 0.5);
        EXPECT_LT(shown->getOpacity(), 255);
        EXPECT_GT(shown->getOpacity(), 0);
        tapAnywhere();  // during the fade-out
        waitTill(tapped + 1.05);
        EXPECT_EQ(shown->getOpacity(), 0);
        EXPECT_EQ(tutorial->getPageIndex(), static_cast<int>(k + 1)) << "one step per accepted tap";
        EXPECT_FALSE(MemoManager::getInstance()->enabled);
        if (k + 1 == PAGES.size()) break;

        auto* next = page(PAGES[k + 1]);
        waitTill(tapped + 1.45);
        EXPECT_EQ(next->getOpacity(), 0) << "the next page waits half a second";
        tapAnywhere();  // before it shows
        waitTill(tapped + 2.55);
        EXPECT_EQ(next->getOpacity(), 255);
        EXPECT_EQ(tutorial->getPageIndex(), static_cast<int>(k + 1));
    }

    // After the last page the tutorial fades away, then hands over the memo swipe.
    waitTill(lastTap + 1.4);
    ASSERT_EQ(tutorialOn(root), tutorial);
    EXPECT_FALSE(MemoManager::getInstance()->enabled);
    EXPECT_LT(tutorial->getOpacity(), 204);
    EXPECT_GT(tutorial->getOpacity(), 0);
    waitTill(lastTap + 1.55);
    EXPECT_EQ(tutorialOn(root), nullptr);
    EXPECT_TRUE(MemoManager::getInstance()->enabled);
}

TEST_F(TutorialTest, NothingBeneathItGetsATouch) {
    // Wait for the title to take its start tap, then cover it.
    ASSERT_EQ(driver.waitUntil("/fade", 6), "");
    auto* tutorial = openOnTitle();
    ASSERT_NE(tutorial, nullptr);
    auto* fade = driver.find("/fade");
    EXPECT_NE(driver.whyNotTappable(fade), "");

    const float points[][2] = {{1, 1}, {639, 1135}, {320, 568}, {20, 1100}};
    for (const auto& p : points) driver.tap(p[0], p[1]);
    // Also while the touch area is off during a page's fade-out.
    waitTill(opened + 2.05);
    tapAnywhere();
    driver.wait(0.3);
    for (const auto& p : points) driver.tap(p[0], p[1]);

    for (const auto& e : driver.sounds()) EXPECT_NE(e.what, "playEffect") << e.file;
    EXPECT_FALSE(GameManager::getInstance()->isIgnoringInteractionEvents());
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::TITLE);
    EXPECT_EQ(tutorial->getPageIndex(), 0) << "the page's fade-out is still under way";
}

TEST_F(TutorialTest, FirstGameStartOpensItAfterASecond) {
    SceneManager::getInstance()->sceneWithFade(SceneManager::GAME);
    const double built = driver.now();
    auto* game = SceneManager::getInstance()->getGameScene();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(MemoManager::getInstance()->enabled);

    waitTill(built + 0.95);
    EXPECT_EQ(tutorialOn(game), nullptr);
    EXPECT_FALSE(tutorialSeen());
    waitTill(built + 1.05);
    auto* tutorial = tutorialOn(game);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorialSeen());
    waitTill(built + 2.95);
    EXPECT_LT(page(PAGES[0])->getOpacity(), 255);
    waitTill(built + 3.05);
    EXPECT_EQ(page(PAGES[0])->getOpacity(), 255);

    // Five taps on shown pages end it; only then does the memo swipe work.
    for (size_t k = 0; k < PAGES.size(); ++k) {
        EXPECT_FALSE(MemoManager::getInstance()->enabled);
        tapAnywhere();
        driver.wait(k + 1 == PAGES.size() ? 1.6 : 2.55);
    }
    EXPECT_EQ(tutorialOn(game), nullptr);
    EXPECT_TRUE(MemoManager::getInstance()->enabled);
}

TEST_F(TutorialTest, QuittingOnceItOpenedSkipsItNextTime) {
    struct Case {
        const char* how;
        double leaveAfter;  // seconds into the first game before the app starts again
        bool shownAgain;
    };
    const Case cases[] = {{"quit while the tutorial runs", 2.0, false}, {"quit before it opened", 0.5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        driver.start();
        ProgressManager::getInstance()->resetAllData();
        SceneManager::getInstance()->sceneWithFade(SceneManager::GAME);
        driver.wait(c.leaveAfter);

        driver.start();
        EXPECT_EQ(tutorialSeen(), !c.shownAgain);
        SceneManager::getInstance()->sceneWithFade(SceneManager::GAME);
        EXPECT_EQ(MemoManager::getInstance()->enabled, !c.shownAgain) << "the memo swipe at once";
        driver.wait(1.1);
        EXPECT_EQ(tutorialOn(SceneManager::getInstance()->currentLayer) != nullptr, c.shownAgain);
        EXPECT_EQ(MemoManager::getInstance()->enabled, !c.shownAgain);
    }
}
