// Saved progress across sessions of the whole game: on a relative writable
// folder, and with a hint table that an editor left with a final line feed.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Common/CsvData.h"
#include "Manager/CsvManager.h"
#include "Manager/DataManager.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Model/Condition.h"
#include "Model/Hint.h"
#include "Model/Item.h"
#include "PlayDriver.h"
#include "Scene/GameScene.h"
#include "Scene/HintViewLayer.h"
#include "Common/FrameLayer.h"
#include "stage/Files.h"
#include "stage/Widgets.h"
#include "support/nodes.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using testsupport::childOf;

class SavedProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "saved_progress_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        before = fs::current_path();
    }
    void TearDown() override {
        fs::current_path(before);
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    fs::path root, before;
};

// A kill during a save leaves a temporary file of the table or the settings
// being saved. The next session clears those of the game's own files, and
// nothing else a shared folder holds.
TEST_F(SavedProgressTest, ANewSessionClearsWhatKilledSavesOfItsOwnFilesLeft) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string dead = std::to_string(child);
    const fs::path saves = root / "saves";
    fs::create_directories(saves);
    std::vector<std::string> ours, others = {".notes.txt.tmp." + dead + ".1", "Condition.csv.bak"};
    for (const char* name : {"Condition.csv", "Item.csv", "Hint.csv", "settings.json"})
        ours.push_back(std::string(".") + name + ".tmp." + dead + ".1");
    for (const auto& name : ours) std::ofstream(saves / name) << "cut short";
    for (const auto& name : others) std::ofstream(saves / name) << "keep";

    DriverOptions options;
    options.writableDir = saves.string();
    options.seed = 1;
    PlayDriver driver(options);
    driver.start();
    driver.wait(1);
    for (const auto& name : ours) EXPECT_FALSE(fs::exists(saves / name)) << name;
    for (const auto& name : others) EXPECT_EQ(readFile(saves / name), "keep") << name;
}

// "--writable rel": the tables and the settings are saved under rel/ and the
// next session reads them from there, not from the package.
TEST_F(SavedProgressTest, TwoSessionsOnARelativeWritableFolderKeepTheProgress) {
    fs::current_path(root);
    DriverOptions options;
    options.writableDir = "rel";
    options.seed = 1;
    {
        PlayDriver first(options);
        first.start();
        ProgressManager::getInstance()->complateCondition(ProgressManager::FALLING_GAME);
        ItemManager::getInstance()->getItem(ItemManager::BOTTLE)->obtainItem();
        CsvManager::getInstance()->saveAll();
        DataManager::getInstance()->saveBgmVolume(30);
    }
    for (const char* name : {"Condition.csv", "Item.csv", "settings.json"})
        EXPECT_TRUE(fs::is_regular_file(root / "rel" / name)) << name;

    for (int session = 2; session <= 3; ++session) {
        SCOPED_TRACE(session);
        PlayDriver next(options);
        next.start();
        EXPECT_TRUE(ProgressManager::getInstance()->getCondition(ProgressManager::FALLING_GAME)->isComplate());
        EXPECT_TRUE(ItemManager::getInstance()->getItem(ItemManager::BOTTLE)->isGet());
        EXPECT_EQ(DataManager::getInstance()->getBgmVolume(), 30);
        EXPECT_TRUE(next.logContains("Condition.csv:保存済みデータ"));
        EXPECT_FALSE(next.logContains("Condition.csv:デフォルトデータ"));
        // Whatever saves it makes keep the progress for the session after.
        CsvManager::getInstance()->saveAll();
        ProgressManager::getInstance()->complateCondition(ProgressManager::TUTORIAL);
    }
    EXPECT_NE(readFile(root / "rel/Condition.csv").find("2003,1"), std::string::npos);
}

// A cleared house whose saved hint table ends with a line feed (an edit):
// the row with no id it reads as is never the hint, so the congratulation,
// hint 3032, is the one the menu offers and the reward opens, and the table
// is written back as it was read but for that hint's flag.
TEST_F(SavedProgressTest, AClearedHouseWithAHintTableEndingInALineFeedShowsTheCongratulation) {
    DriverOptions options;
    options.writableDir = (root / "w").string();
    options.seed = 1;
    PlayDriver driver(options);
    driver.start();
    auto* csv = CsvManager::getInstance();
    for (const auto& id : csv->getCsvData("Condition.csv")->getValues("id")) Condition::createWithId(id)->complate();
    for (int id = ItemManager::COIN1; id <= ItemManager::KEY_MOUSE; ++id) {
        auto* item = ItemManager::getInstance()->getItem(static_cast<ItemManager::ItemType>(id));
        item->obtainItem();
        item->use();
    }
    csv->getCsvData("Hint.csv");
    csv->saveAll();
    const fs::path hints = root / "w/Hint.csv";
    const std::string edited = readFile(hints) + "\n";
    std::ofstream(hints, std::ios::binary | std::ios::trunc) << edited;

    driver.start();
    auto* current = ProgressManager::getInstance()->getHint();
    ASSERT_EQ(current->getId(), "3032");
    EXPECT_FALSE(current->isOpen());
    const std::string congratulation = current->getHintText();
    EXPECT_FALSE(congratulation.empty());

    SceneManager::getInstance()->sceneWithFade(SceneManager::GAME);
    driver.wait(2.1);
    auto* scene = SceneManager::getInstance()->getGameScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(driver.waitUntil("/menu", 5), "");
    ASSERT_EQ(driver.tapPath("/menu"), "");
    driver.wait(0.6);
    ASSERT_EQ(driver.tapPath("/MenuLayer/hint"), "");
    EXPECT_EQ(childOf<HintViewLayer>(scene), nullptr) << "an unopened hint offers the video first";
    EXPECT_NE(childOf<FrameLayer>(scene), nullptr);

    ProgressManager::getInstance()->provideIncentive();
    ASSERT_NE(childOf<HintViewLayer>(scene), nullptr);
    auto* text = dynamic_cast<stage::Text*>(driver.find("/hintTexture/hintText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), congratulation);

    std::string expected = edited;
    const size_t row = expected.find("\n3032,");
    ASSERT_NE(row, std::string::npos);
    expected.replace(expected.size() - 3, 3, ",1\n");
    EXPECT_EQ(readFile(hints), expected);

    driver.start();
    EXPECT_EQ(ProgressManager::getInstance()->getHint()->getId(), "3032");
    EXPECT_TRUE(ProgressManager::getInstance()->getHint()->isOpen());
}

}  // namespace
