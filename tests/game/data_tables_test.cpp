// The three tables the game ships: format, ids, flags, and a hint list that
// follows the house's puzzles from the first coin to the clear.
#include <set>

#include "Common/Common.h"
#include "Model/Condition.h"
#include "Model/Hint.h"
#include "data_fixture.h"

namespace {

using datatest::DataTest;
using Kest::Common::splitString;

// Ids run without gaps from firstId, one per row after the header.
struct Shipped {
    std::string name;
    std::string header;
    int firstId;
    int lastId;  // -1: open-ended
};

const Shipped kShipped[] = {
    {"Item.csv", "id,isGet,isUse", 1001, 1020},
    {"Condition.csv", "id,isComplate", 2001, 2019},
    {"Hint.csv", "id,text,conditionId,conditionKey,isOpen", 3000, -1},
};

TEST(DataTablesTest, ShippedTablesKeepTheFileFormat) {
    for (const auto& t : kShipped) {
        SCOPED_TRACE(t.name);
        const std::string text = datatest::shippedTable(t.name);
        ASSERT_FALSE(text.empty());
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the text begins with the mark.
        EXPECT_NE(text.rfind("\xEF\xBB\xBF", 0), 0u) << "byte-order mark";
        EXPECT_EQ(text.find('\r'), std::string::npos);
        // A closing line feed would be read as one more row, with an empty id.
        EXPECT_NE(text.back(), '\n');
        const auto lines = splitString(text, "\n");
        EXPECT_EQ(lines.front(), t.header);
        const size_t columns = splitString(t.header, ",").size();
        // Counts along with the rows, so a gap, a repeat or a swap fails at once. It ends one past
        // the last id: 20 item rows take it from 1001 to 1021, hence the minus one in the check
        // after the loop.
        int expected = t.firstId;
        for (size_t i = 1; i < lines.size(); ++i, ++expected) {
            const auto cells = splitString(lines[i], ",");
            ASSERT_EQ(cells.size(), columns) << lines[i];
            EXPECT_EQ(cells.front(), std::to_string(expected));
            EXPECT_EQ(cells.back(), "0") << "every flag starts unset";
            // Items carry two flags, and the check on the last cell covers only isUse.
            if (t.name == "Item.csv") {
                EXPECT_EQ(cells[1], "0");
            }
            for (const auto& cell : cells) EXPECT_FALSE(cell.empty()) << lines[i];
        }
        if (t.lastId > 0) {
            EXPECT_EQ(expected - 1, t.lastId);
        }
    }
}

TEST_F(DataTest, EveryHintListNamesRowsThatExistWithMatchingKeys) {
    auto* hints = table("Hint.csv");
    const auto ids = hints->getValues("id");
    // Keeps the loop below from passing on an empty or truncated table.
    ASSERT_GT(ids.size(), 20u);
    const std::set<std::string> hintIds(ids.begin(), ids.end());
    for (const auto& id : ids) {
        SCOPED_TRACE(id);
        auto* hint = Hint::createWithId(id);
        EXPECT_FALSE(hint->getHintText().empty());
        // Looks for the two characters backslash and n, not for a real line feed.
        EXPECT_EQ(hint->getHintText().find("\\n"), std::string::npos) << "line feeds are unescaped on read";
        const auto listed = hint->getConditionIds();
        const auto keys = hint->getConditionKeys();
        // Ids and keys are paired by position, so a difference in length would leave an entry
        // without its partner and let the loop read past the end.
        ASSERT_EQ(listed.size(), keys.size());
        for (size_t i = 0; i < listed.size(); ++i) {
            const int n = Kest::Common::stoi(listed[i]);
            // The round trip rejects padded ids: "02003" would come back as "2003".
            EXPECT_EQ(std::to_string(n), listed[i]);
            // The number alone tells which table an id belongs to: below 2000 items, below 3000
            // conditions, otherwise hints.
            if (n < 2000) {
                // Narrower than the table, which goes on to 1020: hints may not depend on 1013 to
                // 1020, the items whose isGet resetGingerBread clears.
                EXPECT_TRUE(n >= 1001 && n <= 1012) << n;
                EXPECT_TRUE(keys[i] == "isGet" || keys[i] == "isUse") << keys[i];
            } else if (n < 3000) {
                EXPECT_TRUE(n >= 2001 && n <= 2019) << n;
                EXPECT_EQ(keys[i], "isComplate");
            } else {
                EXPECT_TRUE(hintIds.count(listed[i])) << n;
                EXPECT_EQ(keys[i], "isOpen");
            }
        }
    }
}

// Play the list: completing the first entry of the current hint must move
// the current hint to the next row, never skip one, and end on the last.
TEST_F(DataTest, HintsFollowOneAnotherAsTheGameIsPlayed) {
    auto* progress = ProgressManager::getInstance();
    const auto ids = table("Hint.csv")->getValues("id");
    for (size_t i = 0; i < ids.size(); ++i) {
        auto* current = progress->getHint();
        ASSERT_EQ(current->getId(), ids[i]);
        // One entry is enough, since a hint is obsolete once any of its entries holds.
        const std::string id = current->getConditionIds().front();
        const std::string key = current->getConditionKeys().front();
        const int n = Kest::Common::stoi(id);
        const std::string file = n < 2000 ? "Item.csv" : n < 3000 ? "Condition.csv" : "Hint.csv";
        table(file)->setValue(id, key, "1");
    }
    // The last pass made the final hint obsolete as well, so this also checks that it stays
    // current with nothing after it.
    EXPECT_EQ(progress->getHint()->getId(), ids.back());
    // Conditions are completed here only by the writes above, so some hint must have the clear as
    // its first entry.
    EXPECT_TRUE(progress->getCondition(ProgressManager::CLEAR)->isComplate());
}

}  // namespace
