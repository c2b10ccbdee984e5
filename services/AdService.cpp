#include "services/AdService.h"

#include "engine/Log.h"
#include "services/Services.h"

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

void RewardedAdListener::Subscribe(std::function<void()> completed, std::function<void()> skipped) {
    Release();  // an ask made before subscribing again still holds
    std::shared_ptr<AdService> ads = Services::adsShared();
    completedId_ = ads->RewardedAdCompleted.AddListener([this, f = std::move(completed)] {
        if (TakeOutcome()) f();
    });
    skippedId_ = ads->RewardedAdSkipped.AddListener([this, f = std::move(skipped)] {
        if (TakeOutcome()) f();
    });
    service_ = ads;
}

void RewardedAdListener::Ask() { Asker() = this; }

void RewardedAdListener::Unask() {
    if (Asker() == this) Asker() = nullptr;
}

bool RewardedAdListener::asking() const { return Asker() == this; }

bool RewardedAdListener::TakeOutcome() {
    if (Asker() != this) return false;
    Asker() = nullptr;
    return true;
}

void RewardedAdListener::Unsubscribe() {
    Unask();
    Release();
}

void RewardedAdListener::Release() {
    if (std::shared_ptr<AdService> ads = service_.lock()) {
        ads->RewardedAdCompleted.RemoveListener(completedId_);
        ads->RewardedAdSkipped.RemoveListener(skippedId_);
    }
    service_.reset();
    completedId_ = skippedId_ = 0;
}
