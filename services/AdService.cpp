/*
 * Keeps two process-wide values, the video-on-screen flag and the one listener awaiting an
 * outcome. Ask claims the outcome, and TakeOutcome hands it over once. Unsubscribe drops the claim
 * before the service listeners.
 */
#include "services/AdService.h"

#include "engine/Log.h"

namespace {
bool& VideoFlag() {
    static bool on = false;
    return on;
}
// The listener whose window asked for the video now showing.
RewardedAdListener*& Asker() {
    static RewardedAdListener* asker = nullptr;
    return asker;
}
}  // namespace

bool NullAds::ShowRewarded(const std::string& place) {
    eng::Log::Info("rewarded video asked for '" + place + "': no ad network in this build");
    return false;
}

bool IsVideoOnScreen() { return VideoFlag(); }
void SetVideoOnScreen(bool on) { VideoFlag() = on; }

void RewardedAdListener::Ask(std::function<void()> watched) {
    watched_ = std::move(watched);
    Asker() = this;
}

void RewardedAdListener::Unask() {
    // The check keeps a closing window from cancelling another window's claim.
    if (Asker() == this) Asker() = nullptr;
}

bool RewardedAdListener::asking() const { return Asker() == this; }

bool RewardedAdListener::TakeOutcome() {
    if (Asker() != this) return false;
    // Cleared at once, so a second outcome finds nobody asking.
    Asker() = nullptr;
    return true;
}

void RewardedAdListener::Unsubscribe() {
    Unask();
    Release();
}

void RewardedAdListener::Release() {
    // If the service is already gone, only the ids need resetting.
    if (std::shared_ptr<AdService> ads = service_.lock()) {
        ads->RewardedAdCompleted.RemoveListener(completedId_);
        ads->RewardedAdSkipped.RemoveListener(skippedId_);
    }
    service_.reset();
    completedId_ = skippedId_ = 0;
}
