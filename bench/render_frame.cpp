// The cost of drawing one frame of the heaviest screens offscreen, with the
// software renderer: the hub, a dialog over a close-up, the memo pad full of
// strokes. Pictures are placeholders, as the package ships none.
#include <benchmark/benchmark.h>

#include "Common/FrameLayer.h"
#include "Constants/MessageConstants.h"
#include "BenchGame.h"
#include "Scene/MemoLayer.h"
#include "stage/Backends.h"
#include "stage/Engine.h"
#include "stage/Render.h"

namespace {

// The caller must have brought the game to its screen first and keep its driver alive meanwhile,
// since this half only draws what is there. Without a backend it marks the run as failed and
// returns before the timing loop starts.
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
    // Read after the loop, so the count belongs to the last timed frame and adds nothing to the
    // measured time.
    state.counters["nodes"] = double(renderer.drawnLastFrame());
}

void BM_DrawTheHub(benchmark::State& state) {
    PlayDriver driver(benchOptions());
    if (!setUpHolds(state, "enter the game", enterGame(driver))) return;
    if (!setUpHolds(state, "the hub", expectTop("HomeLayer"))) return;
    drawFrames(state);
}
BENCHMARK(BM_DrawTheHub)->Unit(benchmark::kMillisecond);

void BM_DrawADialogOverACloseUp(benchmark::State& state) {
    PlayDriver driver(benchOptions());
    if (!setUpHolds(state, "enter the game", enterGame(driver))) return;
    if (!setUpHolds(state, "tap front/shelf", driver.tapPath("front/shelf"))) return;
    // Gives the tap half a second to take effect before the top layer is checked.
    driver.wait(0.5);
    if (!setUpHolds(state, "the shelf view", expectTop("ShelfViewLayer"))) return;
    if (!FrameLayer::createWithText(FrameLayer::YES_NO, MessageConstants::FrameLayer::ITEM_MAX,
                                    FrameLayer::fileName::WARNING)) {
        state.SkipWithError("the dialog did not open");
        return;
    }
    // The dialog gets a second before drawing starts, outside the timed loop.
    driver.wait(1);
    drawFrames(state);
}
BENCHMARK(BM_DrawADialogOverACloseUp)->Unit(benchmark::kMillisecond);

void BM_DrawTheMemoPadWith500Strokes(benchmark::State& state) {
    PlayDriver driver(benchOptions());
    if (!setUpHolds(state, "enter the game", enterGame(driver))) return;
    // A level drag to the left, from x 630 to x 500.
    driver.drag(630, 568, 500, 568);
    driver.wait(0.5);
    auto* pad = dynamic_cast<MemoLayer*>(PlayDriver::findBelow(
        SceneManager::getInstance()->currentLayer, [](stage::Node* n) { return dynamic_cast<MemoLayer*>(n) != nullptr; }));
    if (!pad || !pad->isVisible()) {
        state.SkipWithError("the swipe did not open the memo pad");
        return;
    }
    // Strokes already on the pad are subtracted later, so they cannot hide lost ones.
    const int before = pad->strokeCount();
    for (int i = 0; i < 500; ++i) {
        // Lays the strokes out in 20 rows of 25. Stroke 0 starts at (40, 250), stroke 24 at (568,
        // 250), stroke 25 at (40, 285) and stroke 499 at (568, 915). Each covers 15 by 20 in a
        // cell of 22 by 35, so neighbours do not touch.
        const float x = 40.f + float(i % 25) * 22.f, y = 250.f + float(i / 25) * 35.f;
        driver.drag(x, y, x + 15, y + 20, 0.05);
    }
    driver.wait(0.2);
    // With fewer strokes the timing would describe a lighter screen, so the run is given up.
    if (pad->strokeCount() - before < 500) {
        state.SkipWithError(("the pad drew " + std::to_string(pad->strokeCount() - before) + " of 500 strokes").c_str());
        return;
    }
    drawFrames(state);
}
BENCHMARK(BM_DrawTheMemoPadWith500Strokes)->Unit(benchmark::kMillisecond);

}  // namespace
