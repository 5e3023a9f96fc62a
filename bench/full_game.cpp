// The whole-game script: how many virtual seconds of play one wall second
// runs, and the peak memory of a player process that plays it.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameCommands.h"
#include "PlayDriver.h"
#include "ScriptRunner.h"

extern char** environ;

namespace {

// Writable folder: 0 the system's temporary folder (a real disk here, so
// every save's sync counts), 1 memory-backed, which leaves the game's own cost.
std::string writableBase(int where) {
    if (where == 1 && std::filesystem::is_directory("/dev/shm")) return "/dev/shm";
    return std::filesystem::temp_directory_path().string();
}

std::string freshFolder(const std::string& base) {
    std::string pattern = base + "/full-game-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) return "";
    return pattern;
}

void BM_FullGameScript(benchmark::State& state) {
    double virtualSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        const std::string folder = freshFolder(writableBase(static_cast<int>(state.range(0))));
        DriverOptions options;
        options.seed = 1;
        options.writableDir = folder;
        const auto begin = std::chrono::steady_clock::now();
        {
            PlayDriver driver(options);
            driver.start();
            ScriptRunner runner(driver);
            GameCommands::install(runner, driver);
            std::ifstream in(FULL_GAME_SCRIPT);
            if (!runner.run(in, FULL_GAME_SCRIPT)) state.SkipWithError(runner.failure().c_str());
            virtualSeconds += driver.now();
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    state.counters["virtual_s_per_wall_s"] = wallSeconds > 0 ? virtualSeconds / wallSeconds : 0;
    state.counters["virtual_s"] = virtualSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FullGameScript)->ArgName("memory_backed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Peak resident memory of a separate player process, so nothing of this
// process counts.
void BM_FullGamePeakMemory(benchmark::State& state) {
    long peakKb = 0;
    for (auto _ : state) {
        const std::string folder = freshFolder(writableBase(0));
        std::vector<std::string> args = {PLAYER_PATH, "--script", FULL_GAME_SCRIPT, "--seed", "1",
                                         "--writable", folder,     "--trace",        "/dev/null"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, PLAYER_PATH, nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the player");
            break;
        }
        int status = 0;
        struct rusage usage {};
        if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the player failed");
            break;
        }
        peakKb = std::max(peakKb, usage.ru_maxrss);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    state.counters["peak_rss_kb"] = static_cast<double>(peakKb);
}
BENCHMARK(BM_FullGamePeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
