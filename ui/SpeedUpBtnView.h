#pragma once
// SpeedUpBtnView: the speed-up button on the HUD. It shows the boost time left and draws the
// eye with two effects while no boost runs and a video is ready.
#include "core/OrvaneHelper.h"

namespace eng {
class Text;
}

class SpeedUpBtnView : public OrvaneHelper {
public:
    static constexpr float kRefresh = 0.1f;

    eng::GameObject* m_stopEffect = nullptr;
    eng::GameObject* m_stopEffect2 = nullptr;
    eng::Text* m_timeText = nullptr;

    /// Time text and effects from the boost left and the ad network now.
    void Refresh();

    void OnEnable() override;

private:
    eng::Coroutine RefreshLoop();
};
