#pragma once
// The ad mediation network as AdManager sees it: initialise it, ask for and show rewarded
// videos and interstitials, banners, and the four events it answers with. A backend
// (platform/services) implements it; events arrive on the main thread, from Poll.
#include <string>

#include "engine/ui/Signal.h"

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    /// Starts the network with the game's application key.
    virtual void Init(const std::string& appKey) = 0;
    /// Whether the network follows the device's connection state itself.
    virtual void ShouldTrackNetworkState(bool track) = 0;
    /// Checks the network's own set-up and logs what it finds.
    virtual void ValidateIntegration() = 0;

    virtual bool IsRewardedVideoAvailable() = 0;
    /// Puts the ready video on screen; RewardedVideoAdRewarded or RewardedVideoAdShowFailed follows.
    virtual void ShowRewardedVideo(const std::string& place) = 0;

    virtual bool IsInterstitialReady() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& place) = 0;

    /// Loads and shows a banner; `size` "" means the network's default size; position 1 top, 2 bottom.
    virtual void LoadBanner(const std::string& size, int position) = 0;

    /// The application went to the background (true) or came back.
    virtual void OnApplicationPause(bool paused) = 0;
    /// Once a frame on the main thread (unscaled seconds): the network delivers its events here.
    virtual void Poll(double dt) = 0;

    /// The player watched the video to its end: the reward is earned.
    eng::Signal<> RewardedVideoAdRewarded;
    /// The video could not be shown or was closed before its end.
    eng::Signal<> RewardedVideoAdShowFailed;
    eng::Signal<> InterstitialAdClosed;
    eng::Signal<> InterstitialAdLoadFailed;
};

/// No network at all: nothing is ever available and nothing shows.
class NoAdNetwork : public AdNetwork {
public:
    void Init(const std::string&) override {}
    void ShouldTrackNetworkState(bool) override {}
    void ValidateIntegration() override {}
    bool IsRewardedVideoAvailable() override { return false; }
    void ShowRewardedVideo(const std::string&) override { RewardedVideoAdShowFailed.Invoke(); }
    bool IsInterstitialReady() override { return false; }
    void LoadInterstitial() override {}
    void ShowInterstitial(const std::string&) override {}
    void LoadBanner(const std::string&, int) override {}
    void OnApplicationPause(bool) override {}
    void Poll(double) override {}
};
