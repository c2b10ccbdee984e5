#pragma once
// zhuan: turns its object by -8 degrees about its z axis every frame (spinning decorations).
#include "core/OrvaneHelper.h"

class zhuan : public OrvaneHelper {
public:
    static constexpr float kStepDegrees = -8.0f;
    void Update() override { transform().localEulerAngles.z += kStepDegrees; }
};
