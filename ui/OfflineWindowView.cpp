#include "ui/OfflineWindowView.h"

#include <algorithm>
#include <cstdio>

#include "core/Localization.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "services/Services.h"
#include "ui/CanvasManager.h"

double OfflineWindowView::EffectiveSeconds(int64_t offlineSeconds, double boostAtReturn) {
    return PlayerState::OfflineEffectiveSeconds(offlineSeconds, boostAtReturn);
}

BigValue OfflineWindowView::Amount(double e) { return PlayerState::OfflineAmount(e); }

std::string OfflineWindowView::TimeText(int64_t seconds) {
    seconds = std::max<int64_t>(0, seconds);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lld : %02lld : %02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buf;
}

void OfflineWindowView::OnEnable() {
    CanvasManager* canvas = canvasManager();
    // The window takes the screen: the prize box hides, the city ignores taps.
    if (canvas) {
        SetShown(canvas->RandomPrizeWindow, false);
        canvas->isShowOfflinewView = true;
        SessionState::WindowShown(this);
    }
    isRewarded = false;
    // The payout waiting to be paid: the time away counted when the game came back (or
    // at an earlier start whose window was never closed). Shown without one (a window opened
    // directly), it is made from offlineSeconds now, and kept the same way.
    if (!PlayerState::HasOfflineReward()) {
        const double e = EffectiveSeconds(PlayerState::offlineSeconds, PlayerState::boostTimeAtReturn);
        PlayerState::SetOfflineReward(Amount(e), PlayerState::offlineSeconds);
    }
    PlayerState::SetSpeedBuffTime(PlayerState::speedBuffTime);
    offlineAmount = PlayerState::OfflineReward();
    const int64_t seconds = PlayerState::OfflineRewardSeconds();
    SetText(incomeText, offlineAmount.ToString());
    SetText(m_doubleIncome,
            Localization::Format("UiOfflineWithVideo",
                                 BigValue(offlineAmount.Mantissa() * kVideoMultiple, offlineAmount.Exponent())));
    SetText(m_times, "x" + std::to_string(kVideoMultiple));
    // Whether the time away reached the cap, and how long it was.
    SetText(Tip, LocalText(seconds >= PlayerState::MaxOfflineSeconds() ? "Tip1" : "Tip3"));
    SetText(TimeTip, TimeText(seconds));
    // The video that doubles the payout. (The online counter started again with the stamp
    // that counted these seconds.)
    ads_.Subscribe([this] { OnRewardedAdCompleted(); }, [this] { OnRewardedAdSkipped(); });
}

void OfflineWindowView::OnDisable() {
    ads_.Unsubscribe();
    // Still active: the scene itself is going away (a quit has paid already).
    if (gameObject()->activeInHierarchy()) return;
    CanvasManager* canvas = canvasManager();
    if (canvas) canvas->isShowOfflinewView = false;
    if (!isRewarded) GetReward(1);
    SessionState::WindowHidden(this);
}

void OfflineWindowView::OnApplicationQuit() {
    if (gameObject()->activeInHierarchy() && !isRewarded) GetReward(1);
}

void OfflineWindowView::BtnAdCallBack() {
    if (CanvasManager* canvas = canvasManager()) canvas->ShowRewardAd("Offline", ads_);
}

void OfflineWindowView::GetReward(int multiple) {
    if (isRewarded) return;
    isRewarded = true;
    // Cleared before the coins are added, in memory both: one save point holds the two, so the
    // payout is made exactly once whenever the game stops.
    PlayerState::ClearOfflineReward();
    if (CanvasManager* canvas = canvasManager())
        canvas->UpdateCoin(Wallet::Sign::Add, BigValue(offlineAmount.Mantissa() * multiple, offlineAmount.Exponent()));
    SetShown(gameObject(), false);
}

void OfflineWindowView::OnRewardedAdCompleted() {
    Services::SetVideoShowing(false);
    GetReward(kVideoMultiple);
}

void OfflineWindowView::OnRewardedAdSkipped() { Services::SetVideoShowing(false); }
