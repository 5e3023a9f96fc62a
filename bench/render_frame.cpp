// The cost of drawing one frame of the heaviest screens offscreen, with the
// software renderer: the hub, a dialog over a close-up, the memo pad full of
// strokes. Pictures are placeholders, as the package ships none.
#include <benchmark/benchmark.h>

#include "Common/FrameLayer.h"
#include "Constants/MessageConstants.h"
#include "BenchGame.h"
#include "stage/Backends.h"
#include "stage/Engine.h"
#include "stage/Render.h"

namespace {

void drawFrames(benchmark::State& state) {
    const stage::DrawingBackend* backend = stage::drawingBackend();
    if (!backend) {
        state.SkipWithError("no drawing backend");
        return;
    }
    const auto canvas = backend->makeOffscreenCanvas(640, 1136);
    stage::Renderer renderer(*canvas);
    const stage::Viewport viewport(stage::Size(640, 1136), 640, 1136);
    renderer.drawFrame(viewport);  // caches filled, as after the first frame on screen
    for (auto _ : state) renderer.drawFrame(viewport);
    state.counters["nodes"] = double(renderer.drawnLastFrame());
}

void BM_DrawTheHub(benchmark::State& state) {
    DriverOptions options;
    options.seed = 1;
    PlayDriver driver(options);
    enterGame(driver);
    drawFrames(state);
}
BENCHMARK(BM_DrawTheHub)->Unit(benchmark::kMillisecond);

void BM_DrawADialogOverACloseUp(benchmark::State& state) {
    DriverOptions options;
    options.seed = 1;
    PlayDriver driver(options);
    enterGame(driver);
    driver.tapPath("front/shelf");
    driver.wait(0.5);
    FrameLayer::createWithText(FrameLayer::YES_NO, MessageConstants::FrameLayer::ITEM_MAX, FrameLayer::fileName::WARNING);
    driver.wait(1);
    drawFrames(state);
}
BENCHMARK(BM_DrawADialogOverACloseUp)->Unit(benchmark::kMillisecond);

void BM_DrawTheMemoPadWith500Strokes(benchmark::State& state) {
    DriverOptions options;
    options.seed = 1;
    PlayDriver driver(options);
    enterGame(driver);
    driver.drag(630, 568, 500, 568);
    driver.wait(0.5);
    for (int i = 0; i < 500; ++i) {
        const float x = 40.f + float(i % 25) * 22.f, y = 250.f + float(i / 25) * 35.f;
        driver.drag(x, y, x + 15, y + 20, 0.05);
    }
    driver.wait(0.2);
    drawFrames(state);
}
BENCHMARK(BM_DrawTheMemoPadWith500Strokes)->Unit(benchmark::kMillisecond);

}  // namespace
