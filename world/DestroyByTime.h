#pragma once
// DestroyByTime: destroys its object once the time since its creation exceeds m_destroyTime.
#include "core/OrvaneHelper.h"

class DestroyByTime : public OrvaneHelper {
public:
    /// Seconds the object lives.
    float m_destroyTime = 1.0f;
    void Update() override;

private:
    float age_ = 0;
};
