// Conditions, the choice of the current hint, its release and the resets.
#include <algorithm>

#include "Model/Condition.h"
#include "Model/Hint.h"
#include "Model/Item.h"
#include "data_fixture.h"
#include "ObjectLayer/BackWall/ArtInputLayer.h"
#include "ObjectLayer/BackWall/ClockInputLayer.h"
#include "ObjectLayer/BackWall/ClocksLayer.h"
#include "ObjectLayer/FrontWall/ShelfInputLayer.h"
#include "ObjectLayer/FrontWall/ShelfLayer.h"
#include "ObjectLayer/FrontWall/ShelfTrumpLayer.h"
#include "ObjectLayer/LeftWall/DishwareShelfLayer.h"
#include "ObjectLayer/LeftWall/DoorInputLayer.h"
#include "ObjectLayer/RightWall/RabbitEntranceLayer.h"

namespace {

using datatest::DataTest;

// Addresses one table cell: the row with this id in this file, at the column called key. The four
// builders below each fix the table and the column, so got("1007") stands for the isGet cell of
// row 1007 in Item.csv.
struct Flag {
    std::string table;
    std::string id;
    std::string key;
};

// Writes straight into the tables CsvManager holds, bypassing ProgressManager, so a case can set
// up states in an order that play might not produce.
void setFlags(const std::vector<Flag>& flags) {
    for (const auto& f : flags) CsvManager::getInstance()->getCsvData(f.table)->setValue(f.id, f.key, "1");
}

Flag got(const std::string& id) { return {"Item.csv", id, "isGet"}; }
Flag used(const std::string& id) { return {"Item.csv", id, "isUse"}; }
Flag done(const std::string& id) { return {"Condition.csv", id, "isComplate"}; }
Flag opened(const std::string& id) { return {"Hint.csv", id, "isOpen"}; }

// Builds a Hint.csv with one row per pair, numbered from 3000 and closed. {{"2003", "isComplate"}}
// gives the header and then "3000,hint 3000,2003,isComplate,0". The line feed goes before each
// row, so the text doesn't end with one; a test that wants the extra empty row has to append it
// itself.
std::string hintTable(const std::vector<std::pair<std::string, std::string>>& lists) {
    std::string text = "id,text,conditionId,conditionKey,isOpen";
    int id = 3000;
    for (const auto& list : lists) {
        text += "\n" + std::to_string(id) + ",hint " + std::to_string(id) + "," + list.first + "," + list.second + ",0";
        ++id;
    }
    return text;
}

// One pair in lists makes one hint row: the ids first, then their keys, each side split by '|' and
// matched by position. The flags are set to "1" before the current hint's id is compared with
// current.
struct HintCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> lists;
    std::vector<Flag> flags;
    std::string current;
};

