// The whole-game script: how many virtual seconds of play one wall second
// runs, and the peak memory of a player process that plays it. Both seeded.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <fcntl.h>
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
        bool played = false;
        {
            PlayDriver driver(options);
            // Virtual time runs to the last event the game made, over every
            // restart in the script (each starts its clock again).
            double before = 0, lastEvent = 0;
            driver.onTrace = [&](const std::string& line) {
                if (line.find("app    restart") != std::string::npos) before += driver.now();
                lastEvent = before + driver.now();
            };
            driver.start();
            ScriptRunner runner(driver);
            GameCommands::install(runner, driver);
            std::ifstream in(FULL_GAME_SCRIPT);
            played = runner.run(in, FULL_GAME_SCRIPT);
            if (!played) state.SkipWithError(runner.failure().c_str());
            virtualSeconds += lastEvent;
            driver.onTrace = nullptr;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        if (!played) break;
    }
    state.counters["virtual_s_per_wall_s"] = wallSeconds > 0 ? virtualSeconds / wallSeconds : 0;
    state.counters["virtual_s"] = virtualSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FullGameScript)->ArgName("memory_backed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Peak resident memory of a separate player process, as the player reads
// its own high-water mark (a spawned child's rusage would also count this
// process's memory, which it shares until the exec).
void BM_FullGamePeakMemory(benchmark::State& state) {
    long peakKb = 0;
    for (auto _ : state) {
        const std::string folder = freshFolder(writableBase(0));
        const std::string report = folder + "/peak.txt";
        std::vector<std::string> args = {PLAYER_PATH, "--script", FULL_GAME_SCRIPT, "--seed", "1",
                                         "--writable", folder,     "--trace",        "/dev/null", "--peak-memory"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, PLAYER_PATH, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            state.SkipWithError("cannot start the player");
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the player failed");
            break;
        }
        long kb = -1;
        std::ifstream in(report);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("peak memory: ", 0) == 0) kb = std::strtol(line.c_str() + 13, nullptr, 10);
        if (kb <= 0) {
            state.SkipWithError("the player said no peak memory");
            break;
        }
        peakKb = std::max(peakKb, kb);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    state.counters["peak_rss_kb"] = static_cast<double>(peakKb);
}
BENCHMARK(BM_FullGamePeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
