#pragma once
// Canvas: the root of a UI tree drawn over the 3D scene (screen-space overlay). Its
// rectangle is the whole screen in canvas units (screen pixels / scale factor), with the
// origin at the centre. Canvases draw in sortingOrder, then scene order; a Canvas below
// another one is part of that one's tree.
#include "engine/GameObject.h"

namespace eng {

class Canvas : public Component {
public:
    /// Higher orders draw later (on top) and are asked first for pointer presses.
    int sortingOrder = 0;
    /// Canvas units -> pixels when no enabled CanvasScaler sits on the same object.
    float scaleFactor = 1.0f;

    /// Pixels per canvas unit now (the scaler's answer for the engine's screen size).
    float EffectiveScaleFactor() const;
    /// Size of the canvas in canvas units (the screen divided by the scale factor).
    Vec2 Size() const;
    /// A root object carrying Canvas, a RectTransform and a 540 x 960 CanvasScaler (made in
    /// RectTransform.cpp, beside the other interface objects' factory).
    static Canvas* Create(Scene& scene, std::string name, int sortingOrder = 0, float matchWidthOrHeight = 0.5f);
};

}  // namespace eng