// A hint is obsolete as soon as one of its listed id and key pairs holds, and the current hint is
// the first row where none does. With 1007 got and used, rows 3000 and 3001 are obsolete; 3002
// waits for 3001's isOpen, still 0, so 3002 is current. An id without a row counts as holding,
// which is why 1999 makes its hint obsolete.
TEST_F(DataTest, CurrentHintIsTheFirstWhoseListedIdsAllFail) {
    const std::vector<std::pair<std::string, std::string>> chain = {
        {"1007", "isGet"}, {"1007", "isUse"}, {"3001", "isOpen"}, {"2019", "isComplate"}};
    const std::vector<std::pair<std::string, std::string>> either = {{"2003|1007", "isComplate|isGet"},
                                                                     {"2019", "isComplate"}};
    const HintCase cases[] = {
        {"fresh game", chain, {}, "3000"},
        {"got counts for isGet only", chain, {got("1007")}, "3001"},
        {"used does not count for isGet", chain, {used("1007")}, "3000"},
        {"its own open flag plays no part", chain, {opened("3000")}, "3000"},
        {"used counts for another key", chain, {got("1007"), used("1007")}, "3002"},
        {"another hint's open flag", chain, {got("1007"), used("1007"), opened("3001")}, "3003"},
        {"either entry: neither holds", either, {used("1007")}, "3000"},
        {"either entry: the condition", either, {done("2003")}, "3001"},
        {"either entry: the item", either, {got("1007")}, "3001"},
        {"an id no table has holds", {{"1999", "isGet"}, {"2019", "isComplate"}}, {}, "3001"},
        {"ids are read as numbers", {{"02003", "isComplate"}, {"2019", "isComplate"}}, {done("2003")}, "3001"},
        {"all obsolete gives the last", chain, {got("1007"), used("1007"), opened("3001"), done("2019")}, "3003"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases need a clean start: the third expects 3000 although the second has just set
        // isGet for 1007.
        restart();
        usePackage({{"Hint.csv", hintTable(c.lists)}});
        setFlags(c.flags);
        EXPECT_EQ(ProgressManager::getInstance()->getHint()->getId(), c.current);
    }
}

TEST_F(DataTest, WithEveryHintObsoleteTheLastStaysCurrent) {
    usePackage({{"Hint.csv", hintTable({{"2003", "isComplate"}, {"2004", "isComplate"}})}});
    setFlags({done("2003"), done("2004")});
    auto* progress = ProgressManager::getInstance();
    // Asking repeatedly must neither step past the last row nor change the answer.
    for (int call = 0; call < 3; ++call) {
        auto* hint = progress->getHint();
        EXPECT_EQ(hint->getId(), "3001");
        EXPECT_EQ(hint->getHintText(), "hint 3001");
    }
}

// A line feed after the last row reads as a row with an empty id. It is no
// hint: with every hint obsolete the last real one stays current, and the
// reward opens that one. The row itself is read and written as it was.
TEST_F(DataTest, ARowWithNoIdIsNeverTheCurrentHint) {
    const std::string hints = hintTable({{"2003", "isComplate"}, {"2004", "isComplate"}}) + "\n";
    usePackage({{"Hint.csv", hints}});
    setFlags({done("2003"), done("2004")});
    auto* progress = ProgressManager::getInstance();
    EXPECT_EQ(progress->getHint()->getId(), "3001");
    progress->provideIncentive();
    EXPECT_TRUE(Hint::createWithId("3001")->isOpen());
    EXPECT_EQ(table("Hint.csv")->getCount(), 3);
    std::string expected = hints;
    // The rows end in ",0" and a line feed, so the last match is the isOpen cell of 3001. Only
    // that digit may differ in the saved file; the closing line feed has to survive.
    expected.replace(expected.rfind(",0\n"), 3, ",1\n");
    EXPECT_EQ(savedText("Hint.csv"), expected);

    restart();
    EXPECT_EQ(ProgressManager::getInstance()->getHint()->getId(), "3001");
    // After the reload the row without an id is still found in third place, index 2, though
    // getHint passes over it.
    EXPECT_EQ(table("Hint.csv")->getIndexByID(""), 2);
}

TEST_F(DataTest, NoHintsGivesAnEmptyTextInsteadOfACrash) {
    usePackage({{"Hint.csv", "id,text,conditionId,conditionKey,isOpen"}});
    auto* hint = ProgressManager::getInstance()->getHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getHintText(), "");
    // No expectation follows: the test passes if this returns normally with no row to open.
    ProgressManager::getInstance()->provideIncentive();
}

TEST_F(DataTest, IncentiveOpensTheCurrentHintAndSavesWithoutARootLayer) {
    // No scene has been built, so there is nothing to show the hint on; the
    // overlay itself is tested on the running game.
    auto* progress = ProgressManager::getInstance();
    ASSERT_EQ(progress->getHint()->getId(), "3000");
    progress->provideIncentive();

    // Opening a hint doesn't make it obsolete, because its own isOpen is not among its conditions.
    // The same row therefore stays current and now reads as open.
    auto* current = progress->getHint();
    EXPECT_EQ(current->getId(), "3000");
    EXPECT_TRUE(current->isOpen());

    // Reading the flag after a restart shows that provideIncentive saved it and didn't just change
    // the table in memory.
    restart();
    EXPECT_TRUE(ProgressManager::getInstance()->getHint()->isOpen());
}

