// The drawing module opened by the play driver: it must draw with the
// game's own engine (one Files, one running scene), not a copy of its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PlayDriver.h"
#include "stage/Backends.h"
#include "stage/Engine.h"
#include "stage/Files.h"
#include "stage/Log.h"
#include "stage/Node.h"
#include "stage/Render.h"
#include "stage/Widgets.h"

namespace {

bool near(const stage::Color4B& a, const stage::Color4B& b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

TEST(DrawingModule, LoadsOnceAndKeepsItsAnswer) {
    const stage::DrawingBackend* backend = stage::drawingBackend();
    ASSERT_NE(backend, nullptr) << "the module next to the tests did not load";
    EXPECT_EQ(stage::drawingBackend(), backend);
}

TEST(DrawingModule, AModuleThatCannotBeLoadedIsNullAndSaysWhy) {
    stage::LogCapture::get().clear();
    EXPECT_EQ(stage::loadDrawingBackend("/nonexistent/libstage_sdl.so"), nullptr);
    EXPECT_TRUE(stage::LogCapture::get().contains("drawing backend: cannot load /nonexistent/libstage_sdl.so"));
    EXPECT_NE(stage::drawingBackendProblem().find("cannot load /nonexistent/libstage_sdl.so"), std::string::npos);
    // The module loaded before stays in use.
    EXPECT_NE(stage::drawingBackend(), nullptr);
}

TEST(DrawingModule, ASnapshotFindsPicturesInTheGamesSearchPaths) {
    PlayDriver driver;
    driver.start();
    driver.wait(1);
    const stage::DrawingBackend* backend = stage::drawingBackend();
    ASSERT_NE(backend, nullptr);

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("drawing-module-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string name = "drawing_module_probe.png";
    const std::vector<uint8_t> green = {0, 200, 0, 255};
    ASSERT_TRUE(backend->savePng(stage::Image(1, 1, green, stage::Affine()), (dir / name).string()));

    // Only the game's Files knows this folder: a module with its own copy
    // would not find the picture and draw the placeholder instead.
    stage::Files& files = stage::Files::get();
    const std::vector<std::string> saved = files.getSearchPaths();
    files.addSearchPath(dir.string());
    auto* probe = stage::ImageView::create(name);
    probe->setContentSize(stage::Size(100, 100));
    probe->setPosition(320, 568);
    stage::Engine::get().getRunningScene()->addChild(probe, 1000);
    const stage::Image shot = driver.snapshot();
    files.setSearchPaths(saved);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);

    ASSERT_FALSE(shot.empty());
    const stage::Color4B seen = shot.atDesign(320, 568);
    EXPECT_TRUE(near(seen, stage::Color4B(0, 200, 0, 255)))
        << "found (" << int(seen.r) << ", " << int(seen.g) << ", " << int(seen.b) << ")";
    EXPECT_FALSE(near(seen, stage::Renderer::placeholderColour(name)));
}

}  // namespace
