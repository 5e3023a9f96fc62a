// Where the design area sits in a window's or a canvas's frame.
#pragma once

#include "stage/Affine.h"
#include "stage/Base.h"

namespace stage {

// Show-all fit of the design area into a frame: one uniform scale, centred,
// with bars where the shapes differ.
class Viewport {
public:
    Viewport() = default;
    Viewport(const Size& design, int frameWidth, int frameHeight);
    float scale() const { return _scale; }
    // Pixel offset of the design area's top-left corner.
    Vec2 offset() const { return _offset; }
    const Size& design() const { return _design; }
    // Design (y up) to frame pixels (y down).
    const Affine& designToPixels() const { return _toPixels; }
    // A frame pixel back to design coordinates.
    Vec2 toDesign(float px, float py) const;
    bool containsPixel(float px, float py) const;

private:
    Size _design{640.f, 1136.f};
    float _scale = 1.f;
    Vec2 _offset;
    Affine _toPixels;
};

}  // namespace stage
