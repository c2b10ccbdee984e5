/*
 * Polls the stored boost time and the ad readiness in a coroutine started on each enable.
 */
#include "ui/SpeedUpBtnView.h"

#include "core/PlayerState.h"
#include "engine/ui/Text.h"
#include "services/Services.h"
#include "ui/BoostTexts.h"

void SpeedUpBtnView::OnEnable() {
    // The loop waits before its first refresh, so without this call the button would show old
    // values for 0.1 s.
    Refresh();
    StartCoroutine(RefreshLoop());
}

eng::Coroutine SpeedUpBtnView::RefreshLoop() {
    for (;;) {
        co_await eng::WaitSeconds(kRefresh);
        Refresh();
    }
}

void SpeedUpBtnView::Refresh() {
    const float left = PlayerState::speedBuffTime;
    if (m_timeText) m_timeText->text = boost_texts::ClockText(left);
    const bool call = left <= 0 && Services::ads().IsRewardedReady();
    SetShown(m_stopEffect, call);
    SetShown(m_stopEffect2, call);
}
