#include "stage/Affine.h"

#include <limits>

namespace stage {

Affine Affine::then(const Affine& o) const {
    Affine r;
    r.a = o.a * a + o.c * b;
    r.b = o.b * a + o.d * b;
    r.c = o.a * c + o.c * d;
    r.d = o.b * c + o.d * d;
    r.tx = o.a * tx + o.c * ty + o.tx;
    r.ty = o.b * tx + o.d * ty + o.ty;
    return r;
}

Affine Affine::inverse() const {
    double det = double(a) * d - double(b) * c;
    if (det == 0.0) {
        // A node scaled to nothing has no inside: every point maps far away,
        // so no hit test passes.
        Affine far;
        far.a = far.b = far.c = far.d = 0.f;
        far.tx = far.ty = std::numeric_limits<float>::infinity();
        return far;
    }
    Affine r;
    r.a = float(d / det);
    r.b = float(-b / det);
    r.c = float(-c / det);
    r.d = float(a / det);
    r.tx = float((double(c) * ty - double(d) * tx) / det);
    r.ty = float((double(b) * tx - double(a) * ty) / det);
    return r;
}

}  // namespace stage
