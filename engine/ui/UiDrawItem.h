#pragma once
// One widget to draw, as UiSystem::CollectDrawList hands it to the renderer. Every position
// is in screen pixels of the game's view: top-left origin, y down (the same as pointer input).
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace eng {

class Image;
class Text;

struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Image;
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;  // set when kind == Image
    const Text* text = nullptr;    // set when kind == Text
    GameObject* object = nullptr;

    /// Exact corners: top-left, top-right, bottom-right, bottom-left of the widget as laid
    /// out (with rotation, scale and mirroring). UV (0,1) (1,1) (1,0) (0,0) in that order.
    Vec2 quad[4];
    /// Bounds of the quad (equal to it when not rotated).
    Rect rect;
    /// Centre and unrotated size of the widget; rotation in degrees, counter-clockwise as
    /// seen on screen, about the centre. Text is laid out in size, then turned.
    Vec2 center;
    Vec2 size;
    float rotation = 0;
    /// Pixels per canvas unit at this widget (canvas scale x object scales): multiply
    /// font sizes, outline widths and corner radii by it.
    float scale = 1;

    /// Graphic colour (with the button tint) whose alpha includes `alpha`.
    Color color;
    /// Product of the CanvasGroup alphas above the widget.
    float alpha = 1;

    /// Scissor: draw only inside clipRect when clipped.
    bool clipped = false;
    Rect clipRect;

    int sortingOrder = 0;  // of the root canvas
};

}  // namespace eng
