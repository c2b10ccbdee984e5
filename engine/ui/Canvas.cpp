/*
 * Converts the screen size to canvas units; an enabled scaler on the same object overrides the
 * canvas's own factor.
 */
#include "engine/ui/Canvas.h"

#include "engine/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace eng {

float Canvas::EffectiveScaleFactor() const {
    float s = scaleFactor;
    if (auto* scaler = gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        s = scaler->ScaleFactorFor(Screen::Size());
    // Size() divides by this, hence 1 for zero or negative.
    return s > 0 ? s : 1.0f;
}

Vec2 Canvas::Size() const {
    Vec2 screen = Screen::Size();
    float s = EffectiveScaleFactor();
    return {screen.x / s, screen.y / s};
}

}  // namespace eng
