// Reading and writing the progress tables, and what survives a bad save.
#include <algorithm>
#include <filesystem>

#include "Common/Common.h"
#include "Model/Condition.h"
#include "Model/Hint.h"
#include "Model/Item.h"
#include "data_fixture.h"

namespace {

using datatest::DataTest;

// The loader puts the table name and ": " in front of this text, as in "Item.csv: saved copy is
// damaged...". The tests search captured lines for a fragment, so the constant also serves alone,
// for a damage report about whichever table.
const std::string kDamaged = "saved copy is damaged, using the package copy";
// The load-source lines have no space after the colon, unlike the damage line. The tests for other
// tables match just the start, such as "Hint.csv:保存済みデータ".
const std::string kSavedLine = "Item.csv:保存済みデータ(Dataにあるやつ変えても変わんないよ!!)";
const std::string kDefaultLine = "Item.csv:デフォルトデータ";

// The shipped item table with some progress in it.
std::string itemsWithProgress() {
    // Each row brings its own leading line feed, so the text ends without one, as a saved table
    // does. 1001 and 1002 get ",1,1", 1003 to 1005 get ",1,0" and the rest ",0,0".
    std::string text = "id,isGet,isUse";
    for (int id = 1001; id <= 1020; ++id) {
        text += "\n" + std::to_string(id) + (id <= 1005 ? ",1" : ",0") + (id <= 1002 ? ",1" : ",0");
    }
    return text;
}

TEST_F(DataTest, SavedCopyWinsOverANewerPackage) {
    writeSaved("Item.csv", itemsWithProgress());
    // An empty list still copies the three shipped tables into the test's own folder, so the file
    // time below can be changed without touching the real package.
    usePackage({});
    // The package copy is the newer file; the saved copy must still win.
    const auto packaged = root / "package/res/CsvData/Item.csv";
    // The time is set relative to the saved file, because two files written moments apart could
    // carry the same time stamp.
    std::filesystem::last_write_time(packaged,
                                     std::filesystem::last_write_time(savedPath("Item.csv")) + std::chrono::hours(1));

    // 1005 is the last row with isGet set and 1006 the first without it. The shipped table has 0
    // for 1005, so a true here can only come from the saved copy.
    EXPECT_TRUE(Item::createWithId("1005")->isGet());
    EXPECT_FALSE(Item::createWithId("1006")->isGet());
    EXPECT_TRUE(logged(kSavedLine));
    EXPECT_FALSE(logged(kDefaultLine));
    EXPECT_EQ(table("Item.csv")->toText(), itemsWithProgress());
}

TEST_F(DataTest, WithoutSavedCopyThePackageLoads) {
    // Reading the flag is also what loads the table, so the log check has to come after it.
    EXPECT_FALSE(Item::createWithId("1005")->isGet());
    EXPECT_TRUE(logged(kDefaultLine));
    EXPECT_EQ(table("Item.csv")->getCount(), 20);
    EXPECT_EQ(table("Item.csv")->toText(), datatest::shippedTable("Item.csv"));
}

TEST_F(DataTest, SaveWritesNoTrailingLineFeedAndACellLineFeedRoundTrips) {
    auto* hints = table("Hint.csv");
    const int rows = hints->getCount();
    // A real line feed goes into the cell. Written out raw it would split the row in two, which
    // the row count after the restart would show.
    hints->setValue("3000", "text", "first\nsecond");
    hints->save();

    const std::string text = savedText("Hint.csv");
    // In the file the line feed stands as two characters, a backslash and an n. The commas around
    // the text show that the cell is still one cell.
    EXPECT_NE(text.find(",first\\nsecond,"), std::string::npos);
    EXPECT_NE(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);

    // The restart drops the table in memory, so the checks below read the saved file and not the
    // values just set.
    restart();
    EXPECT_EQ(table("Hint.csv")->getCount(), rows);
    EXPECT_EQ(table("Hint.csv")->getByID("3000")["text"], "first\nsecond");
    EXPECT_TRUE(logged("Hint.csv:保存済みデータ"));
}

TEST_F(DataTest, CarriageReturnsDisappearOnRead) {
    // One carriage return sits inside a row, after the cell "1", and not at a line end. Trimming
    // just the line ends would leave it in the isGet value.
    usePackage({{"Item.csv", "id,isGet,isUse\r\n1001,1\r,0\r\n1002,0,0"}});
    auto* items = table("Item.csv");
    EXPECT_EQ(items->getCount(), 2);
    EXPECT_EQ(items->getKeys(), (std::vector<std::string>{"id", "isGet", "isUse"}));
    EXPECT_EQ(items->getByID("1001"),
              (std::map<std::string, std::string>{{"id", "1001"}, {"isGet", "1"}, {"isUse", "0"}}));
    EXPECT_EQ(items->toText().find('\r'), std::string::npos);
}

TEST_F(DataTest, TrailingLineFeedGivesARowWithAnEmptyId) {
    usePackage({{"Item.csv", "id,isGet,isUse\n1001,1,0\n"}});
    auto* items = table("Item.csv");
    // Splitting "...\n1001,1,0\n" leaves an empty last piece, which becomes a second row holding
    // one empty cell. The header is not counted.
    EXPECT_EQ(items->getCount(), 2);
    EXPECT_EQ(items->getValues("id"), (std::vector<std::string>{"1001", ""}));
    // Row indexes start at 0 below the header, so the empty id is found at 1, after "1001".
    EXPECT_EQ(items->getIndexByID(""), 1);
}

TEST_F(DataTest, GetByIdMapsEveryColumnOfTheRow) {
    usePackage({{"Item.csv", "id,isGet,isUse\n1001,1,0\n1002,0,1"}});
    EXPECT_EQ(table("Item.csv")->getByID("1001"),
              (std::map<std::string, std::string>{{"id", "1001"}, {"isGet", "1"}, {"isUse", "0"}}));
    // Values come in row order. The two rows hold opposite flags, so reading the wrong column
    // would give 1,0.
    EXPECT_EQ(table("Item.csv")->getValues("isUse"), (std::vector<std::string>{"0", "1"}));
}

TEST_F(DataTest, DuplicateHeaderKeepsTheFirstColumnsCell) {
    usePackage({{"Item.csv", "id,isGet,isGet\n1001,first,second"}});
    // The map has room for one isGet entry. Letting the later column overwrite the earlier one
    // would give "second".
    EXPECT_EQ(table("Item.csv")->getByID("1001")["isGet"], "first");
}

TEST_F(DataTest, MissingRowReadsAsSetAndLogsEveryAccess) {
    auto* item = Item::createWithId("999");
    // Cleared after the record is created, so the count below covers just the two flag reads.
    stage::LogCapture::get().clear();
    EXPECT_TRUE(item->isGet());
    EXPECT_TRUE(item->isUse());
    // The message has a line feed inside it but is captured as one entry, so each read counts
    // once: two reads, two entries.
    EXPECT_EQ(logCount("該当のIDが存在しません\ngetByID:999file :Item.csv"), 2);

    const std::string before = table("Item.csv")->toText();
    // Unlike the flag reads, a write to a missing row reports a failed assert. It adds no row 999
    // and the test runs on, so the assert logs without stopping the process.
    item->obtainItem();
    EXPECT_TRUE(logged("Assert failed: not found ID =999"));
    EXPECT_EQ(table("Item.csv")->toText(), before);
}

TEST_F(DataTest, UnknownColumnIsReportedAndChangesNothing) {
    auto* items = table("Item.csv");
    const std::string before = items->toText();
    // The result -1 means "no such column". Callers must check it before using it as an index.
    EXPECT_EQ(items->checkColumnNumber("isSold"), -1);
    EXPECT_TRUE(logged("Assert failed: key is not found"));
    EXPECT_TRUE(items->getValues("isSold").empty());
    // The row exists but the column does not, so the write is dropped and no new column appears.
    items->setValue("1001", "isSold", "1");
    EXPECT_EQ(items->toText(), before);
}

TEST_F(DataTest, MissingTableLoadsEmptyAndEveryFlagReadsSet) {
    auto* missing = table("Nothing.csv");
    ASSERT_NE(missing, nullptr);
    // Empty text still splits into one empty piece, so the header is a single empty name and there
    // are no rows.
    EXPECT_EQ(missing->getKeys(), (std::vector<std::string>{""}));
    EXPECT_EQ(missing->getCount(), 0);
    EXPECT_TRUE(logged("Nothing.csv:デフォルトデータ"));

    // An empty Condition.csv stands in for a missing one here. Without a row for 2003 the flag
    // reads as set, and completing it is reported and stores nothing.
    usePackage({{"Condition.csv", ""}});
    restart();
    auto* condition = Condition::createWithId("2003");
    EXPECT_TRUE(condition->isComplate());
    condition->complate();
    EXPECT_TRUE(logged("not found ID =2003"));
}

TEST_F(DataTest, ShortRowLacksItsMissingColumnsAndTakesWrites) {
    // The row has cells for id and isGet but none for isUse. isGet reads its 0, while the absent
    // isUse reads as set.
    usePackage({{"Item.csv", "id,isGet,isUse\n1001,0"}});
    auto* item = Item::createWithId("1001");
    EXPECT_FALSE(item->isGet());
    EXPECT_TRUE(item->isUse());
    item->use();
    // isUse() was already true before the write, so the cell itself is checked to show that use()
    // stored a "1".
    EXPECT_EQ(table("Item.csv")->getByID("1001")["isUse"], "1");
}

TEST_F(DataTest, ChangesStayInMemoryUntilSaveAll) {
    auto* bottle = Item::createWithId("1005");
    EXPECT_FALSE(bottle->isGet());
    EXPECT_FALSE(bottle->isUse());
    bottle->obtainItem();
    // A second record for the same id sees the change, because the flags live in the shared table
    // and not in the record.
    EXPECT_TRUE(Item::createWithId("1005")->isGet());

    Condition::createWithId("2003")->complate();
    restart();  // killed before any save
    // Records and tables fetched before a restart are gone after it, so each is asked for again.
    EXPECT_FALSE(Condition::createWithId("2003")->isComplate());
    EXPECT_FALSE(Item::createWithId("1005")->isGet());

    Condition::createWithId("2003")->complate();
    // The same change as above, this time followed by a save, which is the one step that lets it
    // outlast the restart.
    CsvManager::getInstance()->saveAll();
    restart();
    EXPECT_TRUE(Condition::createWithId("2003")->isComplate());
    EXPECT_TRUE(logged("Condition.csv:保存済みデータ"));
}

TEST_F(DataTest, SaveAllWritesOnlyTablesThatWereAskedFor) {
    CsvManager::getInstance()->saveAll();
    EXPECT_TRUE(savedFiles().empty());

    // Asking for a table loads it, and that is enough for saveAll to write it, even with nothing
    // changed.
    table("Condition.csv");
    CsvManager::getInstance()->saveAll();
    EXPECT_EQ(savedFiles(), std::vector<std::string>{"Condition.csv"});
    // Loading and saving an untouched table gives back the shipped file byte for byte.
    EXPECT_EQ(savedText("Condition.csv"), datatest::shippedTable("Condition.csv"));
}

// One broken saved copy, with the name shown in the trace when its case fails.
struct DamageCase {
    const char* name;
    std::string saved;
};

std::vector<DamageCase> damagedItemTables() {
    const std::string good = itemsWithProgress();
    const std::string header = "id,isGet,isUse";
    // Each text breaks one thing. Without its header the file starts at "1001,1,1", which then
    // stands where the header should. The extra ",1" makes the last row "1020,0,0,1", and dropping
    // the last character leaves "1020,0,". A single line feed at the end is accepted, as
    // EditorLineEndsKeepTheProgressThroughASave shows, but two are damage.
    return {
        {"empty file", ""},
        {"no header", good.substr(header.size() + 1)},
        {"other header", "id,isGot,isUse" + good.substr(header.size())},
        {"a row with too few cells",
         good.substr(0, good.find("\n1004")) + "\n1004,1" + good.substr(good.find("\n1005"))},
        {"a row with too many cells", good + ",1"},
        {"a flag cut off", good.substr(0, good.size() - 1)},
        {"an empty flag inside", good.substr(0, good.find("\n1003")) + "\n1003,,0" + good.substr(good.find("\n1004"))},
        {"two line feeds at the end", good + "\n\n"},
    };
}

TEST_F(DataTest, DamagedSavedCopyIsLoggedAndThePackageLoads) {
    for (const auto& c : damagedItemTables()) {
        SCOPED_TRACE(c.name);
        writeSaved("Item.csv", c.saved);
        // The restart makes the loader read the file just written, and clears the log so that a
        // line from the previous case cannot satisfy the checks.
        restart();
        // One bad row rejects the whole saved copy: the sound rows around it are not kept, and the
        // result is the package table.
        EXPECT_EQ(table("Item.csv")->toText(), datatest::shippedTable("Item.csv"));
        EXPECT_TRUE(logged("Item.csv: " + kDamaged));
        EXPECT_TRUE(logged(kDefaultLine));
        EXPECT_FALSE(logged(kSavedLine));
    }
}

TEST_F(DataTest, SoundSavedCopiesAreNotMistakenForDamage) {
    const std::string good = itemsWithProgress();
    const std::string firstRow = "\n1001,1,1";
    std::string reordered = good;
    // The row is cut out with its leading line feed, so appending the same string puts it at the
    // end and leaves no blank line behind.
    reordered.erase(reordered.find(firstRow), firstRow.size());
    // Neither row order nor an id the package lacks, such as 1021, counts as damage.
    const std::pair<const char*, std::string> cases[] = {
        {"as written", good},
        {"carriage-return line ends", Kest::Common::replaceString(good, "\n", "\r\n")},
        {"an extra row", good + "\n1021,1,0"},
        {"rows in another order", reordered + firstRow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        writeSaved("Item.csv", c.second);
        restart();
        // The package has 0 here, so this shows that the saved rows were used and not just
        // accepted.
        EXPECT_TRUE(Item::createWithId("1001")->isUse());
        EXPECT_TRUE(logged(kSavedLine));
        EXPECT_FALSE(logged(kDamaged));
    }
}

// Saves are atomic, so a saved copy that lacks rows of the package is one
// from before an update that added them: its own rows keep their progress,
// the rows it lacks read with the package's values, each in its package
// place, and the next save writes them all.
TEST_F(DataTest, ASavedCopyLackingPackageRowsKeepsItsOwnAndTakesThePackagesForTheRest) {
    const std::string good = itemsWithProgress();
    // Cuts the rows from first to last. The search includes the line feed, so an id matches only
    // at the start of a row. After 1020 there is no next row to find, hence the special case.
    auto without = [&good](int first, int last) {
        return good.substr(0, good.find("\n" + std::to_string(first))) +
               (last == 1020 ? "" : good.substr(good.find("\n" + std::to_string(last + 1))));
    };
    std::string reordered = without(1001, 1001) + "\n1001,1,1";
    // Takes 1007 out of the reordered copy as well, leaving 1002 to 1006, 1008 to 1020 and then
    // 1001.
    reordered = reordered.substr(0, reordered.find("\n1007")) + reordered.substr(reordered.find("\n1008"));
    // The shipped item table with progress 1,1 / 1,0 on the rows kept.
    auto expected = [](const std::vector<int>& order, const std::vector<int>& fresh) {
        std::string text = "id,isGet,isUse";
        for (int id : order) {
            // A fresh row carries the package's ",0,0" whatever progress it had before: 1001 is
            // ",1,1" when kept and ",0,0" when it was missing.
            const bool isFresh = std::find(fresh.begin(), fresh.end(), id) != fresh.end();
            text += "\n" + std::to_string(id) +
                    (isFresh ? ",0,0" : std::string(id <= 1005 ? ",1" : ",0") + (id <= 1002 ? ",1" : ",0"));
        }
        return text;
    };
    std::vector<int> inOrder;
    for (int id = 1001; id <= 1020; ++id) inOrder.push_back(id);
    // 1001 moved to the end; 1007 comes back after 1006, where the package has it.
    std::vector<int> firstLast(inOrder.begin() + 1, inOrder.end());
    firstLast.push_back(1001);
    // fresh holds the ids taken from the package, in the order the log names them. order is the
    // row order expected after loading.
    struct Case {
        const char* what;
        std::string saved;
        std::vector<int> fresh;
        std::vector<int> order;
        bool trailingLineFeed = false;
    };
    // With a trailing line feed the missing rows go before the empty last row, so 1019 and 1020
    // follow 1018 and the empty row stays last. A file with just the header is a sound copy
    // lacking all 20 rows, whereas an empty file is damage.
    const Case cases[] = {
        {"a row missing in the middle", without(1007, 1007), {1007}, inOrder},
        {"rows missing at the end", without(1010, 1020),
         {1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020}, inOrder},
        {"the first row missing", without(1001, 1001), {1001}, inOrder},
        {"rows missing before a trailing line feed", without(1019, 1020) + "\n", {1019, 1020}, inOrder, true},
        {"a missing row in a reordered copy", reordered, {1007}, firstLast},
        {"the header only", "id,isGet,isUse", inOrder, inOrder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeSaved("Item.csv", c.saved);
        restart();
        const std::string loaded = expected(c.order, c.fresh) + (c.trailingLineFeed ? "\n" : "");
        EXPECT_EQ(table("Item.csv")->toText(), loaded);
        EXPECT_TRUE(logged(kSavedLine));
        EXPECT_FALSE(logged(kDamaged));
        EXPECT_FALSE(logged(kDefaultLine));
        std::string ids;
        // Builds the list as the log writes it, for example "1019,1020".
        for (int id : c.fresh) ids += (ids.empty() ? "" : ",") + std::to_string(id);
        EXPECT_TRUE(logged("Item.csv: rows not in the saved copy start from the package: " + ids));
        // A row that was still missing would read as set, so a false flag proves that the package
        // row was really added.
        for (int id : c.fresh) EXPECT_FALSE(Item::createWithId(std::to_string(id))->isGet()) << id;

        // The save writes the filled-up table, so the next load finds nothing missing and the
        // message about added rows must not return.
        CsvManager::getInstance()->saveAll();
        EXPECT_EQ(savedText("Item.csv"), loaded);
        restart();
        EXPECT_EQ(table("Item.csv")->toText(), loaded);
        EXPECT_FALSE(logged("rows not in the saved copy"));
    }
}

// An update that adds a row to each table: the progress stays, and the new
// rows are there with the package's values, a new hint in its place.
TEST_F(DataTest, AnUpdateAddingARowToEachTableKeepsTheProgress) {
    auto* progress = ProgressManager::getInstance();
    progress->complateCondition(ProgressManager::FALLING_GAME);
    Item::createWithId("1005")->obtainItem();
    progress->provideIncentive();  // opens hint 3000
    // The progress has to be saved while the shipped package is still in use. The larger package
    // is put in place afterwards, so the saved copies lack its new rows.
    CsvManager::getInstance()->saveAll();

    std::string hints = datatest::shippedTable("Hint.csv");
    const std::string newHint = "\n3100,a new hint,2019,isComplate,0";
    // Inserted before the line feed of row 3011, which puts the new row between 3010 and 3011 and
    // not at the end.
    hints.insert(hints.find("\n3011"), newHint);
    usePackage({{"Item.csv", datatest::shippedTable("Item.csv") + "\n1021,0,0"},
                {"Condition.csv", datatest::shippedTable("Condition.csv") + "\n2020,0"},
                {"Hint.csv", hints}});
    // The first pass loads the old saved copies against the new package. The second loads what the
    // first pass saved.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass ? "saved back" : "after the update");
        restart();
        EXPECT_TRUE(ProgressManager::getInstance()->getCondition(ProgressManager::FALLING_GAME)->isComplate());
        EXPECT_TRUE(Item::createWithId("1005")->isGet());
        EXPECT_TRUE(Hint::createWithId("3000")->isOpen());
        EXPECT_FALSE(Item::createWithId("1021")->isGet());
        EXPECT_FALSE(Item::createWithId("1021")->isUse());
        EXPECT_FALSE(Condition::createWithId("2020")->isComplate());
        EXPECT_FALSE(Hint::createWithId("3100")->isOpen());
        EXPECT_EQ(Hint::createWithId("3100")->getHintText(), "a new hint");
        const auto order = table("Hint.csv")->getValues("id");
        const auto at = std::find(order.begin(), order.end(), "3100");
        // The neighbours are read through this iterator, so a missing row has to end the test
        // here.
        ASSERT_NE(at, order.end());
        EXPECT_EQ(*(at - 1), "3010");
        EXPECT_EQ(*(at + 1), "3011");
        EXPECT_EQ(table("Item.csv")->getCount(), 21);
        EXPECT_EQ(table("Condition.csv")->getCount(), 20);
        for (const char* name : {"Item.csv", "Condition.csv", "Hint.csv"}) {
            EXPECT_TRUE(logged(std::string(name) + ":保存済みデータ")) << name;
            EXPECT_FALSE(logged(std::string(name) + ": " + kDamaged)) << name;
        }
        // One message per table on the first pass. On the second the saved copies already hold the
        // new rows, so there is none.
        EXPECT_EQ(logCount("rows not in the saved copy start from the package"), pass ? 0 : 3);
        CsvManager::getInstance()->saveAll();
    }
    EXPECT_NE(savedText("Hint.csv").find(newHint + "\n3011,"), std::string::npos);
    EXPECT_NE(savedText("Item.csv").find("\n1021,0,0"), std::string::npos);
    EXPECT_NE(savedText("Condition.csv").find("\n2020,0"), std::string::npos);
}

// Some editors begin a file with a byte-order mark; it is no part of the
// table, saved copy or package copy, and is not written back.
TEST_F(DataTest, AByteOrderMarkIsDroppedFromAnyTable) {
    // The three bytes of the UTF-8 byte-order mark. Left in place they would become part of the
    // first column name, and "id" would no longer match.
    const std::string mark = "\xef\xbb\xbf";
    for (const std::string name : {"Item.csv", "Condition.csv", "Hint.csv"}) {
        SCOPED_TRACE(name);
        restart();
        auto* data = table(name);
        // The last column is a flag in all three tables, so the same steps work for each.
        const std::string flag = data->getKeys().back();
        const std::string first = data->getValues("id").front();
        // Changed in memory only. The saved copy is written by hand below, because the table's own
        // save would leave out the mark.
        data->setValue(first, flag, "1");
        const std::string withProgress = data->toText();

        writeSaved(name, mark + withProgress);
        restart();
        EXPECT_EQ(table(name)->toText(), withProgress);
        EXPECT_EQ(table(name)->getKeys().front(), "id");
        EXPECT_EQ(table(name)->getByID(first)[flag], "1");
        EXPECT_TRUE(logged(name + ":保存済みデータ"));
        EXPECT_FALSE(logged(kDamaged));
        CsvManager::getInstance()->saveAll();
        EXPECT_EQ(savedText(name), withProgress);

        // The saved copy wins over the package, so it has to go before the marked package copy can
        // be read.
        std::filesystem::remove(savedPath(name));
        usePackage({{name, mark + datatest::shippedTable(name)}});
        restart();
        EXPECT_EQ(table(name)->toText(), datatest::shippedTable(name));
        EXPECT_EQ(table(name)->getKeys().front(), "id");
        // Back to the shipped package, or the next table would start from this hand-made one.
        stage::Files::get().setPackageRoot(PACKAGE_ROOT);
    }
    // Only a leading mark: one further in is part of its cell.
    writeSaved("Item.csv", itemsWithProgress() + "\n" + mark + "1021,1,1");
    restart();
    // Index 20 is the row after the 20 ids from 1001 to 1020. It is found under its id with the
    // mark still in front.
    EXPECT_EQ(table("Item.csv")->getIndexByID(mark + "1021"), 20);
}

// What any text editor may leave: a line end after the last row, carriage
// returns. The progress must load, and survive being saved back.
TEST_F(DataTest, EditorLineEndsKeepTheProgressThroughASave) {
    const std::string good = itemsWithProgress();
    const std::string crlf = Kest::Common::replaceString(good, "\n", "\r\n");
    // All three forms must load with the same progress and be saved as the same text: carriage
    // returns gone, the one trailing line feed kept.
    const std::pair<const char*, std::string> cases[] = {
        {"a trailing line feed", good + "\n"},
        {"carriage-return line ends and a trailing one", crlf + "\r\n"},
        {"a trailing carriage-return line feed only", good + "\r\n"},
    };
    auto expectProgress = [](const char* when) {
        SCOPED_TRACE(when);
        // Every row is checked against the rule in itemsWithProgress, so a shifted or dropped row
        // shows up under its id.
        for (int id = 1001; id <= 1020; ++id) {
            auto* item = Item::createWithId(std::to_string(id));
            EXPECT_EQ(item->isGet(), id <= 1005) << id;
            EXPECT_EQ(item->isUse(), id <= 1002) << id;
        }
        EXPECT_TRUE(logged(kSavedLine));
        EXPECT_FALSE(logged(kDamaged));
        // The line end reads as one more row with a single empty cell.
        EXPECT_EQ(table("Item.csv")->getCount(), 21);
        EXPECT_EQ(table("Item.csv")->getIndexByID(""), 20);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        writeSaved("Item.csv", c.second);
        restart();
        expectProgress("as found");

        CsvManager::getInstance()->saveAll();
        // The empty last row is written back as a line feed after 1020, so the saved file again
        // loads as 21 rows.
        EXPECT_EQ(savedText("Item.csv"), good + "\n");
        restart();
        expectProgress("saved back");
    }
}

// The hint texts are free text: an emptied one is an edit, not damage.
TEST_F(DataTest, AnEmptiedHintTextIsNoDamage) {
    auto* hints = table("Hint.csv");
    // An empty cell is accepted in the text column, while an empty flag, as in "1003,,0", makes a
    // saved copy damaged.
    hints->setValue("3000", "text", "");
    hints->setValue("3001", "isOpen", "1");
    hints->save();
    restart();
    EXPECT_FALSE(logged("Hint.csv: " + kDamaged));
    EXPECT_EQ(table("Hint.csv")->getByID("3000")["text"], "");
    EXPECT_EQ(table("Hint.csv")->getByID("3001")["isOpen"], "1");
}

TEST_F(DataTest, ASavedCopyOfAPackageWithATrailingLineFeedStaysSound) {
    // Here the package itself ends in a line feed, so both it and the saved copy have a row with
    // an empty id.
    usePackage({{"Item.csv", "id,isGet,isUse\n1001,0,0\n"}});
    Item::createWithId("1001")->obtainItem();
    CsvManager::getInstance()->saveAll();
    restart();
    EXPECT_TRUE(Item::createWithId("1001")->isGet());
    EXPECT_FALSE(logged(kDamaged));
}

// A save cut off at any byte (a kill, a full disk) must leave the old saved
// copy, or none, but never part of the new one.
TEST_F(DataTest, SaveFailingAtAnyByteKeepsThePreviousSavedCopy) {
    writeSaved("Item.csv", itemsWithProgress());
    auto* items = table("Item.csv");
    // Each change swaps a 0 for a 1, so the old and new texts are equally long. Only comparing the
    // contents can tell which one is on disk.
    for (int id = 1006; id <= 1020; ++id) items->setValue(std::to_string(id), "isGet", "1");
    const std::string newText = items->toText();

    // Covers every failure from before the first byte to just before the last. The failure applies
    // to the next write alone, so it is set again on each round.
    for (size_t offset = 0; offset < newText.size(); ++offset) {
        stage::Files::get().failNextWriteAfter(static_cast<long>(offset));
        EXPECT_FALSE(items->trySave()) << offset;
        ASSERT_EQ(savedText("Item.csv"), itemsWithProgress()) << offset;
        // Checks the folder as well as the content: a failed save must not leave a second,
        // half-written file beside the saved copy.
        ASSERT_EQ(savedFiles(), std::vector<std::string>{"Item.csv"}) << offset;
    }
    EXPECT_TRUE(logged("Item.csv: save failed, the previous saved copy is kept"));

    // After all the failed saves a new process must still load the old copy as a sound one.
    restart();
    EXPECT_EQ(table("Item.csv")->toText(), itemsWithProgress());
    EXPECT_TRUE(logged(kSavedLine));
}

TEST_F(DataTest, FirstSaveFailingAtAnyByteLeavesNoSavedCopy) {
    auto* conditions = table("Condition.csv");
    conditions->setValue("2003", "isComplate", "1");
    // The table does not change inside the loop, so its size can be taken once.
    const size_t size = conditions->toText().size();
    for (size_t offset = 0; offset < size; ++offset) {
        stage::Files::get().failNextWriteAfter(static_cast<long>(offset));
        conditions->save();
        // There is no earlier copy to keep here, so each failure must leave the folder empty.
        ASSERT_TRUE(savedFiles().empty()) << offset;
    }
    // With no saved copy the package loads, and the change that never reached the disk is lost.
    restart();
    EXPECT_FALSE(Condition::createWithId("2003")->isComplate());
    EXPECT_TRUE(logged("Condition.csv:デフォルトデータ"));
}

// What a plain, non-atomic writer would leave: the file cut at any byte.
// A cut inside a line falls back to the package, logged; a cut between
// lines keeps the whole rows before it and the package's rows after it.
TEST_F(DataTest, SavedCopyCutAtAnyByteLoadsOnlyWholeRows) {
    for (const std::string name : {"Item.csv", "Condition.csv", "Hint.csv"}) {
        SCOPED_TRACE(name);
        restart();
        auto* data = table(name);
        const auto ids = data->getValues("id");
        const std::string flag = data->getKeys().back();
        // Sets the flag in every second row, so that saved rows can be told from package rows in
        // the result.
        for (size_t i = 0; i < ids.size(); i += 2) data->setValue(ids[i], flag, "1");
        const std::string full = data->toText();
        const std::string package = datatest::shippedTable(name);
        const auto fullLines = Kest::Common::splitString(full, "\n");
        const auto packageLines = Kest::Common::splitString(package, "\n");
        const size_t headerEnd = full.find('\n');
        // The expected text is put together by line number, which works only if both texts have
        // the same lines in the same places.
        ASSERT_EQ(fullLines.size(), packageLines.size());

        // The last cut is the full length, so the undamaged file is tested too.
        for (size_t cut = 0; cut <= full.size(); ++cut) {
            writeSaved(name, full.substr(0, cut));
            restart();
            const std::string loaded = table(name)->toText();
            // True just before a line feed, just after one, and at the end of the file. In
            // Item.csv the header is 14 characters long: cuts at 14 and 15 are between lines,
            // while 13 falls inside the header and 16 inside the first row. The first test also
            // keeps cut - 1 from going below zero.
            const bool betweenLines =
                cut >= headerEnd && (cut == full.size() || full[cut] == '\n' || full[cut - 1] == '\n');
            if (!betweenLines) {
                ASSERT_EQ(loaded, package) << "cut at " << cut;
                ASSERT_TRUE(logged(name + ": " + kDamaged)) << "cut at " << cut;
                continue;
            }
            // Whole rows of the saved copy, then the package's from there.
            auto pieces = Kest::Common::splitString(full.substr(0, cut), "\n");
            // A cut just after a line feed leaves an empty last piece. It is set aside while the
            // package rows are added and then put back, since the loader keeps that empty row at
            // the end.
            const bool lineFeedLast = pieces.size() > 1 && pieces.back().empty();
            if (lineFeedLast) pieces.pop_back();
            std::vector<std::string> expected = pieces;
            // Piece 0 is the header in both lists, so continuing at pieces.size() picks the first
            // package row that the cut copy lacks.
            for (size_t i = pieces.size(); i < packageLines.size(); ++i) expected.push_back(packageLines[i]);
            if (lineFeedLast) expected.push_back("");
            ASSERT_EQ(loaded, Kest::Common::joinStrings(expected, "\n")) << "cut at " << cut;
            ASSERT_FALSE(logged(kDamaged)) << "cut at " << cut;
            ASSERT_TRUE(logged(name + ":保存済みデータ")) << "cut at " << cut;
        }
    }
}

}  // namespace
