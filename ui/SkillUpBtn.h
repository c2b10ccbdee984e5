#pragma once
// SkillUpBtn: the skill button on the HUD; its badge shows while some skill's next step costs
// less than the coins.
#include "core/OrvaneHelper.h"

class SkillUpBtn : public OrvaneHelper {
public:
    static constexpr float kFirstCheck = 0.2f;
    static constexpr float kCheckInterval = 1.0f;

    eng::GameObject* m_btn = nullptr;
    eng::GameObject* m_canLevelUp = nullptr;
    eng::GameObject* m_skillUpWindow = nullptr;

    /// Shows the skill window.
    void OnClick();
    /// The badge: some kind 1..5 has a step not owned whose price is below the coins.
    void CheckBadge();

    void OnEnable() override;

private:
    eng::Coroutine CheckLoop();
};
