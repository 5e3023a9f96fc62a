// The hint overlay and the gingerbread counter, on the running game scene.
#include "Model/Condition.h"
#include "Model/Hint.h"
#include "Scene/BonusListLayer.h"
#include "Scene/ClearScene.h"
#include "Scene/HintViewLayer.h"
#include "overlay_fixture.h"

namespace {

using overlaytest::OverlayTest;

// Looks through the scene's direct children only, so a match also shows that the overlay was added
// to the scene itself. It returns nullptr when there is none, which the closing test uses as proof
// that the overlay has gone.
HintViewLayer* hintOverlay(GameScene* scene) {
    for (auto* child : scene->getChildren())
        if (auto* overlay = dynamic_cast<HintViewLayer*>(child)) return overlay;
    return nullptr;
}

// The counter's number picture ("layer" alone also names the room container).
stage::ImageView* labelOf(BonusListLayer* counter) {
    // front() needs the counter to have at least one child. The search by name starts below that
    // child, which keeps the lookup inside the counter.
    auto* layer = counter->getChildren().front()->getChildByName("layer");
    // A missing "label" gives nullptr as well, since dynamic_cast passes a null pointer through.
    return layer ? dynamic_cast<stage::ImageView*>(layer->getChildByName("label")) : nullptr;
}

TEST_F(OverlayTest, IncentiveOpensTheHintOverlayOnTheRootLayerAtZ120) {
    auto* progress = ProgressManager::getInstance();
    auto* hint = progress->getHint();
    // Kept as a copy so that the checks below can look the hint up again by id and not rely on the
    // object fetched before it opened.
    const std::string id = hint->getId();
    ASSERT_FALSE(hint->isOpen());
    // With any earlier file gone, finding Hint.csv again further down proves that
    // provideIncentive() wrote it.
    std::filesystem::remove(std::filesystem::path(driver.writableDir()) / "Hint.csv");

    progress->provideIncentive();
    auto* overlay = hintOverlay(scene);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), 120);
    EXPECT_TRUE(GameManager::getInstance()->isHintViewLayer());
    EXPECT_TRUE(Hint::createWithId(id)->isOpen());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(driver.writableDir()) / "Hint.csv"));

    auto* text = dynamic_cast<stage::Text*>(driver.find("/hintTexture/hintText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), Hint::createWithId(id)->getHintText());
    EXPECT_FLOAT_EQ(text->getScale(), 0.98f);
    EXPECT_EQ(overlay->getPositionY(), 100);
    EXPECT_EQ(overlay->getColor(), stage::Color3B(0, 0, 0));

    auto* picture = driver.find("/hintTexture");
    // No time has passed since the overlay was added, so both opacities are still 0. Halfway
    // through, at 0.5 s, the overlay must be strictly between 0 and 255, which rules out a jump;
    // at 1.0 s both are full.
    EXPECT_EQ(overlay->getOpacity(), 0);
    EXPECT_EQ(picture->getOpacity(), 0);
    driver.wait(0.5);
    EXPECT_GT(overlay->getOpacity(), 0);
    EXPECT_LT(overlay->getOpacity(), 255);
    driver.wait(0.5);
    EXPECT_EQ(overlay->getOpacity(), 255);
    EXPECT_EQ(picture->getOpacity(), 255);
}

TEST_F(OverlayTest, HintOverlayCloseFadesOutWithInputIgnoredThenGoes) {
    ProgressManager::getInstance()->provideIncentive();
    // The fade-in takes up to a second, so 1.1 s puts the tap after its end. Clearing the audio
    // events next leaves just the sounds of the close to compare.
    driver.wait(1.1);
    stage::Audio::get().clearEvents();
    ASSERT_EQ(driver.tapPath("/hintTexture/close"), "");
    EXPECT_EQ(effects(), (std::vector<std::string>{"no.mp3 0.8"}));
    EXPECT_TRUE(GameManager::getInstance()->isIgnoringInteractionEvents());

    // Halfway through the fade the overlay is still a child of the scene and its flag is still up.
    // The flag falls when the overlay leaves, not when the button is tapped.
    driver.wait(0.5);
    auto* overlay = hintOverlay(scene);
    ASSERT_NE(overlay, nullptr);
    EXPECT_LT(overlay->getOpacity(), 255);
    EXPECT_TRUE(GameManager::getInstance()->isHintViewLayer());

    // Brings the time since the tap to 1.05 s, just past the one-second fade.
    driver.wait(0.55);
    EXPECT_EQ(hintOverlay(scene), nullptr);
    EXPECT_FALSE(GameManager::getInstance()->isHintViewLayer());
    EXPECT_FALSE(GameManager::getInstance()->isIgnoringInteractionEvents());
}

TEST_F(OverlayTest, GingerCountComesFromTheItemTable) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;  // "id,isGet,isUse"
        int count;
    };
    // A row counts when its id lies above 1012 and no higher than 1199 and isGet is 1; isUse plays
    // no part. In the last case 1021 and 1199 count while 1200 and 2000 do not, giving 2.
    const Case cases[] = {
        {"nothing got", {"1012,1,0", "1013,0,0", "1020,0,1"}, 0},
        {"got, used or not", {"1013,1,0", "1014,1,1", "1020,1,1"}, 3},
        {"inventory items do not count", {"1001,1,0", "1012,1,1", "1015,1,0"}, 1},
        {"any id up to 1199 counts", {"1021,1,0", "1199,1,0", "1200,1,0", "2000,1,0"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines{"id,isGet,isUse"};
        lines.insert(lines.end(), c.rows.begin(), c.rows.end());
        // Replaces the whole table, header line first, so no rows carry over from the case before.
        itemTable()->setCsvData(lines);
        EXPECT_EQ(BonusListLayer::getGingerCount(), c.count);
    }
}

TEST_F(OverlayTest, CounterShowsOnlyAfterTheFirstClear) {
    for (bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "cleared once" : "never cleared");
        auto* condition = ProgressManager::getInstance()->getCondition(ProgressManager::CLEAR);
        // The flag has to be in the table before openGameScene(), because visibility is checked on
        // the freshly built counter with nothing run in between.
        CsvManager::getInstance()
            ->getCsvData("Condition.csv")
            ->setValue(condition->getId(), "isComplate", cleared ? "1" : "0");
        openGameScene();
        // Fetched anew in each round, as openGameScene() has just built another scene with its own
        // counter.
        auto* counter = scene->getBonusListLayer();
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->isVisible(), cleared);
        auto* label = labelOf(counter);
        ASSERT_NE(label, nullptr);
        // The number is set even while the counter is hidden.
        EXPECT_EQ(label->getFileName(), "number_0.png");
        EXPECT_EQ(counter->getContentSize(), label->getParent()->getContentSize());
    }
}

