#pragma once
// CanvasScaler: picks the canvas scale factor from the screen size so that a layout made
// for the reference resolution fits: match 0 follows the width, 1 the height, between them
// a logarithmic blend. The letterbox around the game's view is the backend's concern.
#include "engine/GameObject.h"

namespace eng {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{540, 960};
    /// 0 = match width, 1 = match height (clamped to 0..1).
    float matchWidthOrHeight = 0.0f;
    /// Used by ConstantPixelSize.
    float scaleFactor = 1.0f;

    /// Pixels per canvas unit for a screen of this size.
    float ScaleFactorFor(Vec2 screenSize) const;
};

}  // namespace eng
