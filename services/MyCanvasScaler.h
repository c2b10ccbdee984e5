#pragma once
// MyCanvasScaler: adapts its object to the screen's shape once when created, with
// r = screen height / width: the canvas scaler's match, an in-canvas panel's rectangle, the
// background's offset or the main camera's size, as its type says.
#include "engine/GameObject.h"

class MyCanvasScaler : public eng::Component {
public:
    enum Type { Unknown = 0, OutCanvas = 1, InCanvas = 2, InBackGround = 3, MainCamera = 4 };

    explicit MyCanvasScaler(Type type = Unknown) : m_type(type) {}
    void Awake() override;
    /// Applies the adaptation for a screen of height / width `r`.
    void Apply(float r);

    Type m_type;
};
