// Memory stays flat for as long as the game runs: an hour of frames with
// the settings panel open (it logs and sets the music volume every frame) as
// a Java host runs the library and as a script plays it, and a long random
// play as the player runs it.
// Each checks, after the first minute, the records the engine and the driver
// keep and the process's own high-water mark.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "GameCommands.h"
#include "RandomPlay.h"
#include "ScriptRunner.h"
#include "PlayDriver.h"
#include "headless/HeadlessHost.h"
#include "stage/Audio.h"
#include "stage/Engine.h"
#include "stage/Entry.h"
#include "stage/Log.h"

namespace {

constexpr long MEGABYTE_KB = 1024;

// The address sanitizer holds freed memory back for a while, so there the
// peak grows with every allocation; the records kept are still counted.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool PEAK_COUNTS_WHAT_IS_KEPT = false;
#else
constexpr bool PEAK_COUNTS_WHAT_IS_KEPT = true;
#endif

// The process's peak resident memory so far, in kB.
long highWaterKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// What is kept per event anywhere the game's events pass.
struct Kept {
    size_t logLines, soundEvents, hostCalls, traceLines;
    static Kept now(const PlayDriver& driver) {
        return {stage::LogCapture::get().lines().size(), stage::Audio::get().events().size(),
                stage::HeadlessHost::get().calls().size(), driver.trace().size()};
    }
};

void expectFlat(const Kept& kept, long grewKb, size_t traceBound) {
    EXPECT_EQ(kept.logLines, 0u);
    EXPECT_EQ(kept.soundEvents, 0u);
    EXPECT_LE(kept.hostCalls, 50u);
    EXPECT_LE(kept.traceLines, traceBound);
    if (PEAK_COUNTS_WHAT_IS_KEPT) {
        EXPECT_LT(grewKb, MEGABYTE_KB) << "the peak memory grew by " << grewKb << " kB after the first minute";
    }
}

TEST(LongRunMemory, AnHourOfFramesWithTheSettingsOpenAsAJavaHostRunsThem) {
    PlayDriver driver;
    driver.start();
    ScriptRunner runner(driver);
    GameCommands::install(runner, driver);
    std::istringstream open(
        "set condition 2001 complete\nrestart\nwait-until /fade 10\ntap /fade\nwait 6\nmenu\nwait 0.6\n"
        "tap /MenuLayer/setting\nwait 0.2\n");
    ASSERT_TRUE(runner.run(open, "open settings")) << runner.failure();
    ASSERT_NE(driver.find("/SettingLayer"), nullptr);

    // As the host library sets itself up: nothing kept, every log line handed
    // to the host's listener, no one listening for sounds or host calls.
    unsigned long heard = 0;
    struct AsTestsHaveIt {
        ~AsTestsHaveIt() {
            stage::LogCapture::get().setSink(nullptr);
            stage::LogCapture::get().setKeep(true);
            stage::Audio::get().setKeep(true);
        }
    } restore;
    stage::keepNoRecords();
    stage::LogCapture::get().clear();
    stage::LogCapture::get().setSink([&heard](const std::string&) { ++heard; });
    stage::Audio::get().setSink(nullptr);
    stage::HeadlessHost::get().setSink(nullptr);
    stage::HeadlessHost::get().clearCalls();

    // The driver hears nothing more, so its trace stays as it is now.
    const size_t traced = driver.trace().size();
    auto& engine = stage::Engine::get();
    constexpr int MINUTE = 60 * 60, HOUR = 60 * MINUTE;
    for (int frame = 0; frame < MINUTE; ++frame) engine.stepFrame();
    const long afterAMinute = highWaterKb();
    for (int frame = MINUTE; frame < HOUR; ++frame) engine.stepFrame();

    ASSERT_NE(driver.find("/SettingLayer"), nullptr) << "the panel stayed open";
    EXPECT_GE(heard, static_cast<unsigned long>(HOUR)) << "the panel logs every frame";
    const long grew = highWaterKb() - afterAMinute;
    expectFlat(Kept::now(driver), grew, traced);
    std::printf("%lu log lines heard; peak memory grew %ld kB after the first minute\n", heard, grew);
}

// A script is a test and reads the log and the sounds back, yet an hour of
// it keeps no more than a minute does.
TEST(LongRunMemory, AnHourOfAScriptWithTheSettingsOpenAsThePlayerRunsIt) {
    DriverOptions options;
    options.records = DriverOptions::Records::ForScripts;
    PlayDriver driver(options);
    driver.start();
    ScriptRunner runner(driver);
    GameCommands::install(runner, driver);
    auto play = [&](const std::string& lines) {
        std::istringstream in(lines);
        return runner.run(in, "settings for an hour") ? std::string() : runner.failure();
    };
    ASSERT_EQ(play("set condition 2001 complete\nrestart\nwait-until /fade 10\ntap /fade\nwait 6\nmenu\n"
                   "wait 0.6\ntap /MenuLayer/setting\nwait 60\n"),
              "");
    const long afterAMinute = highWaterKb();
    ASSERT_EQ(play("wait 3540\nexpect log \"0.150000\"\nexpect sound yes.mp3\n"), "");
    EXPECT_NE(driver.find("/SettingLayer"), nullptr);
    const long grew = highWaterKb() - afterAMinute;
    expectFlat(Kept::now(driver), grew, 2000);
    EXPECT_LE(driver.sounds().size(), 20u) << "only the music and effects played are kept";
    std::printf("peak memory grew %ld kB after the first minute\n", grew);
}

// 60,000 actions from both states take about twenty seconds: CI plays
// fewer (fewer still under the sanitizers), scripts/soak.sh all.
long randomActions() {
    const char* given = std::getenv("RANDOM_PLAY_ACTIONS");
    return given ? std::atol(given) : PEAK_COUNTS_WHAT_IS_KEPT ? 10000 : 3000;
}

TEST(LongRunMemory, RandomPlayAsThePlayerRunsIt) {
    struct Case {
        const char* from;
        std::string script;
        uint64_t seed;
    };
    const Case cases[] = {{"a new game", "", 1}, {"the end of the whole game", SCRIPT_DIR "/full_game.play", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        DriverOptions options;
        options.seed = c.seed;
        options.records = c.script.empty() ? DriverOptions::Records::None : DriverOptions::Records::ForScripts;
        PlayDriver driver(options);
        driver.start();
        ScriptRunner runner(driver);
        GameCommands::install(runner, driver);
        if (!c.script.empty()) {
            std::ifstream in(c.script);
            ASSERT_TRUE(runner.run(in, c.script)) << runner.failure();
        }
        driver.setRecords(DriverOptions::Records::None);
        RandomPlay play(driver, runner, c.seed);
        long played = 0;
        const double begin = play.virtualTime();
        while (play.virtualTime() - begin < 60 && played < randomActions()) {
            ASSERT_TRUE(play.run(1)) << play.failure();
            ++played;
        }
        const long afterAMinute = highWaterKb();
        ASSERT_TRUE(play.run(randomActions() - played)) << play.failure();
        const long grew = highWaterKb() - afterAMinute;
        expectFlat(Kept::now(driver), grew, 2000);
        std::printf("%s: %s; peak memory grew %ld kB after the first minute\n", c.from, play.summary().c_str(), grew);
    }
}

}  // namespace
