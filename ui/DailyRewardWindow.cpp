/*
 * Pays the daily diamonds after a completed video. BtnAdCallBack hands ads_ to the canvas,
 * completion runs GetDailyReward, and a skip only clears the video flag. Update keeps the button
 * and its loading text in step with the ad service.
 */
#include "ui/DailyRewardWindow.h"

#include "core/GameRandom.h"
#include "core/Localization.h"
#include "services/Services.h"
#include "ui/CanvasManager.h"

void DailyRewardWindow::BtnAdCallBack() {
    if (CanvasManager* canvas = canvasManager()) canvas->ShowRewardAd("DailyReward", ads_);
}

void DailyRewardWindow::GetDailyReward() {
    // Stored before ShowDailyRewardButton runs below, since the HUD's daily button reads this
    // flag.
    SetIsGetDailyReward(true);
    SetShown(gameObject(), false);
    // r diamonds, not r thousand: a speed-up costs 15, so a day's reward stays in that scale.
    lastReward = GameRandom::Range(kMinDiamonds, kMaxDiamonds);
    CanvasManager* canvas = canvasManager();
    if (canvas) {
        canvas->UpdateDiamond(Wallet::Sign::Add, BigValue(lastReward, 0));
        canvas->ShowDiamondAnimation();
    }
    Services::sound().Play(SoundEffect::RewardClaim);
    // The window is already hidden here, so the congratulation does not open on top of it.
    if (canvas) {
        canvas->ShowDailyRewardButton();
        canvas->ShowCongratulationViewWithIcon("Sprites/UI/Diamond", Localization::Format("UiWonDiamonds", lastReward),
                                               180, 200, false, nullptr);
    }
}

void DailyRewardWindow::OnRewardedAdCompleted() {
    Services::SetVideoShowing(false);
    GetDailyReward();
}

void DailyRewardWindow::OnRewardedAdSkipped() { Services::SetVideoShowing(false); }

void DailyRewardWindow::OnEnable() {
    if (CanvasManager* canvas = canvasManager()) {
        canvas->isShowOfflinewView = true;
        SessionState::WindowShown(this);
    }
    ads_.Subscribe([this] { OnRewardedAdCompleted(); }, [this] { OnRewardedAdSkipped(); });
    // Sets the button at once, so it does not keep its state from an earlier showing until the
    // next frame.
    Update();
}

void DailyRewardWindow::Update() {
    // The offer of a video stands only while one can be watched.
    const bool ready = Services::ads().IsRewardedReady();
    SetShown(videoBtn, ready);
    SetShown(videoLoading, !ready);
}

void DailyRewardWindow::OnDisable() {
    ads_.Unsubscribe();
    if (gameObject()->activeInHierarchy()) return;  // the scene is going away
    if (CanvasManager* canvas = canvasManager()) {
        canvas->isShowOfflinewView = false;
        SessionState::WindowHidden(this);
    }
}
