// The cost of one frame of the real game: the game scene with the hub
// running its animations, and with the revolving shelf's close-up open on top.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "stage/Engine.h"

namespace {

void BM_GameFrameOnTheHub(benchmark::State& state) {
    PlayDriver driver(benchOptions());
    if (!setUpHolds(state, "enter the game", enterGame(driver))) return;
    if (!setUpHolds(state, "the hub", expectTop("HomeLayer"))) return;
    for (auto _ : state) stage::Engine::get().stepFrame();
}
BENCHMARK(BM_GameFrameOnTheHub);

void BM_GameFrameWithTheShelfOpen(benchmark::State& state) {
    PlayDriver driver(benchOptions());
    if (!setUpHolds(state, "enter the game", enterGame(driver))) return;
    if (!setUpHolds(state, "tap front/shelf", driver.tapPath("front/shelf"))) return;
    driver.wait(0.3);
    if (!setUpHolds(state, "the shelf view", expectTop("ShelfViewLayer"))) return;
    if (!setUpHolds(state, "tap shelf", driver.tapPath("shelf"))) return;
    driver.wait(0.3);
    if (!setUpHolds(state, "the revolving shelf", expectTop("ShelfLayer"))) return;
    for (auto _ : state) stage::Engine::get().stepFrame();
}
BENCHMARK(BM_GameFrameWithTheShelfOpen);

void BM_TapOnTheHub(benchmark::State& state) {
    PlayDriver driver(benchOptions());
    if (!setUpHolds(state, "enter the game", enterGame(driver))) return;
    if (!setUpHolds(state, "the hub", expectTop("HomeLayer"))) return;
    for (auto _ : state) {
        // A tap on the wall itself: offered through the whole listener order.
        stage::Engine::get().touchBegan(320, 600);
        stage::Engine::get().touchEnded(320, 600);
    }
    // Had a tap opened something, the later ones timed another view.
    setUpHolds(state, "after the taps", expectTop("HomeLayer"));
}
BENCHMARK(BM_TapOnTheHub);

}  // namespace
