#pragma once
// Graphic: a UI component that can draw (Image, Text) and catch pointer presses in its
// rectangle. A Graphic that draws nothing (drawKind None) can still catch presses.
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace eng {

class RectTransform;

enum class UiDrawKind { None, Image, Text };

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    /// Whether presses on this graphic are caught (they then do not reach what is behind).
    bool raycastTarget = true;

    /// What the renderer draws for it.
    virtual UiDrawKind drawKind() const { return UiDrawKind::None; }
    /// Extra filter after the rectangle test; false lets the press pass through.
    virtual bool IsRaycastLocationValid(Vec2 /*screenPoint*/) const { return true; }
    RectTransform* rectTransform() const;
};

}  // namespace eng
