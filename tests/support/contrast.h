// Relative-luminance contrast (WCAG 2) between two colours, the measure the
// readability tests hold drawing to. Worked out here on its own rather than
// taken from the renderer, so a fault there is caught, not restated.
#pragma once

#include <algorithm>
#include <cmath>

namespace testsupport {

template <class Colour>
double luminance(const Colour& c) {
    const auto channel = [](double v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

template <class Colour>
double contrast(const Colour& a, const Colour& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace testsupport
