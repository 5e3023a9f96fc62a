// Drawing, pictures, windows and sound come from a backend module that is
// loaded only when something asks for them, so a headless run never loads a
// display library.
#pragma once

#include <memory>
#include <string>

#include "stage/Audio.h"
#include "stage/Base.h"
#include "stage/Canvas.h"
#include "stage/Display.h"

namespace stage {

// A canvas drawn in memory, whose pixels can be read back.
class PixelCanvas : public Canvas {
public:
    // The pixels drawn so far, with the design mapping they were drawn with.
    virtual Image read(const Affine& designToPixels) const = 0;
};

class DrawingBackend {
public:
    virtual ~DrawingBackend() = default;
    virtual std::unique_ptr<PixelCanvas> makeOffscreenCanvas(int width, int height) const = 0;
    // False (and a log line) on failure.
    virtual bool savePng(const Image& image, const std::string& path) const = 0;
    // Null (and a log line) when no window can be opened.
    virtual std::unique_ptr<Display> openWindow(const std::string& title, const Size& design) const = 0;
    // Null when no audio device can be opened.
    virtual std::unique_ptr<SoundOutput> openSoundOutput() const = 0;
};

// The module's one entry point.
#define STAGE_BACKEND_ENTRY "stage_sdl_backend"
extern "C" {
typedef const DrawingBackend* (*BackendEntry)();
}

// Loaded on first call and kept: $STAGE_DRAWING_BACKEND when set, else the
// module next to the executable, else where the build put it. Null (logged
// once) when none loads.
const DrawingBackend* drawingBackend();
// Loads the module at `path` now; null (and a log line) when it cannot.
const DrawingBackend* loadDrawingBackend(const std::string& path);
// Why the last load failed, as logged; "" after a load that worked.
const std::string& drawingBackendProblem();

}  // namespace stage
