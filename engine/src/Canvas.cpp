/*
 * Reads single pixels of an RGBA image; a position outside it gives transparent black.
 */
#include "stage/Canvas.h"

#include <cmath>

namespace stage {

Color4B Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color4B(0, 0, 0, 0);
    const uint8_t* p = &_rgba[(size_t(y) * size_t(_width) + size_t(x)) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

Color4B Image::atDesign(float x, float y) const {
    const Vec2 p = _toPixels.apply(Vec2(x, y));
    // floor, since a cast would turn -0.5 into pixel 0 instead of -1.
    return at(int(std::floor(p.x)), int(std::floor(p.y)));
}

}  // namespace stage
