/*
 * Offers one reward for diamonds or for a watched video, with both paths ending in GrantOffer.
 * SetData picks the picture and writes the price. The buy button pays and grants at once, while
 * the video button hands over ads_ and the grant waits for the completion callback. OnEnable
 * subscribes that listener and OnDisable drops it.
 */
#include "ui/CommonAdWindowView.h"

#include "core/Localization.h"
#include "core/PlayerState.h"
#include "core/Wallet.h"
#include "engine/ui/Text.h"
#include "services/Services.h"
#include "ui/CanvasManager.h"

void CommonAdWindowView::SetData(int t) {
    type = t;
    // An index outside the list leaves every picture hidden.
    for (size_t i = 0; i < types.size(); ++i) SetShown(types[i], static_cast<int>(i) == t);
    if (price) price->text = offerPrice.ToString();
}

void CommonAdWindowView::Update() {
    // Another window layer may have hidden the offer's picture; it comes back once that closes.
    CanvasManager* canvas = canvasManager();
    if (canvas && canvas->isOtherLayerOpen) return;
    if (type >= 0 && type < static_cast<int>(types.size()) && types[static_cast<size_t>(type)] &&
        !types[static_cast<size_t>(type)]->activeSelf())
        SetShown(types[static_cast<size_t>(type)], true);
}

void CommonAdWindowView::BtnBuyCallBack() {
    CanvasManager* canvas = canvasManager();
    if (PlayerState::diamonds.AtLeast(offerPrice)) {
        Services::sound().Play(SoundEffect::PayCash);
        Wallet::UpdateDiamond(Wallet::Sign::Subtract, offerPrice);
        GrantOffer();
    } else {
        Services::sound().Play(SoundEffect::UIClick);
        if (canvas) canvas->ShowWarning(LocalText("NotEnoughDiamond"));
    }
}

void CommonAdWindowView::ShowRewardedAd() {
    Services::sound().Play(SoundEffect::UIClick);
    if (CanvasManager* canvas = canvasManager()) canvas->ShowRewardAd("UFO", ads_);
}

void CommonAdWindowView::GrantOffer() {
    // Another type grants nothing, but the window still hides.
    if (type == 0) {
        const int level = PlayerState::HighBoxLevel(PlayerState::maxBuildLv);
        PlayerState::AddPendingBoxes(level, kBoxCount);
    } else if (type == 1) {
        PlayerState::GrantIncomeBoost(kBoostSeconds);
    }
    // Hiding leads to OnDisable, which unsubscribes ads_; the one-frame wait keeps that out of the
    // completion callback that may be calling this.
    StartCoroutine(HideNextFrame());
}

eng::Coroutine CommonAdWindowView::HideNextFrame() {
    co_await eng::NextFrame();
    SetShown(gameObject(), false);
}

void CommonAdWindowView::OnRewardedAdCompleted() {
    Services::SetVideoShowing(false);
    GrantOffer();
}

void CommonAdWindowView::OnRewardedAdSkipped() { Services::SetVideoShowing(false); }

void CommonAdWindowView::OnEnable() {
    CanvasManager* canvas = canvasManager();
    if (canvas) {
        SetShown(canvas->RandomPrizeWindow, false);
        SessionState::WindowShown(this);
    }
    ads_.Subscribe([this] { OnRewardedAdCompleted(); }, [this] { OnRewardedAdSkipped(); });
    // The session's interstitial request would follow here; this build shows none.
}

void CommonAdWindowView::OnDisable() {
    // Done before the early return, so the callbacks holding this are dropped even when the scene
    // goes away.
    ads_.Unsubscribe();
    if (gameObject()->activeInHierarchy()) return;  // the scene is going away
    SessionState::WindowHidden(this);
}
