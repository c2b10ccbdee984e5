#include "ui/OfflineWindowView.h"

#include <algorithm>
#include <cstdio>

#include "core/Localization.h"
#include "core/PlayerState.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "services/Services.h"
#include "ui/CanvasManager.h"

namespace {
void SetText(eng::Text* t, const std::string& s) {
    if (t) t->text = s;
}
}  // namespace

double OfflineWindowView::EffectiveSeconds(int64_t offlineSeconds, double boostAtReturn) {
    const double away = static_cast<double>(std::max<int64_t>(0, offlineSeconds));
    return away + std::clamp(boostAtReturn, 0.0, away);
}

BigValue OfflineWindowView::Amount(double e) {
    const BigValue& in = PlayerState::incomeSecond;
    return BigValue(in.Mantissa() * (PlayerState::offLineIncomeBuffNum * 0.5) * PlayerState::incomeBuffNum * e, in.Exponent());
}

std::string OfflineWindowView::TimeText(int64_t seconds) {
    seconds = std::max<int64_t>(0, seconds);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lld : %02lld : %02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buf;
}

void OfflineWindowView::OnEnable() {
    CanvasManager* canvas = canvasManager();
    // 1.
    if (canvas) {
        SetShown(canvas->RandomPrizeWindow, false);
        canvas->isShowOfflinewView = true;
        canvas->isUILayer = true;
    }
    isRewarded = false;
    // 2.-3.
    const double e = EffectiveSeconds(PlayerState::offlineSeconds, PlayerState::boostTimeAtReturn);
    PlayerState::SetSpeedBuffTime(PlayerState::speedBuffTime);
    // 4.-5.
    offlineAmount = Amount(e);
    SetText(incomeText, offlineAmount.ToString());
    SetText(m_doubleIncome, BigValue(offlineAmount.Mantissa() * kVideoMultiple, offlineAmount.Exponent()).ToString());
    SetText(m_times, "x" + std::to_string(kVideoMultiple));
    // 6.-7.
    SetText(Tip, LocalText(PlayerState::offlineSeconds >= PlayerState::MaxOfflineSeconds() ? "Tip1" : "Tip3"));
    SetText(TimeTip, TimeText(PlayerState::offlineSeconds));
    // 8.
    ads_.Subscribe([this] { OnRewardedAdCompleted(); }, [this] { OnRewardedAdSkipped(); });
    PlayerState::onlineTime = 0;
}

void OfflineWindowView::OnDisable() {
    ads_.Unsubscribe();
    // Still active: the scene itself is going away (a quit has paid already).
    if (gameObject()->activeInHierarchy()) return;
    CanvasManager* canvas = canvasManager();
    if (canvas) canvas->isShowOfflinewView = false;
    if (!isRewarded) GetReward(1);
    if (canvas) canvas->isUILayer = false;
}

void OfflineWindowView::OnApplicationQuit() {
    if (gameObject()->activeInHierarchy() && !isRewarded) GetReward(1);
}

void OfflineWindowView::BtnAdCallBack() {
    if (CanvasManager* canvas = canvasManager()) canvas->ShowRewardAd("Offline");
}

void OfflineWindowView::GetReward(int multiple) {
    isRewarded = true;
    if (CanvasManager* canvas = canvasManager())
        canvas->UpdateCoin("+", BigValue(offlineAmount.Mantissa() * multiple, offlineAmount.Exponent()));
    SetShown(gameObject(), false);
}

void OfflineWindowView::OnRewardedAdCompleted() {
    Services::SetVideoShowing(false);
    if (CanvasManager* canvas = canvasManager()) canvas->CountVideoWatched();
    GetReward(kVideoMultiple);
}

void OfflineWindowView::OnRewardedAdSkipped() { Services::SetVideoShowing(false); }
