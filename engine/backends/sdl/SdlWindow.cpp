/*
 * Shows the stage in a resizable SDL window and turns SDL events into game input. show() draws
 * each frame into an offscreen canvas of the window surface's size and copies it across, poll()
 * drains the event queue into a DisplayInput, and pace() sleeps until the next frame is due.
 * Drawing and mouse mapping both build their viewport from the current surface size, so a touch
 * lands on what is seen there even after a resize.
 */
#include "sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "sdl/SdlCanvas.h"
#include "stage/Log.h"

namespace stage::sdl {

namespace {
constexpr double kTilt = 0.5;
// Room left for the title bar and the desktop's own panels.
constexpr int kScreenMargin = 80;
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, const Size& design) {
    // The frame is ready in memory: a plain copy to the window is all that is
    // needed, not a GL context (which in software costs more than drawing).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("window: %s", SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing: the
    // window would "open" and play unseen until killed.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        log("window: there is no display (SDL's video driver is \"%s\"; is DISPLAY or WAYLAND_DISPLAY set?)", driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Filled in beforehand so that, if the query leaves it untouched, taking the margin off again
    // gives the design's own height.
    SDL_Rect usable{0, 0, int(design.width), int(design.height) + kScreenMargin};
    SDL_GetDisplayUsableBounds(0, &usable);
    // The height is fitted first and the width follows from the design's shape. A 640x1136 design
    // on a desktop with 1040 usable rows gets min(1136, 960) = 960 rows and int(540.8) = 540
    // columns.
    const int height = std::max(200, std::min(int(design.height), usable.h - kScreenMargin));
    const int width = std::max(1, int(float(height) * design.width / design.height));
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        log("window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_StopTextInput();  // SDL starts with it on; off until the game opens a keyboard
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, design));
}

SdlWindow::SdlWindow(SDL_Window* window, const Size& design) : _window(window), _design(design) {
    // The first pace() measures its interval from here, not from zero.
    _lastPace = SDL_GetPerformanceCounter();
}

SdlWindow::~SdlWindow() {
    // The drawer works on a reference to the canvas, so it goes first; both go before the window
    // and SDL's video subsystem.
    _drawer.reset();
    _canvas.reset();
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::frameSize(int& w, int& h) const {
    // Stays 0 by 0 when SDL has no surface to give.
    w = h = 0;
    if (SDL_Surface* surface = SDL_GetWindowSurface(_window)) {
        w = surface->w;
        h = surface->h;
    }
}

Viewport SdlWindow::viewport() const {
    int w = 0, h = 0;
    frameSize(w, h);
    return Viewport(_design, w, h);
}

Vec2 SdlWindow::toDesign(int x, int y) const {
    // Mouse positions are in window points; the drawing may have more pixels.
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    frameSize(pw, ph);
    // In a window 400 points wide with an 800 pixel surface, x = 100 becomes pixel 200 before the
    // viewport maps it to design units. The max() calls keep a zero window size from dividing by
    // zero.
    return viewport().toDesign(float(x) * float(pw) / float(std::max(ww, 1)),
                               float(y) * float(ph) / float(std::max(wh, 1)));
}

void SdlWindow::poll(DisplayInput& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                input.closed();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: input.closed(); break;
                    // Minimizing a window can also take its focus, so hidden() may come twice in a
                    // row; likewise shown() on the way back.
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST: input.hidden(); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED: input.shown(); break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // _pressed pairs each press with one release, and motion is passed on only between
                // the two, as a finger that hovers reports nothing.
                if (e.button.button == SDL_BUTTON_LEFT && !_pressed) {
                    _pressed = true;
                    input.pressed(toDesign(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (_pressed) input.moved(toDesign(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && _pressed) {
                    _pressed = false;
                    input.released(toDesign(e.button.x, e.button.y));
                }
                break;
            case SDL_KEYDOWN: {
                const SDL_Keycode key = e.key.keysym.sym;
                // Auto-repeat is filtered for the arrows only, so a held backspace goes on
                // erasing.
                if ((key == SDLK_LEFT || key == SDLK_RIGHT) && !e.key.repeat) {
                    // The latest arrow pressed wins over one still held.
                    _tiltKey = key == SDLK_LEFT ? -1 : 1;
                    input.tilted(kTilt * _tiltKey);
                } else if (_textInput && key == SDLK_BACKSPACE) {
                    input.erased();
                } else if (_textInput && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
                    input.confirmed();
                }
                break;
            }
            case SDL_KEYUP: {
                const SDL_Keycode key = e.key.keysym.sym;
                // Only the arrow that set the current tilt levels it. With left held, pressing
                // right and then letting go of left keeps the tilt at +0.5.
                if ((key == SDLK_LEFT && _tiltKey < 0) || (key == SDLK_RIGHT && _tiltKey > 0)) {
                    _tiltKey = 0;
                    input.tilted(0);
                }
                break;
            }
            case SDL_TEXTINPUT:
                if (_textInput) input.typed(e.text.text);
                break;
            default:
                break;
        }
    }
}

void SdlWindow::show() {
    SDL_Surface* window = SDL_GetWindowSurface(_window);
    // Without a usable surface the frame is skipped, and the canvas is kept for a later call.
    if (!window || window->w <= 0 || window->h <= 0) return;
    if (!_canvas || _canvas->width() != window->w || _canvas->height() != window->h) {
        // The drawer refers to the old canvas, so it must go before that canvas is replaced.
        _drawer.reset();
        _canvas = std::make_unique<OffscreenCanvas>(window->w, window->h);
        _drawer = std::make_unique<Renderer>(*_canvas);
    }
    _drawer->drawFrame(Viewport(_design, window->w, window->h));
    SDL_Surface* frame = const_cast<SDL_Surface*>(_canvas->target());
    // Copies the pixels as they are; with blending on, any that are not opaque would mix with the
    // window's previous frame.
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(frame, nullptr, window, nullptr);
    SDL_UpdateWindowSurface(_window);
}

void SdlWindow::pace(double interval) {
    const uint64_t freq = SDL_GetPerformanceFrequency();
    // Counted from the previous due time rather than from now, so small errors in sleeping do not
    // add up. A frame up to a tenth of a second late keeps the schedule, which shortens the next
    // wait or skips it; a later one restarts the schedule from now. At an interval of 0.016 s, a
    // frame 0.005 s late leaves 0.011 s until the next is due.
    const uint64_t due = _lastPace + uint64_t(interval * double(freq));
    uint64_t now = SDL_GetPerformanceCounter();
    if (now < due) {
        // Whole milliseconds, rounded down: 16.7 ms left asks for a sleep of 16.
        SDL_Delay(uint32_t((due - now) * 1000 / freq));
        now = SDL_GetPerformanceCounter();
    }
    // A late frame does not make the next ones hurry.
    _lastPace = now > due + freq / 10 ? now : due;
}

void SdlWindow::setTextInput(bool on) {
    // Repeated calls with the same value do not reach SDL. The flag starts off, matching the state
    // open() leaves SDL in, and poll() also uses it to gate typing, erasing and confirming.
    if (on == _textInput) return;
    _textInput = on;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace stage::sdl
