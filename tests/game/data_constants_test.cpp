/*
 * Pins constants that other code and data refer to by their exact text: numbered names, the
 * resource search path, messages, object names, and table files with their columns. The expected
 * values are written out here instead of being derived from the constants, so an edit to a
 * constant fails until the same edit is made here. Nothing is loaded or started; the tests compare
 * strings only and don't show that a folder, picture or table exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Constants/Constants.h"
#include "Constants/CsvConstants.h"
#include "Constants/MessageConstants.h"
#include "Constants/ObjectConstants.h"

namespace {

// Counts matches that don't overlap, as each search resumes behind the last match. The part must
// not be empty: an empty one matches at the same place again and the loop would not end. It works
// on bytes, so a full-width mark of several bytes still counts once, as a whole.
size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// The number is added without padding, so 8 gives one digit and 10 gives two.
TEST(DataConstantsTest, BuildersAppendTheNumber) {
    EXPECT_EQ(Constants::ItemListLayer::ITEM(3), "item3");
    EXPECT_EQ(Constants::ItemListLayer::ITEM(0), "item0");
    EXPECT_EQ(Constants::BonusListLayer::NUMBER(8), "number_8.png");
    EXPECT_EQ(Constants::BonusListLayer::NUMBER(10), "number_10.png");
}

TEST(DataConstantsTest, SearchPathsAreThirtyEightDistinctPackageFolders) {
    // The lookup order matters: the first folder holding a name wins.
    // Restated by hand on purpose, so a change to the list shows up here.
    const std::vector<std::string> expected = {
        "res",
        "res/TitleScene",
        "res/TitleScene/Images",
        "res/SplashScene",
        "res/GameScene",
        "res/GameScene/SettingLayer",
        "res/ClearScene",
        "res/CreditScene",
        "res/GameScene/Images",
        "res/GameScene/Images/menu_icon/Buttons",
        "res/GameScene/Images/menu_icon/Labels",
        "res/GameScene/Images/number",
        "res/ObjectLayers",
        "res/ObjectLayers/Game",
        "res/ObjectLayers/Game/Images",
        "res/ObjectLayers/Bathroom",
        "res/ObjectLayers/Bathroom/Images",
        "res/ObjectLayers/Bonus",
        "res/ObjectLayers/Images",
        "res/ObjectLayers/View1",
        "res/ObjectLayers/View1/Images",
        "res/ObjectLayers/View2",
        "res/ObjectLayers/View2/Images",
        "res/ObjectLayers/View3",
        "res/ObjectLayers/View3/Images",
        "res/ObjectLayers/View4",
        "res/ObjectLayers/View4/Images",
        "res/ObjectLayers/Expansions",
        "res/ObjectLayers/PartyVenue",
        "res/ObjectLayers/PartyVenue/Images",
        "res/ObjectLayers/RabbitRoom",
        "res/ObjectLayers/RabbitRoom/Images",
        "res/Items",
        "res/Items/Images",
        "res/Images",
        "res/Sound",
        "res/Particle",
        "res/CsvData",
    };
    const auto& list = Constants::SearchPath::LIST;
    // A wrong length ends the test here, before the comparison by index.
    ASSERT_EQ(list.size(), 38u);
    // Entries are compared by position, so two folders that change places fail even though the set
    // of folders is the same.
    for (size_t i = 0; i < expected.size() && i < list.size(); ++i) EXPECT_EQ(list[i], expected[i]) << i;
    // The set drops repeats, so equal sizes mean that no folder is listed twice.
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), list.size());
    for (const auto& path : list) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test: 0 means that the path begins with "res".
        EXPECT_EQ(path.rfind("res", 0), 0u) << path;
        EXPECT_NE(path.back(), '/') << path;
    }
}

// The two GINGER texts differ in more than their names: one has full-width exclamation marks and
// three line feeds, the other ASCII marks and two. The counts state those differences apart from
// the full texts, where they are easily overlooked.
TEST(DataConstantsTest, MessagesKeepTheirPunctuationAndLineFeeds) {
    using namespace MessageConstants;
    EXPECT_EQ(FrameLayer::GINGER, "去找小兔子吧！\n\n\n回到标题界面开始游戏！");
    EXPECT_EQ(count(FrameLayer::GINGER, "\n"), 3u);
    EXPECT_EQ(count(FrameLayer::GINGER, "！"), 2u);
    EXPECT_EQ(FrameLayer::EN_GINGER, "去找小兔子吧!\n\n回到标题界面开始游戏!");
    EXPECT_EQ(count(FrameLayer::EN_GINGER, "\n"), 2u);
    EXPECT_EQ(count(FrameLayer::EN_GINGER, "！"), 0u);
    EXPECT_EQ(FrameLayer::HINT_MOVIE, "是否观看广告获得提示？");
    EXPECT_EQ(FrameLayer::NEW_GAME, "会失去当前保存的所有进度。\n\n确定重玩吗？");
    EXPECT_EQ(FrameLayer::NOT_HINT_MOVIE, "暂无广告。");
    EXPECT_EQ(FrameLayer::EN_NOT_HINT_MOVIE, FrameLayer::NOT_HINT_MOVIE);
    EXPECT_EQ(FrameLayer::ITEM_MAX, "道具栏满啦。");
    EXPECT_EQ(GameMachine::INSERT_COIN, "请投入硬币");
}

TEST(DataConstantsTest, ObjectNamesAreTheirConstantInLowerCamelCase) {
    using namespace ObjectConstants;
    // Both halves are held as std::string, so the comparison is by characters and not by address.
    // An underscore inside a name goes and the next letter is a capital, as in "teaCup", while a
    // trailing one stays, as in "action_".
    const std::pair<std::string, std::string> cases[] = {
        {ObjectName::TEA_CUP, "teaCup"},
        {ObjectName::ACTION_, "action_"},
        {ObjectName::TUTORIAL_, "tutorial_"},
        {ObjectName::FUKIDASHI, "fukidashi"},
        {ObjectName::OBJ, "obj"},
        {ObjectName::ME, "me"},
        {ObjectName::TV, "tv"},
        {ObjectName::TEAPOT, "teapot"},
        {ObjectName::ODOROKI, "odoroki"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.first, c.second);
}

// The column keys are pinned letter by letter, including the spelling "isComplate"; respelling
// that constant alone fails its row.
TEST(DataConstantsTest, TableNamesAndColumns) {
    const std::pair<std::string, std::string> cases[] = {
        {CsvConstants::FileName::HINT, "Hint.csv"},
        {CsvConstants::FileName::ITEM, "Item.csv"},
        {CsvConstants::FileName::CONDITION, "Condition.csv"},
        {CsvConstants::Keys::ID, "id"},
        {CsvConstants::Keys::Hint::TEXT, "text"},
        {CsvConstants::Keys::Hint::CONDITION_ID, "conditionId"},
        {CsvConstants::Keys::Hint::CONDITION_KEY, "conditionKey"},
        {CsvConstants::Keys::Hint::IS_OPEN, "isOpen"},
        {CsvConstants::Keys::Item::IS_GET, "isGet"},
        {CsvConstants::Keys::Item::IS_USE, "isUse"},
        {CsvConstants::Keys::Condition::IS_COMPLATE, "isComplate"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.first, c.second);
}

}  // namespace
