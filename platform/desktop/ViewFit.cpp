/*
 * Fits the largest view of a given aspect into the drawable and maps pointer positions back into
 * it; the two mapping methods use the sizes and offsets that Compute stored.
 */
#include "platform/desktop/ViewFit.h"

#include <algorithm>
#include <cmath>

namespace desk {

ViewFit ViewFit::Compute(int windowW, int windowH, int drawableW, int drawableH, int aspectW, int aspectH) {
    ViewFit f;
    // A size of zero or less becomes 1, which keeps the divisions here and in WindowToView
    // defined.
    f.windowW = std::max(1, windowW);
    f.windowH = std::max(1, windowH);
    f.drawableW = std::max(1, drawableW);
    f.drawableH = std::max(1, drawableH);
    const double aspect = static_cast<double>(std::max(1, aspectW)) / std::max(1, aspectH);
    // A 1920x1080 drawable at 9:16 compares 1.78 with 0.5625, so h is 1080, w is 607.5 rounded to
    // 608 and x is 656.
    if (static_cast<double>(f.drawableW) / f.drawableH > aspect) {  // wider: bars left and right
        f.h = f.drawableH;
        f.w = std::max(1, static_cast<int>(std::lround(f.drawableH * aspect)));
    } else {  // taller: bars above and below
        f.w = f.drawableW;
        f.h = std::max(1, static_cast<int>(std::lround(f.drawableW / aspect)));
    }
    f.x = (f.drawableW - f.w) / 2;
    f.y = (f.drawableH - f.h) / 2;
    return f;
}

eng::Vec2 ViewFit::NormalizedToView(float nx, float ny) const {
    float px = nx * static_cast<float>(drawableW) - static_cast<float>(x);
    float py = ny * static_cast<float>(drawableH) - static_cast<float>(y);
    // A point on a bar lands on the nearest view edge; the far edge gives w or h itself, one past
    // the last pixel index.
    return {std::clamp(px, 0.0f, static_cast<float>(w)), std::clamp(py, 0.0f, static_cast<float>(h))};
}

eng::Vec2 ViewFit::WindowToView(float wx, float wy) const {
    return NormalizedToView(wx / static_cast<float>(windowW), wy / static_cast<float>(windowH));
}

}  // namespace desk
