#include "services/AdService.h"

#include "engine/Log.h"
#include "services/Services.h"

namespace {
bool& VideoFlag() {
    static bool on = false;
    return on;
}
}  // namespace

bool NullAds::ShowRewarded(const std::string& place) {
    eng::Log::Info("rewarded video asked for '" + place + "': no ad network in this build");
    return false;
}

bool IsVideoOnScreen() { return VideoFlag(); }
void SetVideoOnScreen(bool on) { VideoFlag() = on; }

void RewardedAdListener::Subscribe(std::function<void()> completed, std::function<void()> skipped) {
    Unsubscribe();
    std::shared_ptr<AdService> ads = Services::adsShared();
    completedId_ = ads->RewardedAdCompleted.AddListener(std::move(completed));
    skippedId_ = ads->RewardedAdSkipped.AddListener(std::move(skipped));
    service_ = ads;
}

void RewardedAdListener::Unsubscribe() {
    if (std::shared_ptr<AdService> ads = service_.lock()) {
        ads->RewardedAdCompleted.RemoveListener(completedId_);
        ads->RewardedAdSkipped.RemoveListener(skippedId_);
    }
    service_.reset();
    completedId_ = skippedId_ = 0;
}
