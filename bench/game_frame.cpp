// The cost of one frame of the real game: the game scene with the hub
// running its animations, and with a close-up open on top.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "stage/Engine.h"

namespace {

void BM_GameFrameOnTheHub(benchmark::State& state) {
    DriverOptions options;
    options.seed = 1;
    PlayDriver driver(options);
    enterGame(driver);
    for (auto _ : state) stage::Engine::get().stepFrame();
}
BENCHMARK(BM_GameFrameOnTheHub);

void BM_GameFrameWithTheShelfOpen(benchmark::State& state) {
    DriverOptions options;
    options.seed = 1;
    PlayDriver driver(options);
    enterGame(driver);
    driver.tapPath("front/shelf");
    driver.wait(0.3);
    driver.tapPath("shelf");
    driver.wait(0.3);
    for (auto _ : state) stage::Engine::get().stepFrame();
}
BENCHMARK(BM_GameFrameWithTheShelfOpen);

void BM_TapOnTheHub(benchmark::State& state) {
    PlayDriver driver;
    enterGame(driver);
    for (auto _ : state) {
        // A tap on the wall itself: offered through the whole listener order.
        stage::Engine::get().touchBegan(320, 600);
        stage::Engine::get().touchEnded(320, 600);
    }
}
BENCHMARK(BM_TapOnTheHub);

}  // namespace
