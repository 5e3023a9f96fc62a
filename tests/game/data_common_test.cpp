/*
 * Checks the string helpers of Kest::Common on plain values, with no game started. Split, replace
 * and number reading each run through a table of inputs and expected results, and a failing row is
 * told by its quoted input. Joining is also run on split's output, so the two must agree about
 * empty pieces.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Common/Common.h"
#include "Manager/ItemManager.h"
#include "Manager/ProgressManager.h"

namespace {

using Pieces = std::vector<std::string>;

struct SplitCase {
    std::string text;
    std::string delimiter;
    Pieces pieces;
};

// An empty text gives one empty piece, not an empty list. Matches are taken from the left and
// don't overlap: "a:::b" is cut at the first "::", which leaves ":b".
TEST(DataCommonTest, SplitKeepsEveryPieceIncludingEmptyOnes) {
    const SplitCase cases[] = {
        {"2011|1004", "|", {"2011", "1004"}},
        {"", "|", {""}},
        {"1001,0,", ",", {"1001", "0", ""}},
        {",a", ",", {"", "a"}},
        {"a,,b", ",", {"a", "", "b"}},
        {",", ",", {"", ""}},
        {"plain", ",", {"plain"}},
        {"a::b::", "::", {"a", "b", ""}},
        {"a:::b", "::", {"a", ":b"}},
        {"line\n\nend\n", "\n", {"line", "", "end", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kest::Common::splitString(c.text, c.delimiter), c.pieces) << '"' << c.text << '"';
    }
}

TEST(DataCommonTest, JoinPutsSeparatorsOnlyBetweenItemsAndUndoesSplit) {
    EXPECT_EQ(Kest::Common::joinStrings({}, ","), "");
    EXPECT_EQ(Kest::Common::joinStrings({""}, ","), "");
    EXPECT_EQ(Kest::Common::joinStrings({"a"}, ","), "a");
    EXPECT_EQ(Kest::Common::joinStrings({"", ""}, ","), ",");
    EXPECT_EQ(Kest::Common::joinStrings({"id", "isGet", "isUse"}, ","), "id,isGet,isUse");
    // The round trip holds from text to text only, since an empty list and a list of one empty
    // string both join to "". "1020,0," splits into three pieces, and the empty last one brings
    // the trailing comma back.
    for (const std::string text : {"", ",", "a,,b", "1020,0,", ",x,"}) {
        EXPECT_EQ(Kest::Common::joinStrings(Kest::Common::splitString(text, ","), ","), text);
    }
}

struct ReplaceCase {
    std::string text, from, to, result;
};

// Inserted text isn't searched again, so "aaa" with "a" to "aa" ends at six letters instead of
// growing forever. An empty search text leaves the input as it is.
TEST(DataCommonTest, ReplaceGoesOnBehindEachInsertedText) {
    const ReplaceCase cases[] = {
        {"a\\nb\\n", "\\n", "\n", "a\nb\n"},
        {"a\nb", "\n", "\\n", "a\\nb"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"aaaa", "aa", "b", "bb"},
        {"abab", "ab", "", ""},
        {"x\r\ny\r", "\r", "", "x\ny"},
        {"nothing here", "|", ",", "nothing here"},
        {"", "a", "b", ""},
        {"keep", "", "x", "keep"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kest::Common::replaceString(c.text, c.from, c.to), c.result) << '"' << c.text << '"';
    }
}

struct StoiCase {
    std::string text;
    int value;
};

// Leading white space is skipped and a sign counts only directly before a digit, so "- 5" gives 0.
// Values outside int stop at INT_MAX or INT_MIN.
TEST(DataCommonTest, StoiReadsTheLeadingNumberAndNeverThrows) {
    const StoiCase cases[] = {
        {"1013", 1013},
        {"", 0},
        {"abc", 0},
        {"  42abc", 42},
        {"\t\n 7", 7},
        {"-7", -7},
        {"+8", 8},
        {"- 5", 0},
        {"--5", 0},
        {"0012", 12},
        {"12 34", 12},
        {"3000|3001", 3000},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kest::Common::stoi(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(DataCommonTest, ToStringGivesTheDecimalTextOfIntegersAndEnumerations) {
    EXPECT_EQ(Kest::Common::to_string(0), "0");
    EXPECT_EQ(Kest::Common::to_string(-15), "-15");
    // This value is above INT_MAX, so a conversion through int would not print it.
    EXPECT_EQ(Kest::Common::to_string(4000000000u), "4000000000");
    EXPECT_EQ(Kest::Common::to_string(ProgressManager::CLEAR), "2002");
    EXPECT_EQ(Kest::Common::to_string(ItemManager::BONUS_8), "1020");
    EXPECT_EQ(Kest::Common::to_string(ItemManager::NONE), "0");
}

}  // namespace
