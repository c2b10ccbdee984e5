/*
 * Keeps the fill amount in range and turns it into the visible part of the unit square.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace eng {

void Image::SetFillAmount(float v) { fillAmount_ = std::isnan(v) ? 0.0f : Clamp01(v); }

Rect Image::FillUv() const {
    float f = fillAmount_;
    if (type != Type::Filled) return {0, 0, 1, 1};
    switch (fillMethod) {
        // With f = 0.25, origin 1 shows u from 0.75 to 1.
        case FillMethod::Horizontal: return fillOrigin == 1 ? Rect{1 - f, 0, f, 1} : Rect{0, 0, f, 1};
        case FillMethod::Vertical: return fillOrigin == 1 ? Rect{0, 1 - f, 1, f} : Rect{0, 0, 1, f};
        case FillMethod::Radial360: break;
    }
    return {0, 0, 1, 1};
}

}  // namespace eng
