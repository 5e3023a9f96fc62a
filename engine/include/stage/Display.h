// A window the engine's frames are shown in, and the input it gathers there.
// Positions reach the input already mapped back to design coordinates.
#pragma once

#include <string>

#include "stage/Base.h"
#include "stage/Viewport.h"

namespace stage {

class DisplayInput {
public:
    virtual ~DisplayInput() = default;
    // The finger: press, drag, lift.
    virtual void pressed(const Vec2& /*design*/) {}
    virtual void moved(const Vec2& /*design*/) {}
    virtual void released(const Vec2& /*design*/) {}
    virtual void closed() {}
    // Minimised or out of focus, and back.
    virtual void hidden() {}
    virtual void shown() {}
    // Device tilt along x, in g; 0 when level again.
    virtual void tilted(double /*x*/) {}
    // Keyboard, while text input is on: typed text, a deletion, confirmation.
    virtual void typed(const std::string& /*text*/) {}
    virtual void erased() {}
    virtual void confirmed() {}
};

class Display {
public:
    virtual ~Display() = default;
    // Hands every waiting event to the input.
    virtual void poll(DisplayInput& input) = 0;
    // Draws the engine's current frame and shows it.
    virtual void show() = 0;
    // Waits until `interval` seconds have passed since the last wait.
    virtual void pace(double interval) = 0;
    // A text keyboard (an input method may compose into it).
    virtual void setTextInput(bool on) = 0;
    virtual Viewport viewport() const = 0;
};

}  // namespace stage
