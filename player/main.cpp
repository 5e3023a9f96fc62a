// The headless player: starts the game and plays a script against it, or,
// with no script, runs a few simulated seconds and prints the trace.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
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
    "            [--trace FILE] [--seconds S] [--random N] [--window]\n"
    "  --script    play the commands of FILE (- for standard input)\n"
    "  --writable  where saved progress goes (default: a fresh temporary folder)\n"
    "  --language  device language code (9 is Japanese; default 0)\n"
    "  --seed      seeded random source (default: the system's)\n"
    "  --trace     write one line per event, with its virtual time, to FILE\n"
    "  --seconds   with no script: how long to run (default 5)\n"
    "  --random    play N random actions, checking the game's invariants after each\n"
    "  --peak-memory  at the end, print this process's peak resident memory\n"
    "  --window    play in a desktop window in real time; a script plays visibly,\n"
    "              then the mouse plays on until the window is closed (or for\n"
    "              --seconds S when given)\n";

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
        if (arg == "--script")
            script = value("a file");
        else if (arg == "--writable")
            options.writableDir = value("a folder");
        else if (arg == "--language")
            options.language = std::atoi(value("a code").c_str());
        else if (arg == "--seed")
            options.seed = std::strtoull(value("a number").c_str(), nullptr, 10);
        else if (arg == "--trace")
            tracePath = value("a file");
        else if (arg == "--seconds") {
            seconds = std::atof(value("a number").c_str());
            secondsGiven = true;
        } else if (arg == "--random")
            randomActions = std::atol(value("a number").c_str());
        else if (arg == "--window")
            windowed = true;
        else if (arg == "--peak-memory")
            peakMemory = true;
        else if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "unknown argument %s\n%s", arg.c_str(), USAGE);
            return 2;
        }
    }

    // The trace streams out as it happens; only a script reads what was
    // logged and played (expect log, expect sound), so only it keeps that.
    std::ofstream traceFile;
    if (!tracePath.empty()) {
        traceFile.open(tracePath);
        if (!traceFile) {
            std::fprintf(stderr, "--trace: cannot write %s\n", tracePath.c_str());
            return 2;
        }
        options.traceStream = &traceFile;
    } else if (script.empty() && randomActions <= 0) {
        options.traceStream = &std::cout;
    }
    options.records = script.empty() ? DriverOptions::Records::None : DriverOptions::Records::ForScripts;
    if (randomActions > 0) RandomPlay::prepare(options);
    PlayDriver driver(options);
    std::unique_ptr<WindowPlay> window;
    if (windowed) {
        window = WindowPlay::open(driver);
        if (!window) {
            const std::string& why = stage::drawingBackendProblem();
            std::fprintf(stderr, "cannot open a window%s%s\n", why.empty() ? "" : ": ", why.c_str());
            return 2;
        }
    }
    driver.start();
    if (randomActions > 0) {
        const int result = RandomPlay::playFromPlayer(driver, script, randomActions, *options.seed);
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
        if (script == "-") {
            ok = runner.run(std::cin, "stdin");
        } else {
            std::ifstream in(script);
            if (!in) {
                std::fprintf(stderr, "cannot read %s\n", script.c_str());
                return 2;
            }
            ok = runner.run(in, script);
        }
        // Said at once, so that it shows while the window stays open.
        if (!ok) std::fprintf(stderr, "%s\n", runner.failure().c_str());
        // Play by hand reads nothing back.
        driver.setRecords(DriverOptions::Records::None);
        if (window) window->run(secondsGiven ? seconds : 0);
    }
    window.reset();
    if (peakMemory) printPeakMemory();
    return ok ? 0 : 1;
}
