/*
 * Sells boost time in fixed grants, for a video or for diamonds; both ways end in GetReward, which
 * raises PlayerState::speedBuffTime. Update redraws the bars and the clock from that value each
 * frame, so the paying code touches no widgets. Ad results reach the window through ads_, which is
 * subscribed in OnEnable and released in OnDisable.
 */
#include "ui/SpeedUpWindowView.h"

#include <algorithm>

#include "core/Localization.h"
#include "core/PlayerState.h"
#include "core/SessionState.h"
#include "core/Wallet.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/Services.h"
#include "ui/BoostTexts.h"
#include "ui/CanvasManager.h"

// 10800 s gives 10800 * 440 / 43200 = 110 units; the clamp keeps the bar within 0 to 440.
float SpeedUpWindowView::ProgressWidth(float seconds) { return std::clamp(seconds, 0.0f, kMaxTime) * kBarWidth / kMaxTime; }

float SpeedUpWindowView::PreviewWidth(float seconds) {
    // Nothing stored, nothing to preview: an empty clock shows an empty bar, not a quarter.
    if (seconds <= 0) return 0;
    // With 10800 s left the bar stands for 21600 s, 220 units; from 32400 s on it is full.
    return std::min(kBarWidth, (seconds + kGrant) * kBarWidth / kMaxTime);
}

void SpeedUpWindowView::OnEnable() {
    if (price) price->text = "15";
    CanvasManager* canvas = canvasManager();
    if (canvas) {
        SetShown(canvas->RandomPrizeWindow, false);
        SessionState::WindowShown(this);
    }
    ads_.Subscribe([this] { OnRewardedAdCompleted(); }, [this] { OnRewardedAdSkipped(); });
}

void SpeedUpWindowView::OnDisable() {
    // Stands before the early return so that it also runs when the scene goes away; the callbacks
    // capture this.
    ads_.Unsubscribe();
    if (gameObject()->activeInHierarchy()) return;  // the scene is going away
    SessionState::WindowHidden(this);
}

void SpeedUpWindowView::Update() {
    const float left = PlayerState::speedBuffTime;
    if (progress)
        if (auto* rt = progress->rectTransform()) rt->sizeDelta = {ProgressWidth(left), kBarHeight};
    if (progress2)
        if (auto* rt = progress2->rectTransform()) rt->sizeDelta = {PreviewWidth(left), kBarHeight};
    if (time) time->text = boost_texts::ClockText(left);
}

void SpeedUpWindowView::BtnFreeCallBack() {
    Services::sound().Play(SoundEffect::UIClick);
    if (CanvasManager* canvas = canvasManager()) canvas->ShowRewardAd("SpeedUp", ads_);
}

void SpeedUpWindowView::BtnBuyCallBack() {
    CanvasManager* canvas = canvasManager();
    // Checked before the price, so above 43110 s no diamonds are spent, however many the player
    // has.
    if (PlayerState::speedBuffTime > kMaxTime - kBuyRoom) {
        Services::sound().Play(SoundEffect::UIClick);
        if (canvas) canvas->ShowWarning(LocalText("SpeedTimeLimit"));
    } else if (PlayerState::diamonds.AtLeast(priceNumber)) {
        Services::sound().Play(SoundEffect::PayCash);
        Wallet::UpdateDiamond(Wallet::Sign::Subtract, priceNumber);
        GetReward();
    } else {
        Services::sound().Play(SoundEffect::UIClick);
        if (canvas) canvas->ShowWarning(LocalText("NotEnoughDiamond"));
    }
}

void SpeedUpWindowView::OnRewardedAdCompleted() {
    Services::SetVideoShowing(false);
    GetReward();
}

void SpeedUpWindowView::OnRewardedAdSkipped() { Services::SetVideoShowing(false); }

void SpeedUpWindowView::GetReward() {
    Services::sound().Play(SoundEffect::RewardClaim);
    // From 39600 s a grant would reach 50400 s, and is cut to 43200 s.
    PlayerState::SetSpeedBuffTime(std::min(PlayerState::speedBuffTime + kGrant, kMaxTime));
    SessionState::isSpeedUp = true;
}
