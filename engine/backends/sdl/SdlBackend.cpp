// The module's entry: everything drawn, shown or heard through SDL.
#include "sdl/SdlCanvas.h"
#include "sdl/SdlSound.h"
#include "sdl/SdlWindow.h"
#include "stage/Backends.h"

namespace stage::sdl {
namespace {

// Stateless, so one shared const instance can serve every caller. The sdl:: prefix in savePng
// picks the free function; without it the method would call itself.
class SdlBackend : public DrawingBackend {
public:
    std::unique_ptr<PixelCanvas> makeOffscreenCanvas(int width, int height) const override {
        return std::make_unique<OffscreenCanvas>(width, height);
    }
    bool savePng(const Image& image, const std::string& path) const override { return sdl::savePng(image, path); }
    std::unique_ptr<Display> openWindow(const std::string& title, const Size& design) const override {
        return SdlWindow::open(title, design);
    }
    std::unique_ptr<SoundOutput> openSoundOutput() const override { return SdlSound::open(); }
};

}  // namespace
}  // namespace stage::sdl

// C linkage gives the module an unmangled name to be looked up by. The object is built on the
// first call and stays owned here, so callers must not delete it.
extern "C" __attribute__((visibility("default"))) const stage::DrawingBackend* stage_sdl_backend() {
    static const stage::sdl::SdlBackend backend{};
    return &backend;
}
