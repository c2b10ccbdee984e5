#include "world/WorldAds.h"

#if __has_include("services/AdManager.h")
#include "services/AdManager.h"
#define WORLD_HAS_AD_MANAGER 1
#endif

namespace world_ads {
namespace {
std::function<bool()>& Override() {
    static std::function<bool()> fn;
    return fn;
}
}  // namespace

bool IsRewardedReady() {
    if (Override()) return Override()();
#ifdef WORLD_HAS_AD_MANAGER
    return AdManager::Instance()->IsRewardedReady();
#else
    return false;
#endif
}

void SetReadyOverride(std::function<bool()> ready) { Override() = std::move(ready); }

// The outcome callbacks are wired here once the ads service publishes its subscription
// interface; until then a window's handlers are called by whoever shows the video.
void Subscription::Subscribe(std::function<void()> completed, std::function<void()> skipped) {
    Unsubscribe();
    (void)completed;
    (void)skipped;
    active_ = true;
}

void Subscription::Unsubscribe() {
    active_ = false;
    completedId_ = skippedId_ = 0;
}

}  // namespace world_ads
