// The 2D affine transform that nodes, the renderer and the canvases share.
#pragma once

#include "stage/Base.h"

namespace stage {

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine then(const Affine& outer) const;  // outer * this
    Affine inverse() const;
};

}  // namespace stage
