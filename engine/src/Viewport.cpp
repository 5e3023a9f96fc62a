/*
 * Fits the design area into the frame at one uniform scale, centred, and converts between pixels
 * and design units.
 */
#include "stage/Viewport.h"

#include <algorithm>

namespace stage {

Viewport::Viewport(const Size& design, int frameWidth, int frameHeight) : _design(design) {
    const float fw = float(frameWidth), fh = float(frameHeight);
    if (design.width > 0 && design.height > 0 && fw > 0 && fh > 0)
        _scale = std::min(fw / design.width, fh / design.height);
    // A 100x200 design in a 300x200 frame gets scale 1 and offset (100, 0).
    _offset = Vec2((fw - design.width * _scale) * 0.5f, (fh - design.height * _scale) * 0.5f);
    _toPixels.a = _scale;
    // Negative because pixel y grows downwards while design y grows upwards.
    _toPixels.d = -_scale;
    _toPixels.tx = _offset.x;
    _toPixels.ty = _offset.y + design.height * _scale;
}

Vec2 Viewport::toDesign(float px, float py) const { return _toPixels.inverse().apply(Vec2(px, py)); }

bool Viewport::containsPixel(float px, float py) const {
    return px >= _offset.x && py >= _offset.y && px <= _offset.x + _design.width * _scale &&
           py <= _offset.y + _design.height * _scale;
}

}  // namespace stage