class BonusTest : public OverlayTest {
protected:
    // Marks the first n pieces as got, with ids counting up from 1013: n = 2 gives 1013 and 1014.
    // It goes straight to the items and not through addGinger(), so the tests' sound and close-up
    // checks see the one piece added afterwards.
    void givePieces(int n) {
        for (int i = 0; i < n; ++i)
            ItemManager::getInstance()->getItem(static_cast<ItemManager::ItemType>(1013 + i))->obtainItem();
    }
    stage::ImageView* label() const { return labelOf(scene->getBonusListLayer()); }
};

TEST_F(BonusTest, APieceShowsItsNumberPlaysAndOpensItsCloseUp) {
    givePieces(2);
    stage::Audio::get().clearEvents();
    scene->getBonusListLayer()->addGinger(BonusListLayer::TEAPOT);

    // Two pieces given plus this one make 3. The picture follows the count and not the piece's
    // place in the table, since this piece is 1016, the fourth id.
    EXPECT_EQ(label()->getFileName(), "number_3.png");
    EXPECT_EQ(effects(), (std::vector<std::string>{"itemGet.mp3 1"}));
    auto* piece = ItemManager::getInstance()->getItem(ItemManager::BONUS_4);
    EXPECT_TRUE(piece->isGet());
    EXPECT_TRUE(piece->isUse());
    EXPECT_EQ(savedRow(1016), "1016,1,1");
    ASSERT_EQ(closeUps().size(), 1u);
    EXPECT_EQ(closeUps()[0]->getItemType(), ItemManager::BONUS_4);
    EXPECT_EQ(itemOf(closeUps()[0])->getFileName(), "bonus.jpg");
    EXPECT_EQ(tags(), (std::vector<int>{0, 0, 0, 0, 0, 0})) << "pieces never enter the bar";

    // The eighth piece changes the scene after about one second, so three seconds without a change
    // show that a smaller count does not start it.
    driver.wait(3.0);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::GAME);
    EXPECT_FALSE(GameManager::getInstance()->isIgnoringInteractionEvents());
}

TEST_F(BonusTest, TheEighthPieceLeadsToTheClearScene) {
    givePieces(7);
    // Music must be playing beforehand, or the lower volume checked below would say nothing about
    // a fade.
    ASSERT_TRUE(stage::Audio::get().isMusicPlaying());
    scene->getBonusListLayer()->addGinger(BonusListLayer::CLOCKS);

    EXPECT_EQ(label()->getFileName(), "number_8.png");
    EXPECT_EQ(closeUps().size(), 1u);
    EXPECT_TRUE(GameManager::getInstance()->isIgnoringInteractionEvents());
    // The close-up's own 0.3 s block, the 2 s block and the ignore-input one.
    EXPECT_EQ(blockersUp(), 3);

    // The scene change is pinned between 0.95 s and 1.05 s. By now the close-up's 0.3 s block has
    // run out, which takes the blockers from 3 to 2.
    driver.wait(0.95);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::GAME);
    EXPECT_LT(stage::Audio::get().getMusicVolume(), 1.0f);
    EXPECT_EQ(blockersUp(), 2);
    driver.wait(0.1);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::CLEAR);
    EXPECT_TRUE(stage::Engine::get().isInTransition());
    // The clear scene is checked as the current layer once the transition has ended.
    driver.wait(2.0);
    EXPECT_FALSE(stage::Engine::get().isInTransition());
    EXPECT_NE(dynamic_cast<ClearScene*>(SceneManager::getInstance()->currentLayer), nullptr);
}

TEST_F(BonusTest, ClosingAPiecesCloseUpLeavesTheBarAlone) {
    // A coin in the first slot gives the close something it could wrongly disturb.
    hold({ItemManager::COIN1});
    scene->getBonusListLayer()->addGinger(BonusListLayer::SHELF_INPUT);
    // Waits out the 0.3 s input block of the opening close-up, which would otherwise swallow the
    // tap on its button.
    driver.wait(0.4);
    ASSERT_EQ(driver.tapPath("/close"), "");
    driver.wait(0.25);
    EXPECT_TRUE(closeUps().empty());
    EXPECT_EQ(tags(), (std::vector<int>{1001, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(GameManager::getInstance()->isItemViewLayer());
}

}  // namespace
