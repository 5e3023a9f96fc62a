// A fresh engine with one running scene, drawn offscreen on demand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sdl/SdlCanvas.h"
#include "stage/Engine.h"
#include "stage/Files.h"
#include "stage/Log.h"
#include "stage/Node.h"
#include "stage/Render.h"

namespace rendertest {

// Each test here gets a freshly reset engine running an empty scene, adds nodes to it, calls
// draw() and checks pixels of the returned image. The fixture swaps in its own search paths and
// puts the previous ones back afterwards, since the engine and file lookup are shared by the whole
// process. Canvas and renderer are built on the first draw and kept while the frame size stays the
// same. Colours are compared channel by channel with a small tolerance, so 252 passes for 255 but
// 251 does not.
inline bool same(const stage::Color4B& a, const stage::Color4B& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

inline std::string show(const stage::Color4B& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

const stage::Color4B kBlack(0, 0, 0, 255);
const stage::Color4B kWhite(255, 255, 255, 255);
const stage::Color4B kRed(255, 0, 0, 255);
const stage::Color4B kGreen(0, 255, 0, 255);
const stage::Color4B kBlue(0, 0, 255, 255);

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage::Engine::get().reset();
        stage::LogCapture::get().clear();
        savedPaths = stage::Files::get().getSearchPaths();
        stage::Files::get().setSearchPaths({std::string(TEST_DATA_DIR) + "/layouts/pictures"});
        scene = stage::Scene::create();
        stage::Engine::get().runWithScene(scene);
    }
    void TearDown() override {
        // The renderer was built on a reference to the canvas, so it goes first.
        renderer.reset();
        canvas.reset();
        stage::Files::get().setSearchPaths(savedPaths);
        stage::Engine::get().reset();
    }

    // Draws the engine's frame for a design area shown in a frame of the given size.
    stage::Image draw(float designW = 200, float designH = 200, int frameW = 200, int frameH = 200) {
        // Only a new frame size forces a rebuild; a changed design area just gets a new viewport
        // below.
        if (!canvas || canvas->width() != frameW || canvas->height() != frameH) {
            renderer.reset();
            canvas = std::make_unique<stage::sdl::OffscreenCanvas>(frameW, frameH);
            renderer = std::make_unique<stage::Renderer>(*canvas);
        }
        viewport = stage::Viewport(stage::Size(designW, designH), frameW, frameH);
        renderer->drawFrame(viewport);
        return canvas->read(viewport.designToPixels());
    }

    stage::ColorLayer* layer(const stage::Color4B& c, float w, float h, stage::Node* parent = nullptr, int z = 0) {
        auto* l = stage::ColorLayer::create(c, w, h);
        (parent ? parent : scene)->addChild(l, z);
        return l;
    }

    stage::Scene* scene = nullptr;
    std::vector<std::string> savedPaths;
    std::unique_ptr<stage::sdl::OffscreenCanvas> canvas;
    std::unique_ptr<stage::Renderer> renderer;
    stage::Viewport viewport;
};

}  // namespace rendertest

// When the comparison fails, the message evaluates the arguments again, so pass a stored image: a
// draw() call written here would render a second time.
#define EXPECT_PIXEL(image, x, y, colour)                                                                  \
    EXPECT_TRUE(rendertest::same((image).atDesign(x, y), colour))                                          \
        << "at (" << (x) << ", " << (y) << ") found " << rendertest::show((image).atDesign(x, y)) << " not " \
        << rendertest::show(colour)
