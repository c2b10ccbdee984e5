#pragma once
// The game's door to advertising: whether a rewarded video is ready, showing one for a place
// ("UnlockAnimal", "Levelup", ...) and the outcome as broadcasts that the asking windows
// subscribe to while they are shown. Interstitials are kept for the session's handler.
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Signal.h"

class AdService {
public:
    virtual ~AdService() = default;
    /// Prepares the network once; the launcher calls it at start.
    virtual void Init() = 0;
    virtual bool IsRewardedReady() = 0;
    /// True when a video is (or will be) on screen: one of the two rewarded broadcasts follows.
    virtual bool ShowRewarded(const std::string& place) = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial(const std::string& place) = 0;

    /// The player has earned the reward of the video.
    eng::Signal<> RewardedAdCompleted;
    /// The video failed to show; no reward.
    eng::Signal<> RewardedAdSkipped;
    /// An interstitial closed.
    eng::Signal<> InterstitialAdCompleted;
};

/// No ad network: nothing is ever ready and nothing shows.
class NullAds : public AdService {
public:
    void Init() override {}
    bool IsRewardedReady() override { return false; }
    /// Logs the request and shows nothing.
    bool ShowRewarded(const std::string& place) override;
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial(const std::string&) override {}
};

/// No network either, but readiness answered by `ready` (tests and tools drive the offers).
class ReadinessOnlyAds : public NullAds {
public:
    explicit ReadinessOnlyAds(std::function<bool()> ready) : ready_(std::move(ready)) {}
    bool IsRewardedReady() override { return ready_ && ready_(); }

private:
    std::function<bool()> ready_;
};

/// A video is on screen (process-wide: from a successful ShowRewarded until a window's
/// handler or the interstitial handler clears it). The session's `isAd` reads this.
bool IsVideoOnScreen();
void SetVideoOnScreen(bool on);

/// One window's subscription to the two rewarded broadcasts of the scene's ad service;
/// Unsubscribe (or destruction) ends it, also when the service was replaced meanwhile.
/// Several windows may be subscribed at once (one shown over another, one still waiting for a
/// video that never came), but the outcome of a video reaches only the listener that asked for
/// it (Ask), and only once: the first completion or skip after the ask.
class RewardedAdListener {
public:
    RewardedAdListener() = default;
    ~RewardedAdListener() { Unsubscribe(); }
    RewardedAdListener(const RewardedAdListener&) = delete;
    RewardedAdListener& operator=(const RewardedAdListener&) = delete;
    /// Subscribes (replacing an earlier subscription of this object).
    void Subscribe(std::function<void()> completed, std::function<void()> skipped);
    /// Ends the subscription; a video this listener asked for then rewards nobody.
    void Unsubscribe();
    bool active() const { return !service_.expired(); }
    /// The next video's outcome is for this listener (and no longer for any other).
    /// `watched` runs once after the window's own handler when that video completes: whoever
    /// asks counts the video the same way, whatever the window does with its reward.
    void Ask(std::function<void()> watched = nullptr);
    /// The video asked for did not start: its outcome is for nobody.
    void Unask();
    /// This listener asked for the video now showing.
    bool asking() const;

private:
    void Release();
    // True once for the listener that asked, which then stops asking.
    bool TakeOutcome();
    std::weak_ptr<AdService> service_;
    int completedId_ = 0;
    int skippedId_ = 0;
    std::function<void()> watched_;
};
