#pragma once
// Image: a sprite (by resource name) tinted by colour; plain, nine-sliced or partly filled.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace eng {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    /// Sprite resource name ("Sprites/..."); empty draws a plain coloured rectangle.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom,
    /// 1 right, 2 top, 3 left (where the filled sector starts).
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Keep the sprite's aspect inside the rectangle (letterboxed).
    bool preserveAspect = false;
    /// Rounded corners for plain panels, in canvas units (0: square).
    float cornerRadius = 0;
    /// Nine-slice border in canvas units for Sliced (0: the sprite's own border).
    float sliceBorder = 0;

    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1 (NaN counts as 0).
    void SetFillAmount(float v);
    /// Part of the image shown by a Horizontal or Vertical fill, in normalised coordinates
    /// (u right, v up); the whole unit square for other types and methods.
    Rect FillUv() const;

    UiDrawKind drawKind() const override { return UiDrawKind::Image; }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace eng
