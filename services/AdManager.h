#pragma once
// AdManager: the game's one door to advertising, over the ad mediation network (AdNetwork).
// Windows ask it whether a rewarded video is ready and to show one for their place; the
// outcome comes back through RewardedAdCompleted / RewardedAdSkipped. It logs the video's
// analytics events ("ad_rewarded_begin", "_complete", "_not_ready", each also with "_" +
// place), the "not ready" ones at most once per 3 s. In simulation mode (m_simulateAds) it
// calls no network: every show succeeds about 2 s of real time later, without events.
//
// One instance per process (Instance); each scene gets an object named "AdManager" that
// drives it every frame and passes pause and resume on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/AdNetwork.h"
#include "services/AdService.h"

class AdManager : public AdService, public std::enable_shared_from_this<AdManager> {
public:
    // [SECTION] Constants
    static constexpr const char* CLASS_NAME = "AdManager";
    static constexpr const char* EVENT_AD_REWARDED = "ad_rewarded_begin";
    static constexpr const char* EVENT_AD_REWARDED_COMPLETE = "ad_rewarded_complete";
    static constexpr const char* EVENT_REWARDED_NOT_READY = "ad_rewarded_not_ready";
    static constexpr const char* STRING_UNDERLIEN = "_";
    static constexpr float LOG_INTERVAL_TIME_REWARDED_NOT_READY = 3.0f;
    static constexpr const char* APP_KEY_IOS = "";
    /// The settings key holding the application key at the network, and its default.
    static constexpr const char* kAppKeySetting = "AdAppKey";
    static constexpr const char* kDefaultAppKey = "5b7e21c9";
    /// Real seconds a simulated video takes before its completion.
    static constexpr double kSimulatedSeconds = 2.0;
    /// Banner positions.
    static constexpr int kBannerTop = 1;
    static constexpr int kBannerBottom = 2;

    /// The application key: the setting when it is 8 lowercase hexadecimal characters, else
    /// the default (with a warning that does not show the value).
    static std::string APP_KEY_ANDROID();

    // [SECTION] Fields
    /// The process's instance (see Instance).
    static inline std::shared_ptr<AdManager> m_instance;
    bool m_init = false;
    bool m_canLogRewardedNotReady = true;
    float m_countTimeCanLogRewardedNotReady = 0;
    std::string m_rewardedPlace;
    bool m_simulateAds = false;

    /// A manager over `network` (nullptr: no network at all).
    explicit AdManager(std::shared_ptr<AdNetwork> network = nullptr);
    ~AdManager() override;

    /// The process's instance (made on first use, over no network until SetNetwork); makes
    /// sure the current scene has its "AdManager" object. Only the host's provider calls it,
    /// to hand the instance to each scene's services; the game asks Services::ads().
    static std::shared_ptr<AdManager> Instance();
    /// Replaces the network; the manager listens to the new one's events.
    void SetNetwork(std::shared_ptr<AdNetwork> network);
    AdNetwork& network() { return *network_; }

    // [SECTION] AdService
    /// Once only: unless simulating, starts the network with APP_KEY_ANDROID, switches off its
    /// network-state tracking and has it check its integration.
    void Init() override;
    bool IsRewardedReady() override;
    bool ShowRewarded(const std::string& place) override;
    bool IsInterstitialReady() override;
    void ShowInterstitial(const std::string& place) override;
    /// Simulation: only a log line. Otherwise the network loads and shows a banner; "" size is
    /// the network's default.
    void ShowBanner(const std::string& size = "", int position = kBannerBottom);

    // [SECTION] Per frame (the scene object calls these)
    /// Frame time (game seconds) for the "not ready" throttle; unscaled seconds for the network.
    void Update(double dt, double unscaledDt);
    /// At the end of a frame: simulated videos whose time has passed complete one frame later.
    void EndOfFrame();
    /// Passed on to the network (not in simulation mode).
    void OnApplicationPause(bool paused);
    /// Creates the "AdManager" object in the current scene when it has none for this manager.
    void AttachToScene();
    /// Simulated videos still waiting.
    size_t pendingSimulations() const { return simulations_.size(); }

    // [SECTION] Network events
    void RewardedVideoAdRewardedEvent();
    void RewardedVideoAdShowFailedEvent();
    void InterstitialAdClosedEvent();
    void InterstitialAdLoadFailedEvent();

private:
    struct Simulation {
        double startReal = 0;
        bool interstitial = false;
        std::vector<int> subscribers;  // listener ids at the start
        int64_t dueFrame = -1;          // the frame after the one that found the time passed
    };
    void SimulateAd(bool interstitial);
    void Complete(const Simulation& s);
    void Log(const std::string& event);
    void Unlisten();

    std::shared_ptr<AdNetwork> network_;
    std::vector<int> listenIds_;
    std::vector<Simulation> simulations_;
};
