#pragma once
// NoDrawingRayCast: an invisible tap area. It draws nothing and is never redrawn, but
// catches taps in its rectangle (they do not reach what lies behind).
#include "engine/ui/Graphic.h"

class NoDrawingRayCast : public eng::Graphic {
public:
    NoDrawingRayCast() { raycastTarget = true; }
    eng::UiDrawKind drawKind() const override { return eng::UiDrawKind::None; }
};
