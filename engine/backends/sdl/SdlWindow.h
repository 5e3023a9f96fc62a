// A portrait desktop window through SDL: the frame drawn with the show-all
// fit, the mouse as the finger, arrow keys as tilt, SDL text input as the
// phone keyboard.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "stage/Display.h"
#include "stage/Render.h"

struct SDL_Window;

namespace stage::sdl {

class OffscreenCanvas;

class SdlWindow : public Display {
public:
    // Opens the window, sized to fit the screen with the design's shape;
    // null (and a log line) when no window can be opened.
    static std::unique_ptr<SdlWindow> open(const std::string& title, const Size& design);
    ~SdlWindow() override;

    void poll(DisplayInput& input) override;
    void show() override;
    void pace(double interval) override;
    void setTextInput(bool on) override;
    Viewport viewport() const override;

private:
    SdlWindow(SDL_Window* window, const Size& design);
    void frameSize(int& w, int& h) const;
    Vec2 toDesign(int x, int y) const;

    SDL_Window* _window;
    Size _design;
    // Frames are drawn offscreen, as snapshots are, then copied to the window.
    std::unique_ptr<OffscreenCanvas> _canvas;
    std::unique_ptr<Renderer> _drawer;
    uint64_t _lastPace = 0;
    bool _pressed = false;
    int _tiltKey = 0;  // the arrow key held, as -1 / +1
    bool _textInput = false;
};

}  // namespace stage::sdl
