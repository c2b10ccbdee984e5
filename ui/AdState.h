#pragma once
// AdState: an indicator on a video button. Five times a second it shows `m_ready` while a
// rewarded video is ready and `m_notReady` while none is.
#include "core/OrvaneHelper.h"

namespace eng {
class GameObject;
}

class AdState : public OrvaneHelper {
public:
    static constexpr float kRefreshSeconds = 0.2f;

    eng::GameObject* m_ready = nullptr;
    eng::GameObject* m_notReady = nullptr;
    /// Starts at the refresh time, so the first frame already shows the right object.
    float timer = kRefreshSeconds;

    void Update() override;
};
