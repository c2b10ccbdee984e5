#pragma once
// The world's windows and the balloon reach the ads service only through here: whether a
// rewarded video is ready, and the subscription of a window's two video handlers.
#include <functional>

namespace world_ads {
/// True when a rewarded video can be shown now (false when the game has no ads service).
bool IsRewardedReady();
/// Tests and tools may answer IsRewardedReady themselves (nullptr: ask the ads service).
void SetReadyOverride(std::function<bool()> ready);

/// One window's subscription to the rewarded-video outcome; Unsubscribe (or destruction) ends it.
class Subscription {
public:
    Subscription() = default;
    ~Subscription() { Unsubscribe(); }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    /// Subscribes (replacing an earlier subscription of this object).
    void Subscribe(std::function<void()> completed, std::function<void()> skipped);
    void Unsubscribe();
    bool active() const { return active_; }

private:
    bool active_ = false;
    int completedId_ = 0;
    int skippedId_ = 0;
};
}  // namespace world_ads
