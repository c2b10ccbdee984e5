/*
 * Derives pixels per canvas unit from a fixed factor or from the screen's ratio to the reference
 * resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace eng {

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    float m = Clamp01(matchWidthOrHeight);
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    // Opposite ratios cancel: width x2 and height x0.5 at m = 0.5 give 2^0 = 1.
    return std::exp2(logW + (logH - logW) * m);
}

}  // namespace eng
