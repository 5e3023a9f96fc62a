/*
 * Runs the shared Files object against real files in a fresh temporary folder. The lookup tests
 * build a package with the same names in several folders, then check which copy wins and when a
 * remembered answer is dropped. The write tests check that a save either replaces the whole file
 * or leaves the old one, with no temporary file behind, and others cover the choice of writable
 * folder and the clearing of what killed saves left. The fixture puts back the package root and
 * search paths; the writable folder, environment and current folder are left to the tests that
 * change them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include "stage/Files.h"
#include "stage/Log.h"

namespace fs = std::filesystem;
using stage::Files;

namespace {

// mkdtemp writes the real name over the six X characters in place, so the pattern has to be a
// modifiable string and holds the created path afterwards. EXPECT is used because ASSERT cannot
// return from a function that yields a value.
fs::path makeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "stage-files-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    return pattern;
}

// Creates missing parent folders and cuts an existing file to the new data. The stream closes on
// return, so the bytes can be read back at once. Files is not told of the change, so answers it
// remembers are not dropped by this.
void writeFile(const fs::path& path, const std::string& data) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << data;
}

// Reads the disk without going through Files, so a save is checked independently of its own
// reader. A missing file also gives "", so a test that must tell missing from empty has to check
// existence as well.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Names that begin with a dot are included, so a temporary file left behind shows up in the
// comparison.
std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = makeTempDir();
        _savedRoot = Files::get().getPackageRoot();
        _savedPaths = Files::get().getSearchPaths();
        // Messages of earlier tests would otherwise satisfy a contains() check.
        stage::LogCapture::get().clear();
    }
    void TearDown() override {
        Files::get().setPackageRoot(_savedRoot);
        Files::get().setSearchPaths(_savedPaths);
        // Disarms a write failure that was set but not used up, for example when a test ended
        // early; it would otherwise hit the next test's first save.
        Files::get().failNextWriteAfter(-1);
        // The overload with an error code does not throw on a file system error, so cleaning up
        // cannot hide the test's own result.
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }
    fs::path _dir;
    std::string _savedRoot;
    std::vector<std::string> _savedPaths;
};

// A package with the same names in several folders, so the order shows.
class FilesLookupTest : public FilesTest {
protected:
    // The base goes first, since root and ext are built from the folder it creates.
    void SetUp() override {
        FilesTest::SetUp();
        root = _dir / "pkg";
        ext = _dir / "ext";
        makePackage();
    }
    // Besides the setup, the test of remembered answers calls this to rebuild the package after
    // wiping it. Setting the root belongs here for that reason: one of its cases moves the root
    // elsewhere.
    void makePackage() {
        // The content of a file is its own relative path, so reading it tells which copy was
        // found.
        for (const char* name : {"a/both.txt", "b/both.txt", "both.txt", "b/inB.txt", "inB.txt", "rootOnly.txt",
                                 "a/sub/deep.txt", "b/clash", "sub/deep.txt"})
            writeFile(root / name, name);
        fs::create_directories(root / "a" / "clash");  // a folder never counts as the file
        writeFile(ext / "outside.txt", "outside");
        Files::get().setPackageRoot(root.string());
    }
    fs::path root, ext;
};

TEST_F(FilesLookupTest, FirstFolderInSearchOrderWinsAndRootComesLast) {
    struct Case {
        std::vector<std::string> paths;
        std::string name;
        std::string expected;  // relative to the package root, "" for none
    };
    // For inB.txt with paths a and b, a has no such file, so b/inB.txt wins before the copy at the
    // root is reached. For clash, the entry in a is a folder and is passed over in favour of the
    // file in b. The empty name finds nothing, although joined to the root it would name an
    // existing folder.
    const std::vector<Case> cases = {
        {{"a", "b"}, "both.txt", "a/both.txt"},
        {{"b", "a"}, "both.txt", "b/both.txt"},
        {{"a", "b"}, "inB.txt", "b/inB.txt"},
        {{}, "inB.txt", "inB.txt"},
        {{"a", "b"}, "rootOnly.txt", "rootOnly.txt"},
        {{"a", "b"}, "clash", "b/clash"},
        {{"a", "b"}, "missing.txt", ""},
        {{"a", "b"}, "", ""},
        // A folder part is tried at the root first, then under each search path.
        {{"a", "b"}, "sub/deep.txt", "sub/deep.txt"},
        {{"a", "b"}, "b/inB.txt", "b/inB.txt"},
        {{"a", "b"}, "a/missing.txt", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Files::get().setSearchPaths(c.paths);
        // Joining the root with an empty path would give the root with a slash, not the "" that
        // stands for not found.
        const std::string expected = c.expected.empty() ? "" : (root / c.expected).string();
        EXPECT_EQ(Files::get().fullPathForFilename(c.name), expected);
        EXPECT_EQ(Files::get().isFileExist(c.name), !c.expected.empty());
    }
}

TEST_F(FilesLookupTest, FolderPartFallsBackToSearchPathsWhenNotAtRoot) {
    // This removal goes round Files, so it has to come before the first lookup of the name; a
    // remembered answer would not notice it.
    fs::remove(root / "sub" / "deep.txt");
    Files::get().setSearchPaths({"a", "b"});
    EXPECT_EQ(Files::get().fullPathForFilename("sub/deep.txt"), (root / "a/sub/deep.txt").string());
}

TEST_F(FilesLookupTest, AbsoluteSearchPathsAndAbsoluteNames) {
    Files::get().setSearchPaths({"a"});
    Files::get().addSearchPath(ext.string());  // appended after "a"
    // An absolute search path is used as it stands, not joined to the package root.
    EXPECT_EQ(Files::get().fullPathForFilename("outside.txt"), (ext / "outside.txt").string());

    // An absolute name is returned unchanged when the file exists, whatever the search paths are.
    // It still has to exist: the next check gets "" for one that does not.
    const std::string absolute = (root / "b" / "inB.txt").string();
    EXPECT_EQ(Files::get().fullPathForFilename(absolute), absolute);
    EXPECT_EQ(Files::get().fullPathForFilename((root / "nothere.txt").string()), "");
}

TEST_F(FilesLookupTest, ReadsThroughTheSearchAndMissingReadsEmpty) {
    // With b in front, the text read must be that of b/both.txt, which shows that reading uses the
    // same order as the lookup.
    Files::get().setSearchPaths({"b", "a"});
    EXPECT_EQ(Files::get().getStringFromFile("both.txt"), "b/both.txt");
    EXPECT_EQ(Files::get().getStringFromFile("missing.txt"), "");
}

// Answers are remembered, found or not; every change that could alter one
// drops it. Each case asks, changes, and asks again.
TEST_F(FilesLookupTest, RememberedAnswersFollowEveryChangeThatMatters) {
    const fs::path save = _dir / "save";
    const std::string writableBefore = Files::get().getWritablePath();
    struct Case {
        const char* what;
        std::string name;
        std::function<void()> change;
        std::string before, after;  // full paths, "" for none
    };
    // In the second case inB.txt is first found in the package's b folder, since the save folder
    // is still empty. Writing it there puts a copy in the first search path, and the next lookup
    // must return that one. The changes are lambdas that run later, inside the loop.
    const std::vector<Case> cases = {
        {"a file written where a name was missing", "fresh.txt",
         [&] { Files::get().writeStringToFileAtomic("x", (save / "fresh.txt").string()); }, "",
         (save / "fresh.txt").string()},
        {"a saved copy written ahead of the package's", "inB.txt",
         [&] { Files::get().writeStringToFileAtomic("x", (save / "inB.txt").string()); },
         (root / "b/inB.txt").string(), (save / "inB.txt").string()},
        {"a name with a folder part", "sub/deep.txt",
         [&] { Files::get().removeFile((root / "sub/deep.txt").string()); }, (root / "sub/deep.txt").string(),
         (root / "a/sub/deep.txt").string()},
        {"a file removed", "inB.txt", [&] { Files::get().removeFile((root / "b/inB.txt").string()); },
         (root / "b/inB.txt").string(), (root / "inB.txt").string()},
        {"the search paths", "both.txt", [&] { Files::get().setSearchPaths({"b", "a"}); },
         (root / "a/both.txt").string(), (root / "b/both.txt").string()},
        {"a search path added", "outside.txt", [&] { Files::get().addSearchPath(ext.string()); }, "",
         (ext / "outside.txt").string()},
        {"the package root", "rootOnly.txt", [&] { Files::get().setPackageRoot(ext.string()); },
         (root / "rootOnly.txt").string(), ""},
        {"the writable folder", "both.txt", [&] {
             // This write alone would go unnoticed, as it does not pass through Files. Setting the
             // writable folder drops the old answer, and the next search meets c before a.
             writeFile(root / "c/both.txt", "c");
             Files::get().setWritablePath((_dir / "save2").string());
         },
         (root / "a/both.txt").string(), (root / "c/both.txt").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Wipes what earlier cases wrote or removed, so the before path holds whatever the order
        // of the cases.
        for (const auto& folder : {root, ext, save, _dir / "save2"}) fs::remove_all(folder);
        makePackage();
        fs::create_directories(save);
        // The writable folder searched first, as saved copies are.
        Files::get().setSearchPaths({save.string(), "c", "a", "b"});
        Files::get().setWritablePath(save.string());
        EXPECT_EQ(Files::get().fullPathForFilename(c.name), c.before);
        c.change();
        EXPECT_EQ(Files::get().fullPathForFilename(c.name), c.after);
        // The check above may be answered from memory. Forgetting forces a search on disk, and
        // both have to agree.
        Files::get().forgetLookups();
        EXPECT_EQ(Files::get().fullPathForFilename(c.name), c.after) << "the remembered answer is not the disk's";
    }
    // The fixture does not save the writable folder, and the current one is about to be deleted.
    Files::get().setWritablePath(writableBefore);
}

TEST_F(FilesLookupTest, ANameIsLookedForOnDiskOnceUntilSomethingChanges) {
    Files::get().setSearchPaths({"a", "b"});
    // The counter belongs to the shared object and has counted earlier tests, so only the
    // difference means anything.
    const unsigned long start = Files::get().diskLookups();
    // The first round looks for missing.png in a, in b and at the root, which is 3 lookups, and
    // for inB.txt in a and b, which is 2. Nothing after that may touch the disk, neither for the
    // name that was found nor for the one that was not.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Files::get().fullPathForFilename("missing.png"), "");
        EXPECT_EQ(Files::get().fullPathForFilename("inB.txt"), (root / "b/inB.txt").string());
        EXPECT_TRUE(Files::get().isFileExist("inB.txt"));
        EXPECT_EQ(Files::get().getStringFromFile("inB.txt"), "b/inB.txt");
    }
    // The first answers took every folder and the root; the rest none.
    EXPECT_EQ(Files::get().diskLookups() - start, 3u + 2u);
    // Writing an unrelated file keeps the answers.
    Files::get().writeStringToFileAtomic("x", (_dir / "other.txt").string());
    Files::get().fullPathForFilename("missing.png");
    // The write concerned other.txt, so the remembered miss for missing.png still stands and the
    // count stays at 5.
    EXPECT_EQ(Files::get().diskLookups() - start, 5u);
}

TEST_F(FilesTest, WritablePathAlwaysEndsWithSlashAndIsCreated) {
    // Covers a path without a slash, one that already has it, and one whose parent folders do not
    // exist yet. The slash matters because callers append a file name directly to the returned
    // path.
    for (const std::string& given : {(_dir / "w1").string(), (_dir / "w2").string() + "/",
                                     (_dir / "deep" / "er" / "w3").string()}) {
        SCOPED_TRACE(given);
        Files::get().setWritablePath(given);
        const std::string path = Files::get().getWritablePath();
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.back(), '/');
        // Path comparison treats a trailing slash as an extra empty element, so the expected path
        // needs the slash too.
        EXPECT_EQ(fs::path(path), fs::path(given.back() == '/' ? given : given + "/"));
        EXPECT_TRUE(fs::is_directory(path));
    }
}

TEST_F(FilesTest, DefaultWritablePathFollowsXdgThenHome) {
    // Copies the value, because a later setenv may invalidate the pointer from getenv. An unset
    // variable is kept apart from one set to an empty string.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    const auto xdg = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");

    setenv("XDG_DATA_HOME", (_dir / "xdg").c_str(), 1);
    // An empty path selects the default folder, taken from the environment, so the variable has to
    // be set before this call.
    Files::get().setWritablePath("");
    const std::string fromXdg = Files::get().getWritablePath();

    // HOME is used just when XDG_DATA_HOME gives nothing, so the latter has to be gone for the
    // second half.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", (_dir / "home").c_str(), 1);
    Files::get().setWritablePath("");
    const std::string fromHome = Files::get().getWritablePath();

    // Both results are already copied, so the environment goes back before the checks, which may
    // fail or throw.
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
    // Moves the shared object off the default folder chosen under the changed HOME.
    Files::get().setWritablePath((_dir / "after").string());

    EXPECT_EQ(fromXdg, (_dir / "xdg" / "vanterhall-escape").string() + "/");
    EXPECT_EQ(fromHome, (_dir / "home" / ".local/share/vanterhall-escape").string() + "/");
    EXPECT_TRUE(fs::is_directory(fromXdg));
    EXPECT_TRUE(fs::is_directory(fromHome));
}

TEST_F(FilesTest, AtomicWriteReplacesTheWholeFileAndReadsBackBinarySafe) {
    const fs::path target = _dir / "Item.csv";
    writeFile(target, std::string(100000, 'A'));  // longer than the new data: no tail may survive

    // The explicit length is needed because the text contains a zero byte, where the plain
    // constructor would stop. The literal has 13 characters, and 14 takes in its terminating zero
    // as well.
    std::string data("id,isGet\n\0\xff\r\n", 14);
    // The factor 37 is odd, so the low byte runs through all 256 values before it repeats, and a
    // byte that is altered in writing or reading shows up.
    for (int i = 0; i < 5000; ++i) data += static_cast<char>(i * 37);  // past any read buffer
    ASSERT_TRUE(Files::get().writeStringToFileAtomic(data, target.string()));

    EXPECT_EQ(readFile(target), data);
    EXPECT_EQ(Files::get().getStringFromFile(target.string()), data);
    // The target is the sole entry, so the temporary file used for the save is gone.
    EXPECT_EQ(namesIn(_dir), std::set<std::string>{"Item.csv"});

    // Saving no data is a valid save that leaves a file of length zero. The existence check is
    // needed because readFile also gives "" for a missing file.
    ASSERT_TRUE(Files::get().writeStringToFileAtomic("", target.string()));
    EXPECT_EQ(readFile(target), "");
    EXPECT_TRUE(fs::exists(target));
}

TEST_F(FilesTest, FailedWriteAtAnyOffsetLeavesTheOldFileWhole) {
    const fs::path target = _dir / "Condition.csv";
    const std::string old = "id,isComplate\n2001,1\n2002,0";
    const std::string fresh = "id,isComplate\n2001,1\n2002,1\n2003,1";
    // The new text has 34 bytes, so the loop fails the write after 0, 1, 17, 33 and 34 bytes.
    const long size = static_cast<long>(fresh.size());
    // Nothing written, the first byte, half, all but the last, all (fails at the sync).
    for (long offset : {0L, 1L, size / 2, size - 1, size}) {
        SCOPED_TRACE(offset);
        writeFile(target, old);
        stage::LogCapture::get().clear();
        // Arms one failure for the next save, so it is set again in each round, right before the
        // save it is meant for.
        Files::get().failNextWriteAfter(offset);
        EXPECT_FALSE(Files::get().writeStringToFileAtomic(fresh, target.string()));
        EXPECT_EQ(readFile(target), old);
        // A failed save has to remove its temporary file as well as spare the target.
        EXPECT_EQ(namesIn(_dir), std::set<std::string>{"Condition.csv"});
        EXPECT_TRUE(stage::LogCapture::get().contains("save failed: " + target.string()));
    }
    // The hook is spent: the next write goes through.
    EXPECT_TRUE(Files::get().writeStringToFileAtomic(fresh, target.string()));
    EXPECT_EQ(readFile(target), fresh);
}

TEST_F(FilesTest, FailedFirstWriteCreatesNothing) {
    const fs::path target = _dir / "Hint.csv";
    // Stops after 3 of the 7 bytes. With no old file to keep, the folder must end up empty: no
    // partial target and no temporary file.
    Files::get().failNextWriteAfter(3);
    EXPECT_FALSE(Files::get().writeStringToFileAtomic("id,text", target.string()));
    EXPECT_TRUE(fs::is_empty(_dir));
}

TEST_F(FilesTest, WritesThatCannotHappenFailCleanly) {
    fs::create_directories(_dir / "adir");
    writeFile(_dir / "adir" / "keep.txt", "keep");
    struct Case {
        std::string what;
        fs::path target;
    };
    // A save does not create the target's missing parent folder, does not replace a folder, and
    // needs a name after the last slash.
    const std::vector<Case> cases = {
        {"missing folder", _dir / "nowhere" / "Item.csv"},
        {"target is a folder", _dir / "adir"},
        {"no file name", _dir.string() + "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stage::LogCapture::get().clear();
        EXPECT_FALSE(Files::get().writeStringToFileAtomic("data", c.target.string()));
        EXPECT_TRUE(stage::LogCapture::get().contains("save failed"));
        // One check covers two rules: no temporary file stays behind, and the folder nowhere has
        // not been created.
        EXPECT_EQ(namesIn(_dir), std::set<std::string>{"adir"});
        EXPECT_EQ(readFile(_dir / "adir" / "keep.txt"), "keep");
    }
}

TEST_F(FilesTest, RemoveFileReportsWhetherSomethingWentAway) {
    const fs::path target = _dir / "gone.txt";
    writeFile(target, "x");
    EXPECT_TRUE(Files::get().removeFile(target.string()));
    EXPECT_FALSE(fs::exists(target));
    // The second call finds nothing to remove and reports false, so the result tells whether a
    // file was really removed.
    EXPECT_FALSE(Files::get().removeFile(target.string()));
}

// A relative folder is taken against the current folder when it is set:
// the saves and the reads then find the same files, also after the current
// folder changes.
TEST_F(FilesTest, RelativeWritableFolderIsMadeAbsoluteWhenSet) {
    // The current folder belongs to the whole process, so it is put back at the end.
    const fs::path before = fs::current_path();
    const std::string writableBefore = Files::get().getWritablePath();
    fs::create_directories(_dir / "elsewhere");
    struct Case {
        std::string given;
        fs::path expected;
    };
    // The paths are compared as strings: the current folder is put in front, the "./" is kept, and
    // "rel2/" still ends in a single slash.
    const std::vector<Case> cases = {
        {"rel", _dir / "rel"},
        {"rel2/", _dir / "rel2"},
        {"deep/er/rel3", _dir / "deep/er/rel3"},
        {"./dot", _dir / "./dot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        // Has to come before the folder is set, since that is when a relative path is resolved.
        // The previous round left the process in elsewhere.
        fs::current_path(_dir);
        Files::get().setWritablePath(c.given);
        const std::string path = Files::get().getWritablePath();
        EXPECT_EQ(path, c.expected.string() + "/");
        EXPECT_TRUE(fs::is_directory(c.expected));
        ASSERT_TRUE(Files::get().writeStringToFileAtomic("saved", path + "Item.csv"));

        // From here a path still kept as relative would point below elsewhere, where nothing was
        // saved.
        fs::current_path(_dir / "elsewhere");
        EXPECT_EQ(Files::get().getWritablePath(), path);
        EXPECT_TRUE(Files::get().isFileExist(Files::get().getWritablePath() + "Item.csv"));
        EXPECT_EQ(Files::get().getStringFromFile(Files::get().getWritablePath() + "Item.csv"), "saved");
        // Neither asking for the path nor reading through it may create the folder anew under the
        // current one.
        EXPECT_FALSE(fs::exists(_dir / "elsewhere" / c.given));
    }
    // The process has to leave the temporary folder before the teardown deletes it, or later calls
    // for the current folder would fail.
    fs::current_path(before);
    Files::get().setWritablePath(writableBefore);
}

// The id of a process that has ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    // _exit ends the child at once, without running the exit handlers or flushing the buffered
    // output it copied from the test program.
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child has been waited for by now. Until then an ended process still holds its id and can
    // look alive.
    return child;
}

// What a kill during a save of a file this program saves leaves
// (".<name>.tmp.<pid>.<n>") goes when the folder is set, if its process is
// gone or has this process's id; another program's file of the same
// pattern, every other name, and anything that is not a plain file, stays.
TEST_F(FilesTest, LeftoverTemporaryFilesGoWhenTheFolderIsSetAndNothingElse) {
    const std::string writableBefore = Files::get().getWritablePath();
    // Leftovers are removed just for claimed names. Folder and Link are claimed too, so their
    // entries can stay only because of what they are, not because of an unknown name.
    for (const char* saved : {"Condition.csv", "settings.json", "Item.csv", "Hint.csv", "Folder", "Link.csv"})
        Files::get().claimSavedFile(saved);
    const std::string dead = std::to_string(endedProcess());
    const std::string self = std::to_string(::getpid());
    // The parent stands for another running process: its id is in use and is not this one's.
    const std::string live = std::to_string(::getppid());
    const fs::path w = _dir / "w";
    const std::vector<std::string> leftovers = {
        ".Condition.csv.tmp." + dead + ".3",
        ".settings.json.tmp." + dead + ".1",
        ".Item.csv.tmp." + self + ".12",
    };
    // Apart from unclaimed names and a live writer, these are near misses of the pattern: an
    // empty, non-numeric or zero counter, a missing id, a sign, or an id too large for 64 bits. If
    // the ended process were 4711, an id written 04711 would still keep the file, though the
    // number is equal.
    const std::vector<std::string> kept = {
        "Condition.csv",
        "notes.txt",
        ".notes.txt.tmp." + dead + ".2",  // another program's, in a shared folder
        ".x.tmp." + dead + ".1",
        ".Hint.csv.tmp." + live + ".1",  // its writer may still rename it
        "Condition.csv.tmp." + dead + ".1",
        ".Condition.csv.tmp." + dead + ".1.bak",
        ".Condition.csv.tmp." + dead + ".",
        ".Condition.csv.tmp." + dead + ".x1",
        ".Condition.csv.tmp." + dead + ".0",
        ".Condition.csv.tmp.." + dead,
        ".Condition.csv.tmp.0" + dead + ".1",
        ".Condition.csv.tmp.-" + dead + ".1",
        ".Condition.csv.temp." + dead + ".1",
        ".Condition.csv.tmp.99999999999999999999.1",
        "..tmp." + dead + ".1",
        ".tmp." + dead + ".1",
    };
    for (const auto& name : leftovers) writeFile(w / name, "cut short");
    for (const auto& name : kept) writeFile(w / name, "keep");
    // A folder whose name fits in every part, with a file inside to show that nothing below it was
    // removed.
    const std::string folder = ".Folder.tmp." + dead + ".1";
    writeFile(w / folder / "inside.txt", "keep");
    writeFile(_dir / "outside.txt", "keep");
    const std::string link = ".Link.csv.tmp." + dead + ".1";
    // The link must stay and so must the file it points to; the two are checked separately below.
    fs::create_symlink(_dir / "outside.txt", w / link);

    // Setting the folder is what starts the clearing, so everything had to be in place before.
    Files::get().setWritablePath(w.string());
    std::set<std::string> expected(kept.begin(), kept.end());
    expected.insert({folder, link});
    EXPECT_EQ(namesIn(w), expected);
    for (const auto& name : kept) EXPECT_EQ(readFile(w / name), "keep") << name;
    EXPECT_EQ(readFile(w / folder / "inside.txt"), "keep");
    EXPECT_EQ(readFile(_dir / "outside.txt"), "keep");
    for (const auto& name : leftovers)
        EXPECT_TRUE(stage::LogCapture::get().contains("removed a leftover temporary file: " + (w / name).string()))
            << name;

    // The default folder is cleaned when it is first asked for.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer.
    const std::optional<std::string> xdgBefore = xdg ? std::optional<std::string>(xdg) : std::nullopt;
    const fs::path app = _dir / "xdg" / "vanterhall-escape";
    writeFile(app / leftovers[0], "cut short");
    setenv("XDG_DATA_HOME", (_dir / "xdg").c_str(), 1);
    // Selects the default folder below the changed XDG_DATA_HOME. The variable is put back right
    // after, before the folder is checked.
    Files::get().setWritablePath("");
    if (xdgBefore)
        setenv("XDG_DATA_HOME", xdgBefore->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    // The leftover was the one entry in this folder, so an empty folder means it was removed.
    EXPECT_TRUE(fs::is_empty(app));

    // A file claimed once the folder is set: its leftovers go at once.
    const std::string late = ".Late.csv.tmp." + dead + ".1";
    // Late.csv is not claimed yet when the folder is set below, so its leftover falls to the later
    // claim. Other.csv is not claimed in this test, and its file has to outlast both calls.
    writeFile(w / late, "cut short");
    writeFile(w / (".Other.csv.tmp." + dead + ".1"), "keep");
    Files::get().setWritablePath(w.string());
    Files::get().claimSavedFile("Late.csv");
    EXPECT_FALSE(fs::exists(w / late));
    EXPECT_TRUE(fs::exists(w / (".Other.csv.tmp." + dead + ".1")));
    Files::get().setWritablePath(writableBefore);
}

// A process id is reused: the temporary name a save wants can be taken by
// what an earlier process of that id left. The save takes another name and
// leaves whatever is there alone.
TEST_F(FilesTest, ATakenTemporaryNameIsSteppedOverAndLeftAlone) {
    const fs::path target = _dir / "Condition.csv";
    writeFile(_dir / "outside.txt", "outside");
    struct Case {
        // Puts something at the given path, so that the save finds its temporary name taken.
        const char* what;
        std::function<void(const fs::path&)> squat;
    };
    const Case cases[] = {
        {"a file", [](const fs::path& p) { writeFile(p, "left by a killed save"); }},
        {"a folder", [](const fs::path& p) { fs::create_directories(p); }},
        {"a link", [this](const fs::path& p) { fs::create_symlink(_dir / "outside.txt", p); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Asked for right before the save, so the name taken is the one that save would try first.
        const fs::path taken = Files::get().nextTemporaryName(target.string());
        EXPECT_EQ(taken.parent_path(), _dir);
        // Searching backwards from position 0 can match just at the start, so this tests for a
        // prefix. The number that follows is left open.
        EXPECT_EQ(taken.filename().string().rfind(".Condition.csv.tmp." + std::to_string(::getpid()) + ".", 0), 0u);
        c.squat(taken);
        // The last number changes in each round, so a save that left the target as it was would be
        // noticed.
        const std::string data = "id,isComplate\n2001," + std::to_string(++n);
        stage::LogCapture::get().clear();
        ASSERT_TRUE(Files::get().writeStringToFileAtomic(data, target.string()));
        EXPECT_EQ(readFile(target), data);
        EXPECT_FALSE(stage::LogCapture::get().contains("save failed"));
        // Whatever took the name is still there, and the other temporary name the save used is
        // gone.
        EXPECT_EQ(namesIn(_dir), (std::set<std::string>{"Condition.csv", "outside.txt", taken.filename().string()}));
        // In the link case, writing through the link would have changed this file.
        EXPECT_EQ(readFile(_dir / "outside.txt"), "outside");
        // symlink_status looks at the link itself, so the link is not taken for the plain file it
        // points to, whose text is different.
        if (fs::is_regular_file(fs::symlink_status(taken))) {
            EXPECT_EQ(readFile(taken), "left by a killed save");
        }
        // Clears the name for the next round, whose folder listing would otherwise show it. A link
        // is removed without touching its target.
        fs::remove_all(taken);
    }
}

}  // namespace