TEST_F(DataTest, CompletingSavesEveryTimeEvenWhenAlreadyComplete) {
    auto* progress = ProgressManager::getInstance();
    EXPECT_FALSE(progress->getCondition(ProgressManager::FALLING_GAME)->isComplate());
    progress->complateCondition(ProgressManager::FALLING_GAME);
    EXPECT_TRUE(progress->getCondition(ProgressManager::FALLING_GAME)->isComplate());

    // With the file deleted, only a fresh save can bring it back. Skipping the write because the
    // flag is already set would fail here.
    std::filesystem::remove(savedPath("Condition.csv"));
    progress->complateCondition(ProgressManager::FALLING_GAME);
    EXPECT_TRUE(std::filesystem::exists(savedPath("Condition.csv")));

    restart();
    EXPECT_TRUE(ProgressManager::getInstance()->getCondition(ProgressManager::FALLING_GAME)->isComplate());
    EXPECT_FALSE(ProgressManager::getInstance()->getCondition(ProgressManager::MEMORY_GAME)->isComplate());
}

// ConditionType values are the row ids themselves, from 2001 to 2019, so the lookup must go by id.
// A value outside that range still gets a record carrying its own id, and it counts as complete.
TEST_F(DataTest, ConditionRecordsMatchTheirIdsEvenOutsideOrShortTables) {
    auto* progress = ProgressManager::getInstance();
    EXPECT_EQ(progress->getCondition(ProgressManager::TUTORIAL)->getId(), "2001");
    EXPECT_EQ(progress->getCondition(ProgressManager::TEAPOT_SWORDS)->getId(), "2019");
    for (int id : {0, 2000, 2020}) {
        auto* outside = progress->getCondition(static_cast<ProgressManager::ConditionType>(id));
        EXPECT_EQ(outside->getId(), std::to_string(id));
        EXPECT_TRUE(outside->isComplate());
    }

    const struct {
        const char* name;
        std::string table;
    } tables[] = {
        {"header only", "id,isComplate"},
        {"short", "id,isComplate\n2001,0\n2002,0"},
        {"out of order", "id,isComplate\n2002,0\n2001,0\n2003,1"},
    };
    // In the out-of-order table 2002 is the first row, so a lookup by position would hand back the
    // wrong record. With the short tables, ids that have no row must still come back with their
    // own number.
    for (const auto& t : tables) {
        SCOPED_TRACE(t.name);
        usePackage({{"Condition.csv", t.table}});
        restart();
        auto* manager = ProgressManager::getInstance();
        EXPECT_EQ(manager->getCondition(ProgressManager::CLEAR)->getId(), "2002");
        EXPECT_EQ(manager->getCondition(ProgressManager::FALLING_GAME)->getId(), "2003");
        EXPECT_EQ(manager->getCondition(ProgressManager::TEAPOT_SWORDS)->getId(), "2019");
    }
}

// Sets both flags on every item first, so whatever the reset clears stands out. It must take isGet
// from 1013 to 1020 only, leave 1001 to 1012 alone, and keep isUse throughout. The check runs
// after a restart and so covers the saved file.
TEST_F(DataTest, RestartingTheBonusHuntKeepsUsedFlags) {
    auto* items = table("Item.csv");
    for (const auto& id : items->getValues("id")) {
        items->setValue(id, "isGet", "1");
        items->setValue(id, "isUse", "1");
    }
    ProgressManager::getInstance()->resetGingerBread();

    restart();
    for (int id = 1001; id <= 1020; ++id) {
        auto* item = Item::createWithId(std::to_string(id));
        EXPECT_EQ(item->isGet(), id <= 1012) << id;
        EXPECT_TRUE(item->isUse()) << id;
    }
}

