// The headless player: starts the game and plays a script against it, or,
// with no script, runs a few simulated seconds and prints the trace.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <string>

#include "GameCommands.h"
#include "PlayDriver.h"
#include "RandomPlay.h"
#include "ScriptRunner.h"
#include "WindowPlay.h"
#include "stage/Backends.h"

namespace {

const char* USAGE =
    "usage: play [--script FILE|-] [--writable DIR] [--language CODE] [--seed N]\n"
    "            [--trace FILE] [--seconds S] [--random N] [--window] [--peak-memory]\n"
    "            [--package DIR]\n"
    "  --script    play the commands of FILE (- for standard input)\n"
    "  --writable  where saved progress goes (default: a fresh temporary folder,\n"
    "              deleted at exit; give a folder to keep progress between runs)\n"
    "  --language  device language code, 0 to 9 (9 is Japanese; default 0)\n"
    "  --seed      seeded random source, a whole number (default: the system's)\n"
    "  --trace     write one line per event, with its virtual time, to FILE\n"
    "  --seconds   with no script: how long to run, 0 to 86400 (default 5)\n"
    "  --random    play N random actions (1 to 100000000), checking the game's\n"
    "              invariants after each\n"
    "  --window    play in a desktop window in real time; a script plays visibly,\n"
    "              then the mouse plays on until the window is closed (or for\n"
    "              --seconds S when given)\n"
    "  --peak-memory  at the end, print this process's peak resident memory\n"
    "  --package   the application package: the folder that holds res/\n"
    "              (default: the source tree's Resources)\n";

// A bad option value: one line naming the option, exit 2.
[[noreturn]] void badOption(const std::string& option, const std::string& why) {
    std::fprintf(stderr, "%s: %s (play --help lists the options)\n", option.c_str(), why.c_str());
    std::exit(2);
}

// A whole number from `lo` to `hi`, digits only.
unsigned long long wholeOption(const std::string& option, const std::string& text, unsigned long long lo,
                               unsigned long long hi) {
    const std::string range = " from " + std::to_string(lo) + " to " + std::to_string(hi);
    bool digits = !text.empty();
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    if (!digits) badOption(option, "\"" + text + "\" is not a whole number" + range);
    errno = 0;
    const unsigned long long n = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE || n < lo || n > hi) badOption(option, "\"" + text + "\" is out of range:" + range);
    return n;
}

// The high-water mark of this process's own memory. getrusage would also
// count whatever the parent held when it spawned us (the spawn shares its
// memory until the exec), which skews a benchmark that starts the player.
void printPeakMemory() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) {
            std::fprintf(stderr, "peak memory: %ld kB\n", std::strtol(line.c_str() + 6, nullptr, 10));
            return;
        }
    std::fprintf(stderr, "peak memory: unknown\n");
}

}  // namespace

int main(int argc, char** argv) {
    DriverOptions options;
    std::string script, tracePath;
    double seconds = 5;
    long randomActions = 0;
    bool windowed = false, secondsGiven = false, peakMemory = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* what) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs %s\n%s", arg.c_str(), what, USAGE);
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--script") {
            script = value("a file");
            std::ifstream probe;
            if (script != "-")
                if (auto why = ScriptRunner::open(script, probe); !why.empty()) badOption(arg, why);
        } else if (arg == "--writable") {
            options.writableDir = value("a folder");
        } else if (arg == "--language") {
            options.language = static_cast<int>(wholeOption(arg, value("a code"), 0, 9));
        } else if (arg == "--seed") {
            options.seed = wholeOption(arg, value("a number"), 0, std::numeric_limits<uint64_t>::max());
        } else if (arg == "--trace") {
            tracePath = value("a file");
        } else if (arg == "--seconds") {
            const std::string text = value("a number");
            if (auto why = ScriptRunner::number(text, 0, ScriptRunner::MAX_SECONDS, "seconds", seconds); !why.empty())
                badOption(arg, why);
            secondsGiven = true;
        } else if (arg == "--random") {
            randomActions = static_cast<long>(wholeOption(arg, value("a number"), 1, 100000000));
        } else if (arg == "--package") {
            const std::string folder = value("a folder");
            std::error_code ec;
            if (!std::filesystem::is_directory(std::filesystem::path(folder) / "res", ec))
                badOption(arg, folder + " holds no res/ folder");
            // The engine takes the paths it finds below the root for full ones.
            options.packageRoot = std::filesystem::absolute(folder).lexically_normal().string();
        } else if (arg == "--window") {
            windowed = true;
        } else if (arg == "--peak-memory") {
            peakMemory = true;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "unknown argument %s\n%s", arg.c_str(), USAGE);
            return 2;
        }
    }
    // Opened now, so that a trace that cannot be written stops the run
    // before it plays, not after. The trace streams out as it happens; only
    // a script reads what was logged and played (expect log, expect sound),
    // so only it keeps that.
    std::ofstream traceFile;
    if (!tracePath.empty()) {
        traceFile.open(tracePath);
        if (!traceFile) badOption("--trace", "cannot write " + tracePath + ": " + std::strerror(errno));
        options.traceStream = &traceFile;
    } else if (script.empty() && randomActions <= 0) {
        options.traceStream = &std::cout;
    }
    options.records = script.empty() ? DriverOptions::Records::None : DriverOptions::Records::ForScripts;
    if (randomActions > 0) RandomPlay::prepare(options);
    PlayDriver driver(options);
    // False when the trace file could not be written to its end.
    auto finishTrace = [&] {
        if (tracePath.empty()) return true;
        traceFile.close();
        if (!traceFile.fail()) return true;
        std::fprintf(stderr, "--trace: writing %s failed\n", tracePath.c_str());
        return false;
    };
    std::unique_ptr<WindowPlay> window;
    if (windowed) {
        std::string why;
        window = WindowPlay::open(driver, &why);
        if (!window) {
            std::fprintf(stderr, "cannot open a window%s%s\n", why.empty() ? "" : ": ", why.c_str());
            return 1;
        }
    }
    driver.start();
    if (randomActions > 0) {
        int result = RandomPlay::playFromPlayer(driver, script, randomActions, *options.seed);
        window.reset();
        if (!finishTrace() && result == 0) result = 1;
        if (peakMemory) printPeakMemory();
        return result;
    }

    bool ok = true;
    if (script.empty()) {
        if (window)
            window->run(secondsGiven ? seconds : 0);
        else
            driver.wait(seconds);
    } else {
        ScriptRunner runner(driver);
        GameCommands::install(runner, driver);
        if (script == "-")
            ok = runner.run(std::cin, "stdin");
        else
            ok = runner.runFile(script);
        // Said at once, so that it shows while the window stays open.
        if (!ok) {
            std::fprintf(stderr, "%s\n", runner.failure().c_str());
        } else {
            std::printf("%s: passed, %ld commands, %.3f virtual seconds\n", script == "-" ? "stdin" : script.c_str(),
                        runner.commandsRun(), runner.secondsPlayed());
            std::fflush(stdout);
        }
        // Play by hand reads nothing back.
        driver.setRecords(DriverOptions::Records::None);
        if (window) window->run(secondsGiven ? seconds : 0);
    }
    window.reset();

    if (!finishTrace()) ok = false;
    if (peakMemory) printPeakMemory();
    return ok ? 0 : 1;
}
