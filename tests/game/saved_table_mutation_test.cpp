// Saved tables mangled in every way a disk, a kill or a hand can mangle
// them, with a seeded random source: whatever the damage, a fresh start
// ends on whole tables (the saved copy or the package copy, said in the
// log) and the game plays through to the hub. And a save that cannot be
// written keeps the old saved copy, says so, and the next one that can be
// written writes everything.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Common/CsvData.h"
#include "Manager/CsvManager.h"
#include "Manager/ProgressManager.h"
#include "Model/Condition.h"
#include "PlayDriver.h"
#include "stage/Files.h"
#include "stage/Log.h"

namespace fs = std::filesystem;

namespace {

// The parameterised suite runs once per name here, and both the log checks and the package lookups
// build on these names, so each must be a file name in the writable folder and in res/CsvData
// alike.
const std::vector<std::string> kTables = {"Condition.csv", "Hint.csv", "Item.csv"};
// These words follow directly after a table's file name in the log. They are matched as text, so a
// change of wording in the game's log has to be made here too.
const std::string kSavedWord = ":保存済みデータ";
const std::string kPackageWord = ":デフォルトデータ";

// Binary mode keeps the bytes as they are, so texts can be compared exactly. A file that cannot be
// opened reads as an empty string, which is why callers that need content check for it.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream closes on return, so the text has left the buffer before a following start() or
// readFile() looks at the file.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A final line feed adds no empty row: "a\nb" and "a\nb\n" both give two rows. Empty text gives no
// rows at all, so front() may only be called on the result for text with content.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

// Puts line feeds between rows but none after the last, so joined(lines(text)) gives back the text
// minus a final line feed.
std::string joined(const std::vector<std::string>& rows) {
    std::string text;
    for (size_t i = 0; i < rows.size(); ++i) text += (i ? "\n" : "") + rows[i];
    return text;
}

// Reads the shipped table straight from disk instead of through CsvManager, so the expected values
// don't depend on the loading under test.
std::string packageTable(const std::string& name) {
    return readFile(fs::path(PACKAGE_ROOT) / "res/CsvData" / name);
}

class SavedTableMutation : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X's, so it needs a writable buffer ending in
        // them; the string then holds the real path.
        std::string pattern = (fs::temp_directory_path() / "mutation_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        // Files is shared through get(), so the write limit set by the full disk case is reset
        // here, even when a test stopped halfway.
        stage::Files::get().failNextWriteAfter(-1);
        // With an error code remove_all doesn't throw, so a failed cleanup can't fail the test.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // A process on `writable` that has made some progress and saved it.
    std::unique_ptr<PlayDriver> playedOn(const fs::path& writable) {
        DriverOptions options;
        options.writableDir = writable.string();
        options.seed = 1;
        auto driver = std::make_unique<PlayDriver>(options);
        driver->start();
        auto* progress = ProgressManager::getInstance();
        progress->complateCondition(ProgressManager::ConditionType(2003));
        progress->complateCondition(ProgressManager::ConditionType(2008));
        // The callers go on to read or damage any of the three tables, so the hint is asked for
        // before saveAll() and not just the conditions touched.
        progress->getHint();
        CsvManager::getInstance()->saveAll();
        // The driver is handed over still running. Callers change the files on disk and call
        // start() on it again to play the next session.
        return driver;
    }

    // Every table loaded, each either from its saved copy or from the
    // package, as the log says, and whole: the package's header and ids.
    void expectWholeTables(PlayDriver& driver) {
        for (const auto& name : kTables) {
            SCOPED_TRACE(name);
            auto* table = CsvManager::getInstance()->getCsvData(name);
            ASSERT_NE(table, nullptr);
            // Exactly one of the two words may be in the log. Neither means the load went
            // unreported, and both would leave open which copy is in use.
            const bool saved = driver.logContains(name + kSavedWord);
            const bool package = driver.logContains(name + kPackageWord);
            EXPECT_NE(saved, package) << "the log must say which copy loaded";
            const auto shipped = lines(packageTable(name));
            // A package load must match the shipped text in full. A saved copy may differ in its
            // flags, so for it only the header and the ids below are compared.
            if (package) {
                EXPECT_EQ(table->toText(), joined(shipped));
            }
            EXPECT_EQ(CsvData::makeCsvLine(table->getKeys()), shipped.front());
            // Row 0 is the header, so ids start at row 1. Rows beyond the shipped ones aren't
            // looked at, which lets the extra rows of the huge row count pass if they are kept.
            for (size_t i = 1; i < shipped.size(); ++i) {
                const std::string id = CsvData::subCsvLine(shipped[i]).front();
                EXPECT_GE(table->getIndexByID(id), 0) << "row " << id << " is missing";
            }
        }
    }

    // From the title to the hub, through the tutorial when it is due.
    void expectPlayableToTheHub(PlayDriver& driver) {
        // The driver's calls return an empty string on success and otherwise a reason, which the
        // assertion then prints.
        ASSERT_EQ(driver.waitUntil("/fade", 10), "");
        ASSERT_EQ(driver.tapPath("/fade"), "");
        // Up to 80 rounds of 0.5 seconds, so about 40 seconds of play. The footer is tested before
        // the touch layer, so nothing more is tapped once the hub takes input.
        for (int step = 0; step < 80; ++step) {
            if (auto* right = driver.find("/footer/right"); right && driver.whyNotTappable(right).empty()) return;
            if (auto* touch = driver.find("/touch"); touch && driver.whyNotTappable(touch).empty())
                driver.tapNode(touch);
            driver.wait(0.5);
        }
        FAIL() << "the hub never took taps";
    }

    fs::path root;
};

// One mutation of one saved table's text, from a seeded source, and, where
// the outcome is known, what must load from it (the good text, the mutated
// one, the table as loaded).
struct Mutation {
    std::string what;
    std::function<std::string(const std::string&, std::mt19937&)> apply;
    // Left null where either copy may rightly load; such a mutation is judged by the whole-table
    // and playability checks alone.
    std::function<void(const std::string&, const std::string&, CsvData*, PlayDriver&)> expect = nullptr;
};

// The test draws from one random source through the whole list in order, so adding or moving an
// entry changes the damage done by those after it.
std::vector<Mutation> mutations() {
    auto anyRow = [](const std::vector<std::string>& rows, std::mt19937& rng) {
        // Never picks the header: with 5 rows the draw is 0 to 3 and the result 1 to 4. It needs
        // at least one row under the header, since size() - 2 is unsigned and would wrap.
        return 1 + std::uniform_int_distribution<size_t>(0, rows.size() - 2)(rng);
    };
    std::vector<Mutation> list;
    for (int i = 0; i < 6; ++i)
        list.push_back({"cut " + std::to_string(i), [](const std::string& text, std::mt19937& rng) {
                            // The length kept is 0 to size - 1, so at least one byte is always
                            // lost and the file may end up empty.
                            return text.substr(0, std::uniform_int_distribution<size_t>(0, text.size() - 1)(rng));
                        }});
    for (int i = 0; i < 8; ++i)
        list.push_back({"byte flip " + std::to_string(i), [](const std::string& text, std::mt19937& rng) {
                            std::string out = text;
                            const size_t at = std::uniform_int_distribution<size_t>(0, out.size() - 1)(rng);
                            // Flipping one bit always changes the byte, but the result can still
                            // be a valid table: bit 0 turns the character 1 into 0. That is why no
                            // particular copy is expected to load.
                            out[at] = static_cast<char>(out[at] ^ (1 << std::uniform_int_distribution<int>(0, 7)(rng)));
                            return out;
                        }});
    list.push_back({"a duplicated row", [anyRow](const std::string& text, std::mt19937& rng) {
                        auto rows = lines(text);
                        const size_t at = anyRow(rows, rng);
                        // The copy lands right beside the original, so the same id appears twice
                        // in a row.
                        rows.insert(rows.begin() + static_cast<long>(at), rows[at]);
                        return joined(rows);
                    }});
    // What an update that added a row leaves: the saved copy loads, the row
    // it lacks comes from the package, in its place, and nothing else changes.
    list.push_back({"a missing row",
                    [anyRow](const std::string& text, std::mt19937& rng) {
                        auto rows = lines(text);
                        rows.erase(rows.begin() + static_cast<long>(anyRow(rows, rng)));
                        return joined(rows);
                    },
                    [](const std::string& good, const std::string& mutated, CsvData* table, PlayDriver& driver) {
                        const std::string name = table->getFileName();
                        EXPECT_TRUE(driver.logContains(name + kSavedWord));
                        EXPECT_FALSE(driver.logContains("damaged"));
                        auto expected = lines(good);
                        const auto kept = lines(mutated);
                        const auto shipped = lines(packageTable(name));
                        ASSERT_EQ(kept.size() + 1, expected.size());
                        // Finds the erased row as the first place where the two lists part. With
                        // header, A, B, C saved and B erased, the loop stops at 2; if the last row
                        // went, it stops at kept.size(), which is that row's index.
                        size_t dropped = 0;
                        while (dropped < kept.size() && kept[dropped] == expected[dropped]) ++dropped;
                        // The same index is used in the shipped table, so both must have equal
                        // length and row order.
                        ASSERT_EQ(shipped.size(), expected.size());
                        // The restored row carries the package's values, so any progress saved in
                        // that one row is gone while the others keep theirs.
                        expected[dropped] = shipped[dropped];
                        EXPECT_EQ(table->toText(), joined(expected)) << "row " << dropped;
                        EXPECT_TRUE(driver.logContains(name + ": rows not in the saved copy start from the package: " +
                                                       CsvData::subCsvLine(shipped[dropped]).front()));
                    }});
    list.push_back({"the header only", [](const std::string& text, std::mt19937&) { return lines(text).front(); }});
    list.push_back({"nothing", [](const std::string&, std::mt19937&) { return std::string(); }});
    // The lambda keeps only the pointer, which stays valid after the loop because it points at a
    // string literal.
    for (const char* word : {"2", "yes", "-1", "01", " 1", "\xef\xbc\x91", "0x1"})
        list.push_back({std::string("the flag word \"") + word + "\"",
                        [anyRow, word](const std::string& text, std::mt19937& rng) {
                            auto rows = lines(text);
                            const size_t at = anyRow(rows, rng);
                            auto cells = CsvData::subCsvLine(rows[at]);
                            cells.back() = word;
                            rows[at] = CsvData::makeCsvLine(cells);
                            return joined(rows);
                        }});
    list.push_back({"a huge cell", [anyRow](const std::string& text, std::mt19937& rng) {
                        auto rows = lines(text);
                        const size_t at = anyRow(rows, rng);
                        auto cells = CsvData::subCsvLine(rows[at]);
                        // Fills the second cell with 524288 characters, leaving the id intact;
                        // only a row with a single cell has its first one replaced.
                        cells[cells.size() > 2 ? 1 : cells.size() - 1] = std::string(512 << 10, 'x');
                        rows[at] = CsvData::makeCsvLine(cells);
                        return joined(rows);
                    }});
    list.push_back({"a huge row count", [](const std::string& text, std::mt19937&) {
                        std::string out = text;
                        // Adds ids 90 to 92999, all different from one another, each with three
                        // cells whatever the table's own column count. The leading line feed
                        // relies on the text not ending in one.
                        for (int i = 0; i < 3000; ++i) out += "\n9" + std::to_string(i) + ",1,1";
                        return out;
                    }});
    return list;
}

class EachTable : public SavedTableMutation, public ::testing::WithParamInterface<std::string> {};

TEST_P(EachTable, EveryDamageEndsOnWholeTablesAndThePlayReachesTheHub) {
    const std::string name = GetParam();
    // The seed depends only on the name's length, 13 for Condition.csv and 8 for the other two, so
    // a failing run can be repeated exactly.
    std::mt19937 rng(20270101u + static_cast<unsigned>(name.size()));
    int n = 0;
    for (const auto& mutation : mutations()) {
        {
            SCOPED_TRACE(name + ": " + mutation.what);
            const fs::path writable = root / ("w" + std::to_string(n++));
            auto driver = playedOn(writable);
            const std::string good = readFile(writable / name);
            // The mutations draw positions from size() - 1, so empty text must stop the test here.
            ASSERT_FALSE(good.empty());
            const std::string mutated = mutation.apply(good, rng);
            writeFile(writable / name, mutated);

            // The damage is written between two starts, so this one has to load it from disk.
            driver->start();
            expectWholeTables(*driver);
            if (mutation.expect) mutation.expect(good, mutated, CsvManager::getInstance()->getCsvData(name), *driver);
            expectPlayableToTheHub(*driver);
            // A fatal assertion inside a helper only leaves that helper, so the test has to ask
            // for it before going on to the next mutation.
            if (HasFatalFailure()) return;
            // The driver goes before its writable folder is removed and before the next round
            // creates another.
            driver.reset();
            fs::remove_all(writable);
        }
    }
}

// Test names may hold only letters, digits and underscores, so Condition.csv becomes Condition.
INSTANTIATE_TEST_SUITE_P(Tables, EachTable, ::testing::ValuesIn(kTables), [](const auto& info) {
    return info.param.substr(0, info.param.find('.'));
});

// Where a save cannot go: each case blocks the saves, makes progress that
// fails to save, then lets saves through again.
TEST_F(SavedTableMutation, AFailedSaveKeepsTheOldCopyAndTheNextSaveWritesEverything) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> block, unblock;
    };
    // The second case wipes the saved tables as well, so afterwards they have to be written anew.
    // The third has nothing to undo, so its failure mustn't outlast the blocked save.
    const Case cases[] = {
        {"a folder where the table should be",
         [](const fs::path& w) {
             fs::remove(w / "Condition.csv");
             fs::create_directories(w / "Condition.csv");
         },
         [](const fs::path& w) { fs::remove_all(w / "Condition.csv"); }},
        {"the writable folder is a file",
         [](const fs::path& w) {
             fs::remove_all(w);
             writeFile(w, "not a folder");
         },
         [](const fs::path& w) {
             fs::remove(w);
             fs::create_directories(w);
         }},
        {"a full disk", [](const fs::path&) { stage::Files::get().failNextWriteAfter(7); }, [](const fs::path&) {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path writable = root / ("f" + std::to_string(n++));
        auto driver = playedOn(writable);
        driver->start();
        expectWholeTables(*driver);
        expectPlayableToTheHub(*driver);
        // Taken after the play to the hub, since playing may itself save.
        const std::string before = readFile(writable / "Condition.csv");
        c.block(writable);
        // Empties the log so that the failure lines checked below can only come from the save that
        // follows.
        stage::LogCapture::get().clear();
        ProgressManager::getInstance()->complateCondition(ProgressManager::ConditionType(2005));
        EXPECT_TRUE(driver->logContains("save failed")) << "the failure must be logged";
        EXPECT_TRUE(driver->logContains("Condition.csv: save failed, the previous saved copy is kept"));
        // Only the full disk case still has a regular file here; the other two put something else
        // in its place.
        if (fs::is_regular_file(writable / "Condition.csv")) {
            EXPECT_EQ(readFile(writable / "Condition.csv"), before);
        }

        c.unblock(writable);
        // This one call has to bring everything to disk, including 2005, which so far exists only
        // in memory. The restart then proves it, as all three tables must report their saved copy.
        ProgressManager::getInstance()->complateCondition(ProgressManager::ConditionType(2006));
        driver->start();
        expectWholeTables(*driver);
        for (const auto& name : kTables) EXPECT_TRUE(driver->logContains(name + kSavedWord)) << name;
        for (int id : {2005, 2006})
            EXPECT_TRUE(ProgressManager::getInstance()->getCondition(ProgressManager::ConditionType(id))->isComplate())
                << id;
    }
}

}  // namespace
