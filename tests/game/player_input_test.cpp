// The player as a new user meets it: every bad script line and option value
// stops it with a clear line (file:line for scripts, exit 1; the option's
// name, exit 2), and nothing that went wrong passes as a success.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "PlayDriver.h"
#include "stage/Log.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error. A check that some text is
// absent therefore passes on a missing file as well, and needs a check for present text or for the
// exit code beside it.
std::string slurp(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test runs the real player as a separate process inside a scratch folder: write() lays out
// its files, play() runs it and fills out and err, and the test then reads those or the files the
// player left behind.
class PlayerInput : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // folders. Tests in one process share the name, so the folder is emptied before it is made
        // again.
        dir = fs::temp_directory_path() / ("player-input-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The overload that takes an error code does not throw when the folder cannot be removed,
        // so cleaning up cannot fail a test that has passed.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // The name may hold folders, as in "sub/t.play"; the missing ones are made first. Binary mode
    // keeps the bytes exactly as given, and the temporary stream closes at the end of its
    // statement, so the file is complete before the player starts.
    void write(const std::string& name, const std::string& text) {
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // Runs the player in the test's folder; its exit code (124 when it
    // hung), and what it said on each stream.
    int play(const std::string& args) {
        // Changing into the folder first lets scripts be named without a path, so messages read
        // "s.play:1" wherever the folder lies. It also means that PLAYER_PATH must be valid from
        // any folder. The arguments reach the shell unquoted: several options fit in one string,
        // but a path that may hold spaces has to bring its own quotes.
        const std::string command = "cd '" + dir.string() + "' && timeout 60 '" PLAYER_PATH "' " + args +
                                    " >out.txt 2>err.txt </dev/null";
        const int status = std::system(command.c_str());
        out = slurp(dir / "out.txt");
        err = slurp(dir / "err.txt");
        // What std::system returns is a wait status and has to be unpacked. A death by signal
        // becomes 128 plus the signal's number, for example 139 for signal 11, which cannot be
        // taken for the 0, 1 or 2 the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    fs::path dir;
    // Both are replaced by each play(), so a test that needs the output of an earlier run must
    // copy it first.
    std::string out, err;
};

TEST_F(PlayerInput, EveryBadInputFailsWithAClearLine) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        std::string args;
        // A --script file that cannot be read counts as a bad option and gives 2, while the same
        // trouble with an included file is found during play and gives 1.
        int exit;
        std::string said;  // on standard error
    };
    // Twenty files each include the next, and c20 ends the chain with a valid command, so that
    // nothing but the depth can stop it. Scripts c0 to c15 make 16 levels; the include in c15
    // would open the 17th, which is why the error names c15.play.
    std::map<std::string, std::string> chain;
    for (int i = 0; i < 20; ++i) chain["c" + std::to_string(i) + ".play"] = "include c" + std::to_string(i + 1) + ".play\n";
    chain["c20.play"] = "wait 0\n";
    const std::string script = "--script s.play --seed 1";
    // The file name has to match the one in the script arguments above.
    auto line = [](const std::string& text) { return std::map<std::string, std::string>{{"s.play", text}}; };

    // The expected text may be just the start of a message. The numbers sit on edges: 1e999
    // overflows a double and so is not finite, while 1e308 is finite but out of range; 86401 is
    // one second past the longest wait; 4294968297 is 2^32 + 1001 and would turn into the id 1001
    // if cut to 32 bits; 18446744073709551616 is 2^64, one more than a 64-bit seed can hold.
    const Case cases[] = {
        // Includes.
        {"a script that includes itself", line("include s.play\n"), script, 1,
         "s.play:1: include: s.play is already being played (s.play -> s.play)"},
        {"two scripts that include each other", {{"a.play", "wait 0\ninclude b.play\n"}, {"b.play", "include a.play\n"}},
         "--script a.play", 1, "b.play:1: include: a.play is already being played (a.play -> b.play -> a.play)"},
        {"a loop through a folder and back", {{"s.play", "include sub/t.play\n"}, {"sub/t.play", "include ../s.play\n"}},
         script, 1, "sub/t.play:1: include: sub/../s.play is already being played"},
        {"includes nested too deep", chain, "--script c0.play", 1, "c15.play:1: include: includes nest deeper than 16"},
        {"an include of a folder", {{"s.play", "include d\n"}, {"d/x.play", "wait 0\n"}}, script, 1,
         "s.play:1: include: cannot read d: it is a folder"},
        {"an include of a missing file", line("include none.play\n"), script, 1,
         "s.play:1: include: cannot read none.play: No such file or directory"},
        // Times and numbers.
        {"wait-until with a timeout of nan", line("wait-until /nothing nan\n"), script, 1,
         "s.play:1: wait-until: timeout \"nan\" is not a finite number"},
        {"wait-until with a timeout of inf", line("wait-until /nothing inf\n"), script, 1,
         "s.play:1: wait-until: timeout \"inf\" is not a finite number"},
        {"wait-until with a timeout of 1e308", line("wait-until /nothing 1e308\n"), script, 1,
         "s.play:1: wait-until: timeout \"1e308\" is out of range"},
        {"wait nan", line("wait nan\n"), script, 1, "s.play:1: wait: \"nan\" is not a finite number"},
        {"wait inf", line("wait 1\nwait inf\n"), script, 1, "s.play:2: wait: \"inf\" is not a finite number"},
        {"wait 1e308", line("wait 1e308\n"), script, 1, "s.play:1: wait: \"1e308\" is out of range"},
        {"wait 1e999", line("wait 1e999\n"), script, 1, "s.play:1: wait: \"1e999\" is not a finite number"},
        {"wait 1e9", line("wait 1e9\n"), script, 1, "s.play:1: wait: \"1e9\" is out of range"},
        {"wait more than a day", line("wait 86401\n"), script, 1,
         "s.play:1: wait: \"86401\" is out of range: seconds go from 0 to 86400"},
        {"a negative wait", line("wait -1\n"), script, 1, "s.play:1: wait: \"-1\" is out of range"},
        {"a wait of words", line("wait soon\n"), script, 1, "s.play:1: wait: \"soon\" is not a number"},
        {"tilt nan", line("tilt nan\n"), script, 1, "s.play:1: tilt: \"nan\" is not a finite number"},
        {"tilt beyond any phone", line("tilt 1e308\n"), script, 1, "s.play:1: tilt: \"1e308\" is out of range"},
        {"tilt for 1e9 seconds", line("tilt 0.2 1e9\n"), script, 1, "s.play:1: tilt: \"1e9\" is out of range"},
        {"tilt for negative seconds", line("tilt 0.2 -1\n"), script, 1, "s.play:1: tilt: \"-1\" is out of range"},
        {"drag to nan", line("drag 0 0 nan 0\n"), script, 1, "s.play:1: drag: \"nan\" is not a finite number"},
        {"drag for inf seconds", line("drag 0 0 1 1 inf\n"), script, 1, "s.play:1: drag: \"inf\" is not a finite number"},
        {"drag for 1e8 seconds", line("drag 0 0 1 1 1e8\n"), script, 1, "s.play:1: drag: \"1e8\" is out of range"},
        {"drag far beyond the screen", line("drag 0 0 1e30 0\n"), script, 1, "s.play:1: drag: \"1e30\" is out of range"},
        {"a touch at inf", line("touch inf 0\n"), script, 1, "s.play:1: touch: \"inf\" is not a finite number"},
        {"an item id beyond an int", line("select 4294968297\n"), script, 1, "s.play:1: select: usage: select ITEM"},
        {"an item the game does not have", line("expect item 5 got\n"), script, 1, "s.play:1: expect: no item 5"},
        {"a condition the game does not have", line("expect condition 5 incomplete\n"), script, 1,
         "s.play:1: expect: no condition 5"},
        // Words.
        {"an unclosed quote", line("wait 0\ntype \"abc\n"), script, 1, "s.play:2: type: a quote is not closed"},
        // Options.
        {"--script naming a folder", {{"d/x.play", "wait 0\n"}}, "--script d", 2, "--script: cannot read d: it is a folder"},
        {"--script naming no file", {}, "--script none.play", 2, "--script: cannot read none.play"},
        {"--seed abc", {}, "--seed abc", 2, "--seed: \"abc\" is not a whole number"},
        {"--seed -1", {}, "--seed -1", 2, "--seed: \"-1\" is not a whole number"},
        {"--seed beyond 64 bits", {}, "--seed 18446744073709551616", 2, "--seed: \"18446744073709551616\" is out of range"},
        {"--random abc", {}, "--random abc", 2, "--random: \"abc\" is not a whole number"},
        {"--random -5", {}, "--random -5", 2, "--random: \"-5\" is not a whole number"},
        {"--random 1e9", {}, "--random 1e9", 2, "--random: \"1e9\" is not a whole number"},
        {"--random 0", {}, "--random 0", 2, "--random: \"0\" is out of range"},
        {"--seconds nan", {}, "--seconds nan", 2, "--seconds: \"nan\" is not a finite number"},
        {"--seconds -1", {}, "--seconds -1", 2, "--seconds: \"-1\" is out of range"},
        {"--seconds 1e308", {}, "--seconds 1e308", 2, "--seconds: \"1e308\" is out of range"},
        {"--language x", {}, "--language x", 2, "--language: \"x\" is not a whole number"},
        {"--language 10", {}, "--language 10", 2, "--language: \"10\" is out of range"},
        {"--package without res/", {{"pkg/readme", "x"}}, "--package pkg", 2, "--package: pkg holds no res/ folder"},
        {"--trace into a missing folder", {}, "--seconds 0 --trace none/trace.txt", 2,
         "--trace: cannot write none/trace.txt"},
        {"--trace into a missing folder with --random", {}, "--random 5 --seed 1 --trace none/trace.txt", 2,
         "--trace: cannot write none/trace.txt"},
        {"an option with no value", {}, "--seed", 2, "--seed needs a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a fresh folder, a file left by an earlier case could satisfy an include or a
        // --script that is meant to find nothing.
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& [name, text] : c.files) write(name, text);
        EXPECT_EQ(play(c.args), c.exit) << err;
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
        // The exit code alone would not notice a player that reports success on standard output
        // and then fails.
        EXPECT_EQ(out.find("passed"), std::string::npos) << out;
    }
}

// Standard output is compared whole, so any extra line fails the test. The four commands are the
// three waits and the restart; the include and the # line are not counted. The time is 1.5 + 0.5 +
// 1 = 3 seconds across the restart.
TEST_F(PlayerInput, APassingScriptSaysSoInOneLine) {
    // A byte-order mark before the first command, as some editors write.
    write("s.play", "\xEF\xBB\xBFwait 1.5\ninclude sub/t.play\n");
    write("sub/t.play", "# relative to this file\nwait 0.5\nrestart\nwait 1\n");
    ASSERT_EQ(play("--script s.play --seed 1"), 0) << err;
    // The clock starts again on a restart; the time played counts on.
    EXPECT_EQ(out, "s.play: passed, 4 commands, 3.000 virtual seconds\n");
}

TEST_F(PlayerInput, TheTraceIsWrittenWithRandomPlay) {
    ASSERT_EQ(play("--random 20 --seed 1 --trace trace.txt"), 0) << err;
    const std::string trace = slurp(dir / "trace.txt");
    // The kind of event is padded to seven columns, so two spaces follow "scene" or "sound" and
    // four follow "log". The searches in these tests depend on that spacing.
    EXPECT_NE(trace.find("scene  TitleScene"), std::string::npos) << trace;
    EXPECT_NE(out.find("actions 20"), std::string::npos) << out;
}

TEST_F(PlayerInput, TheTraceHoldsWhatIsLoggedBeforeTheGameStarts) {
    // A writable folder below a plain file cannot be made.
    write("file", "x");
    // A writable folder that cannot be made is reported in the trace but does not stop the player,
    // hence the exit code 0.
    ASSERT_EQ(play("--seconds 0 --writable file/saves --trace trace.txt"), 0) << err;
    EXPECT_NE(slurp(dir / "trace.txt").find("log    writable folder cannot be created"), std::string::npos);

    // And a line logged before start, as a window's sound device is opened.
    PlayDriver driver;
    stage::log("sound: no audio device");
    // The order matters: the driver exists before the line is logged, and the line is logged
    // before start(). The trace must still hold it afterwards, at whatever position.
    driver.start();
    bool traced = false;
    for (const auto& l : driver.trace()) traced = traced || l.find("log    sound: no audio device") != std::string::npos;
    EXPECT_TRUE(traced);
}

TEST_F(PlayerInput, ThePackageFolderIsAnOption) {
    // The inner quotes are for the shell, in case the package's path holds spaces. Without --trace
    // the sound events are looked for on standard output.
    ASSERT_EQ(play(std::string("--seconds 1 --package '") + PACKAGE_ROOT + "'"), 0) << err;
    EXPECT_NE(out.find("sound  playMusic bgm_title.mp3"), std::string::npos) << out;
}

TEST_F(PlayerInput, ALayoutMissingAChildTheGameLooksUpIsLoggedOnce) {
    // The package with the title's "challenge" picture renamed away.
    fs::copy(PACKAGE_ROOT, dir / "pkg", fs::copy_options::recursive);
    const fs::path title = dir / "pkg/res/TitleScene/TitleScene.layout.json";
    std::string layout = slurp(title);
    const auto at = layout.find("\"challenge\"");
    // Stops here when the name is not in the layout, since replace() throws for a position past
    // the end of the string.
    ASSERT_NE(at, std::string::npos);
    // The 11 characters are the nine letters of the name and its two quotes. Taking the quotes
    // along keeps a longer name that contains the word from matching.
    layout.replace(at, 11, "\"renamed\"");
    std::ofstream(title) << layout;
    // Two title scenes look it up.
    write("s.play", "wait 1\nrestart\nwait 1\n");
    ASSERT_EQ(play("--package pkg --script s.play --seed 1 --trace trace.txt"), 0) << err;
    const std::string trace = slurp(dir / "trace.txt");
    const std::string line = "log    layout TitleScene.csb: no child \"challenge\" in \"root\"";
    const auto first = trace.find(line);
    EXPECT_NE(first, std::string::npos) << trace;
    // The search goes on one character after the first hit, so a second report of the same child
    // would be found.
    EXPECT_EQ(trace.find(line, first + 1), std::string::npos) << trace;
    // Nothing else the game looks up is missing from the shipped package.
    EXPECT_EQ(trace.find("no child", trace.find('\n', first)), std::string::npos) << trace;
}

TEST_F(PlayerInput, HelpAndTheReadmeListEveryOption) {
    ASSERT_EQ(play("--help"), 0);
    const std::string readme = slurp(README_PATH);
    // The synopsis is everything before the first line that starts with two spaces and "--"; the
    // details begin there. The two parts are checked apart, because a name in one would otherwise
    // hide its absence from the other.
    const std::string synopsis = out.substr(0, out.find("\n  --"));
    for (const char* option : {"--script", "--writable", "--language", "--seed", "--trace", "--seconds", "--random",
                               "--window", "--peak-memory", "--package"}) {
        SCOPED_TRACE(option);
        EXPECT_NE(synopsis.find(std::string("[") + option), std::string::npos) << synopsis;
        // The space after the name keeps a longer option that starts with the same letters from
        // passing for this one.
        EXPECT_NE(out.find(std::string("\n  ") + option + " "), std::string::npos) << out;
        EXPECT_NE(readme.find(option), std::string::npos);
    }
    // Nothing the details name is missing from the synopsis.
    std::istringstream lines(out.substr(synopsis.size()));
    // The text begins at the line break before the first option, so the first line read is empty
    // and is skipped.
    for (std::string l; std::getline(lines, l);)
        if (l.rfind("  --", 0) == 0) {
            // Cuts the name out of a detail line: in "  --seed N" the next space is at 8, and 8 -
            // 2 = 6 characters from position 2 give "--seed".
            const std::string option = l.substr(2, l.find(' ', 2) - 2);
            EXPECT_NE(synopsis.find("[" + option), std::string::npos) << option;
        }
}

}  // namespace
