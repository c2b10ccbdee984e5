/*
 * Starts a check loop whenever the button is enabled; each pass shows the badge if one of the
 * skill kinds 1 to 5 can be bought and hides it otherwise.
 */
#include "ui/SkillUpBtn.h"

#include "ui/SkillUpItem.h"

void SkillUpBtn::OnEnable() { StartCoroutine(CheckLoop()); }

eng::Coroutine SkillUpBtn::CheckLoop() {
    co_await eng::WaitSeconds(kFirstCheck);
    for (;;) {
        CheckBadge();
        co_await eng::WaitSeconds(kCheckInterval);
    }
}

void SkillUpBtn::CheckBadge() {
    bool any = false;
    for (int kind = 1; kind <= 5 && !any; ++kind) any = SkillUpItem::CanBuy(kind);
    SetShown(m_canLevelUp, any);
}

void SkillUpBtn::OnClick() { SetShown(m_skillUpWindow, true); }
