/*
 * Sums frame times and reads the ad service once per refresh, so both objects follow one answer.
 */
#include "ui/AdState.h"

#include "engine/Time.h"
#include "services/Services.h"

void AdState::Update() {
    timer += static_cast<float>(eng::Time::deltaTime());
    if (timer <= kRefreshSeconds) return;
    timer = 0;
    const bool ready = Services::ads().IsRewardedReady();
    SetShown(m_ready, ready);
    SetShown(m_notReady, !ready);
}
