#pragma once
// UIScale: when it starts, its canvas scaler matches width and height equally.
#include "engine/GameObject.h"

class UIScale : public eng::Component {
public:
    void Start() override;
};
