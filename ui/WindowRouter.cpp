/*
 * Opens windows and toasts on request and decides when they must wait: for the guide, for open
 * windows or for a video to start. Most messages end in ShowWarning, and a video's count goes out
 * through the two signals.
 */
#include "ui/WindowRouter.h"

#include "core/Localization.h"
#include "core/OrvaneHelper.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "services/AdService.h"
#include "services/Services.h"
#include "ui/WarningView.h"

void WindowRouter::ShowWarning(const std::string& text) {
    WarningView* view = Warning ? Warning->GetComponent<WarningView>() : nullptr;
    if (!view) {
        eng::Log::Info("warning (no toast in this scene): " + text);
        return;
    }
    view->ShowText(text);
}

void WindowRouter::ShowOffLineWindow() {
    // A payout shown before and not yet paid (the game stopped with the window open) comes back.
    const bool due = PlayerState::ComputeOfflineTime();
    // The offline time was computed above in any case, so that step runs even while the guide
    // holds the window back.
    if ((due || PlayerState::HasOfflineReward()) && !OfflineWindowWaitsForTheGuide())
        OrvaneHelper::SetShown(OfflineWindow, true);
}

bool WindowRouter::OfflineWindowWaitsForTheGuide() const {
    // A scene without a guide layer never waits, whatever the save says.
    return GuideLayer && SaveStore::GetInt("NewPlayer") == 0;
}

void WindowRouter::ShowRewardAd(const std::string& placement, RewardedAdListener& asker) {
    // Before the request: a network may answer at once.
    asker.Ask([this] { CountVideoWatched(); });
    if (Services::ads().ShowRewarded(placement)) {
        Services::SetVideoShowing(true);
        return;
    }
    // No video started, so the asker must not stay registered for an outcome.
    asker.Unask();
    ShowWarning(LocalText("NetWordBroken"));
}

void WindowRouter::ShowNotice(const std::string& text) {
    pendingNotice_ = text;  // a newer notice replaces one still waiting
    ShowPendingNotice();
}

void WindowRouter::ShowPendingNotice() {
    if (pendingNotice_.empty() || SessionState::isUILayer) return;
    ShowWarning(pendingNotice_);
    // Cleared only after the toast has taken the text, which is passed by reference.
    pendingNotice_.clear();
}

void WindowRouter::CountVideoWatched() {
    // Up to level 5 neither signal goes out; from 6 on both do, the daily task first.
    if (PlayerState::maxBuildLv <= 5) return;
    dailyTaskDone.Invoke("1901");
    videoWatched.Invoke();
}

bool WindowRouter::ShowCongratulation(const std::string& icon, const std::string& text, float width, float height,
                                      bool framed, std::function<void(int)> onClose) {
    if (!congratulate || OfflineWindowWaitsForTheGuide()) {
        eng::Log::Info("reward (no congratulation now): " + text);
        // The close callback runs at once with 1, so whatever the caller hangs on the closing
        // still happens without a window.
        if (onClose) onClose(1);
        return false;
    }
    congratulate(icon, text, width, height, framed, std::move(onClose));
    return true;
}

void WindowRouter::ShowHudInfo(HudTopic topic) {
    if (explain) explain(topic);
}

bool WindowRouter::IsSomeWindowOpen() const {
    for (eng::GameObject* w :
         {buildingUnlock, store, OfflineWindow, congratulationView, lvUpView, buildingFreeUp, Loading,
          commentWindowView, CommonAdsWindow, MenuInfoWindow, MenuCurrencyExchangeWindow, DialWindow, MoreLayerWindow,
          SpeedUpWindow, RankWindow, DailyRewardWindow1, HudInfoWindow})
        if (w && w->activeSelf()) return true;
    return false;
}