TEST_F(DataTest, NewGamePutsThePuzzlesBackThenZeroesAndSavesEveryFlag) {
    // The puzzle states are static members, independent of the tables. Each is moved off its
    // default here, so that finding the default later proves the reset wrote it.
    ShelfTrumpLayer::currentTrumps = ShelfTrumpLayer::CORRECT_TRUMPS;
    ShelfInputLayer::currentPassword = {"H", "E", "A", "R", "T"};
    DishwareShelfLayer::currentHat = DishwareShelfLayer::CORRECT_HAT;
    RabbitEntranceLayer::currentScrewFlgs = {false, true, false, false};
    DoorInputLayer::currentColorTypes = DoorInputLayer::CORRECT_COLOR_TYPES;
    ArtInputLayer::currentPasswords = ArtInputLayer::CORRECT_PASSWORDS;
    ClockInputLayer::currentSizeArray = ClockInputLayer::CORRECT_SIZE_ARRAY;
    ShelfLayer::currentIndex = 5;
    ClocksLayer::rotateArray[2][0] = 123.f;

    const char* const names[] = {"Hint.csv", "Item.csv", "Condition.csv"};
    for (const char* name : names) {
        auto* data = table(name);
        for (const auto& id : data->getValues("id")) {
            const auto& keys = data->getKeys();
            // Starts at 1 to skip the id column. The "is" prefix then picks out the flag columns
            // and spares Hint.csv's text, conditionId and conditionKey.
            for (size_t k = 1; k < keys.size(); ++k) {
                if (keys[k].rfind("is", 0) == 0) data->setValue(id, keys[k], "1");
            }
        }
    }
    // Cleared just before the reset, so the file names searched for below can only come from it.
    stage::LogCapture::get().clear();
    ProgressManager::getInstance()->resetAllData();

    EXPECT_EQ(ShelfTrumpLayer::currentTrumps, ShelfTrumpLayer::DEFAULT_TRUMPS);
    EXPECT_EQ(ShelfInputLayer::currentPassword, ShelfInputLayer::DEFAULT_PASSWORDS);
    EXPECT_EQ(DishwareShelfLayer::currentHat, DishwareShelfLayer::DEFAULT_HAT);
    EXPECT_EQ(RabbitEntranceLayer::currentScrewFlgs, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(DoorInputLayer::currentColorTypes, DoorInputLayer::DEFAULT_COLOR_TYPES);
    EXPECT_EQ(ArtInputLayer::currentPasswords, ArtInputLayer::DEFAULT_PASSWORDS);
    EXPECT_EQ(ClockInputLayer::currentSizeArray, ClockInputLayer::DEFAULT_SIZE_ARRAY);
    EXPECT_EQ(ShelfLayer::currentIndex, 5) << "the shelf on show is not put back";
    EXPECT_EQ(ClocksLayer::rotateArray[2][0], 123.f) << "nor are the clock hands";
    // The reset leaves these two statics as they are, so the test puts them back by hand;
    // otherwise 5 and 123 would leak into later tests in the same process.
    ShelfLayer::currentIndex = 0;
    ClocksLayer::rotateArray[2][0] = 0.f;
    const auto& lines = stage::LogCapture::get().lines();
    // Gives the index of the first log line equal to the text, or lines.size() if there is none.
    // The check that Condition.csv lies below the size proves it was logged, and the two
    // comparisons before it then prove the same for Item.csv and Hint.csv.
    const auto at = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    EXPECT_LT(at("Hint.csv"), at("Item.csv"));
    EXPECT_LT(at("Item.csv"), at("Condition.csv"));
    EXPECT_LT(at("Condition.csv"), static_cast<long>(lines.size()));

    // Memory has to be compared first, since the second pass restarts and reads the saved copies.
    // Both must equal the shipped text exactly, not just have their flags at 0.
    for (bool fromDisk : {false, true}) {
        SCOPED_TRACE(fromDisk ? "saved copies" : "in memory");
        if (fromDisk) restart();
        for (const char* name : names) {
            EXPECT_EQ(table(name)->toText(), datatest::shippedTable(name)) << name;
        }
    }
}

}  // namespace
