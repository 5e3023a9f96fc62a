/*
 * Checks that log() turns printf-style arguments into one entry, which goes to the kept list and
 * to a sink if one is set. A failed softAssert() takes the same path with a prefix. The capture is
 * a shared singleton, so the fixture empties it and restores its settings around the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/Log.h"

using stage::LogCapture;

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { LogCapture::get().clear(); }
    void TearDown() override {
        // One test turns keeping off and some set sinks that capture their own locals; neither may
        // carry over into the next test.
        LogCapture::get().setKeep(true);
        LogCapture::get().setSink(nullptr);
        LogCapture::get().clear();
    }
    const std::vector<std::string>& lines() { return LogCapture::get().lines(); }
};

TEST_F(LogTest, EachCallIsOneFormattedLineWhateverItsLength) {
    // The whole text has to come back, so formatting into a short fixed buffer would fail here.
    const std::string longText(10000, 'x');
    stage::log("%s:%d", "Item.csv", 3);
    stage::log("%s", longText.c_str());
    stage::log("%f", 0.05);
    stage::log("該当のIDが存在しません\ngetByID:%s", "1099");  // a line feed stays inside the entry
    stage::log("%s", "");
    EXPECT_EQ(lines(), (std::vector<std::string>{"Item.csv:3", longText, "0.050000",
                                                 "該当のIDが存在しません\ngetByID:1099", ""}));
}

TEST_F(LogTest, SoftAssertLogsOnlyWhenFalse) {
    stage::softAssert(true, "never");
    stage::softAssert(false, "key is not found");
    EXPECT_EQ(lines(), std::vector<std::string>{"Assert failed: key is not found"});
    EXPECT_TRUE(LogCapture::get().contains("key is not"));
    EXPECT_FALSE(LogCapture::get().contains("never"));
}

TEST_F(LogTest, SinkSeesEveryLineButNotItsOwn) {
    std::vector<std::string> seen;
    LogCapture::get().setSink([&](const std::string& line) {
        seen.push_back(line);
        // Logging from inside the sink adds an entry but does not call the sink again, otherwise
        // this lambda would recurse without end. Each trace follows its line, so a line is stored
        // before the sink sees it.
        stage::log("trace of %s", line.c_str());
    });
    stage::log("one");
    stage::softAssert(false, "two");
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "Assert failed: two"}));
    EXPECT_EQ(lines(), (std::vector<std::string>{"one", "trace of one", "Assert failed: two",
                                                 "trace of Assert failed: two"}));
}

// A long-running host reads the sink; nothing piles up in memory meanwhile.
TEST_F(LogTest, LinesNotKeptStillReachTheSink) {
    std::vector<std::string> seen;
    LogCapture::get().setSink([&](const std::string& line) { seen.push_back(line); });
    LogCapture::get().setKeep(false);
    for (int i = 0; i < 3; ++i) stage::log("frame %d", i);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(seen, (std::vector<std::string>{"frame 0", "frame 1", "frame 2"}));
    LogCapture::get().setKeep(true);
    stage::log("kept");
    EXPECT_EQ(lines(), std::vector<std::string>{"kept"});
}

}  // namespace
