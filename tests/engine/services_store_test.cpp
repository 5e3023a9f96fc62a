/*
 * Drives the key-value store against a real temporary folder, with reload() standing in for a
 * process restart. Setters write settings.json without a separate save call, and getters parse the
 * stored text strictly, giving the caller's fallback when the key is missing or the text does not
 * fit. The folder comes from Files, and the store follows a change of folder when it is reloaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "stage/Files.h"
#include "stage/Log.h"
#include "stage/Store.h"

namespace fs = std::filesystem;
using stage::Files;
using stage::KeyValueStore;

namespace {

fs::path makeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "stage-store-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so it needs the string's own buffer;
    // afterwards pattern holds the name of the folder it made.
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    return pattern;
}

void writeFile(const fs::path& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary);
    out << data;
}

// Each test gets its own writable folder and a store that has read nothing yet.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = makeTempDir();
        // The folder is set before the reload so that the store's next read looks there and not in
        // the previous test's folder.
        Files::get().setWritablePath(_dir.string());
        KeyValueStore::get().reload();
        stage::LogCapture::get().clear();
    }
    void TearDown() override {
        KeyValueStore::get().reload();
        std::error_code ignored;
        // The error_code overload reports a failed removal instead of throwing out of TearDown.
        fs::remove_all(_dir, ignored);
    }
    // A fresh process: same folder, nothing in memory.
    void restart() { KeyValueStore::get().reload(); }
    KeyValueStore& store() { return KeyValueStore::get(); }
    fs::path _dir;
};

TEST_F(StoreTest, ValuesSurviveARestart) {
    store().setBool("initialSetting", true);
    store().setInt("se", 80);
    store().setInt("bgm", -5);
    store().setFloat("f", 0.1f);
    // The smallest normal float. It and 0.1f come back equal only if the saved text carries enough
    // digits, nine significant ones at most.
    store().setFloat("tiny", 1.17549435e-38f);
    // Quotes, a line feed and multi-byte letters have to pass through the JSON escaping and back
    // unchanged.
    store().setString("text", "a \"quoted\"\nline, 日本語 = x");
    EXPECT_TRUE(fs::exists(_dir / "settings.json"));

    restart();
    EXPECT_TRUE(store().getBool("initialSetting", false));
    EXPECT_EQ(store().getInt("se", 0), 80);
    EXPECT_EQ(store().getInt("bgm", 0), -5);
    EXPECT_EQ(store().getFloat("f", 0.f), 0.1f);  // exact, not close
    EXPECT_EQ(store().getFloat("tiny", 0.f), 1.17549435e-38f);
    EXPECT_EQ(store().getString("text", ""), "a \"quoted\"\nline, 日本語 = x");
    EXPECT_TRUE(store().has("se"));
    EXPECT_FALSE(store().has("nothing"));
}

TEST_F(StoreTest, ASetBeforeAnyReadKeepsTheOtherSavedKeys) {
    store().setInt("se", 30);
    restart();
    // The set must load the file before saving it; writing only what is in memory would drop se,
    // and the read below would give 100.
    store().setInt("bgm", 40);  // first access of this "process" is a write
    restart();
    EXPECT_EQ(store().getInt("se", 100), 30);
    EXPECT_EQ(store().getInt("bgm", 100), 40);
}

TEST_F(StoreTest, MissingKeysGiveTheFallback) {
    EXPECT_FALSE(store().getBool("initialSetting"));
    EXPECT_TRUE(store().getBool("initialSetting", true));
    EXPECT_EQ(store().getInt("se"), 0);
    EXPECT_EQ(store().getInt("se", 100), 100);
    EXPECT_EQ(store().getFloat("f", 2.5f), 2.5f);
    EXPECT_EQ(store().getString("s", "none"), "none");
    EXPECT_FALSE(fs::exists(_dir / "settings.json"));  // reading writes nothing
}

TEST_F(StoreTest, TextThatDoesNotParseGivesTheFallback) {
    struct Case {
        std::string stored;
        std::function<bool()> check;
    };
    auto& s = store();
    // The whole text must be a number in range. "12abc", " 12" and "3.5" fail as ints, and
    // 99999999999 is above the 32-bit limit of 2147483647, so all give 7; a sign is fine, so "+5"
    // gives 5. Floats accept an exponent but not nan. "yes" is tried with both fallbacks to show
    // that it is the fallback which comes back.
    const std::vector<Case> cases = {
        {"abc", [&] { return s.getInt("k", 7) == 7; }},
        {"12abc", [&] { return s.getInt("k", 7) == 7; }},
        {"", [&] { return s.getInt("k", 7) == 7; }},
        {" 12", [&] { return s.getInt("k", 7) == 7; }},
        {"3.5", [&] { return s.getInt("k", 7) == 7; }},
        {"99999999999", [&] { return s.getInt("k", 7) == 7; }},
        {"-42", [&] { return s.getInt("k", 7) == -42; }},
        {"+5", [&] { return s.getInt("k", 7) == 5; }},
        {"x", [&] { return s.getFloat("k", 1.5f) == 1.5f; }},
        {"1.5.2", [&] { return s.getFloat("k", 9.f) == 9.f; }},
        {"nan", [&] { return s.getFloat("k", 9.f) == 9.f; }},
        {"1e3", [&] { return s.getFloat("k", 9.f) == 1000.f; }},
        {"yes", [&] { return s.getBool("k", true) == true; }},
        {"yes", [&] { return s.getBool("k", false) == false; }},
        {"true", [&] { return s.getBool("k", false) == true; }},
        {"0", [&] { return s.getBool("k", true) == false; }},
        {"1", [&] { return s.getBool("k", false) == true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("stored \"" + c.stored + "\"");
        store().setString("k", c.stored);
        // Makes the check read the text from the file and not the value still in memory.
        restart();
        EXPECT_TRUE(c.check());
    }
}

TEST_F(StoreTest, DamagedFileIsLoggedAndTheStoreStartsEmpty) {
    // Three kinds of damage: an object cut short, valid JSON that is not an object, and bytes that
    // are no JSON at all.
    for (const std::string& text : {std::string("{\"se\": \"80\""), std::string("[1,2]"), std::string("\x01\xff")}) {
        SCOPED_TRACE(text);
        writeFile(_dir / "settings.json", text);
        restart();
        // Clearing after the reload shows that the file is read by the first get: the message
        // expected below is logged there.
        stage::LogCapture::get().clear();
        EXPECT_EQ(store().getInt("se", 100), 100);
        EXPECT_TRUE(stage::LogCapture::get().contains("settings unreadable"));
    }
    // The next set writes a good file again.
    store().setInt("se", 60);
    restart();
    EXPECT_EQ(store().getInt("se", 100), 60);
}

TEST_F(StoreTest, HandEditedNonStringValuesStillRead) {
    // Bare numbers and a bare true instead of quoted text. 0.25 is exact in binary, so it can be
    // compared for equality.
    writeFile(_dir / "settings.json", R"({"se": 80, "initialSetting": true, "f": 0.25})");
    restart();
    EXPECT_EQ(store().getInt("se", 0), 80);
    EXPECT_TRUE(store().getBool("initialSetting", false));
    EXPECT_EQ(store().getFloat("f", 0.f), 0.25f);
}

TEST_F(StoreTest, ReloadFollowsTheWritableFolder) {
    const fs::path other = _dir / "other";
    store().setInt("se", 10);

    Files::get().setWritablePath(other.string());
    restart();
    EXPECT_FALSE(store().has("se"));
    // Lands in the other folder, so the first folder's file must still say 10 after switching
    // back.
    store().setInt("se", 20);

    Files::get().setWritablePath(_dir.string());
    restart();
    EXPECT_EQ(store().getInt("se", 0), 10);
}

TEST_F(StoreTest, AFailedSaveKeepsTheOldFileAndTheValueInMemory) {
    store().setInt("se", 10);
    // The next write breaks off partway. Memory keeps 20, yet the file must still give 10 after
    // the restart, so a save may not damage the old file before the new one is complete.
    Files::get().failNextWriteAfter(5);
    store().setInt("se", 20);
    EXPECT_EQ(store().getInt("se", 0), 20);
    EXPECT_TRUE(stage::LogCapture::get().contains("settings not saved"));
    restart();
    EXPECT_EQ(store().getInt("se", 0), 10);
}

}  // namespace
