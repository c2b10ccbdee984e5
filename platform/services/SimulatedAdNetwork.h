#pragma once
// SimulatedAdNetwork: our own stand-in for an ad mediation network. A video becomes ready
// after a load delay (when the load "fills"), plays full-screen as an overlay over the game
// with a countdown and a close button, and reports the reward earned at its end; closing it
// early is a failed show. Interstitials load and play the same way, without a reward.
//
// Its answers come from settings (the profile's settings store, read when a load starts):
//   "AdsFill"         share of loads that bring a video, 0..1 (default 1)
//   "AdsFailure"      share of shows that fail at once, 0..1 (default 0)
//   "AdsLoadDelay"    seconds a load takes, 0..600 (default 4)
//   "AdsVideoSeconds" length of a video, 1..120 (default 6)
// Force overrides them all (the scenario commands "ads ready|none|fail").
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "services/AdNetwork.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

class SimulatedAdNetwork : public AdNetwork, public std::enable_shared_from_this<SimulatedAdNetwork> {
public:
    /// How the network answers: by its settings, or forced.
    enum class Force {
        Settings,  // fill, failure and delay as the settings say
        Ready,     // a video is ready at once and every show plays to its end
        None,      // nothing ever fills
        Fail,      // a video is ready, but every show fails at once
    };
    enum class State { Idle, Loading, Ready, Showing };

    struct Config {
        double fill = 1.0;
        double failure = 0.0;
        double loadDelay = 4.0;
        double videoSeconds = 6.0;
    };
    /// The settings now (a bad value gives its default with a warning naming the key).
    static Config ReadConfig();

    /// The one network of the process.
    static std::shared_ptr<SimulatedAdNetwork> Shared();

    void SetForce(Force force);
    Force force() const { return force_; }
    State state() const { return state_; }
    bool showingInterstitial() const { return showingInterstitial_; }
    /// Seconds left of the video on screen (0 when none shows).
    double secondsLeft() const { return state_ == State::Showing ? remaining_ : 0.0; }
    /// The overlay's close button: before the end of the video, a failed show.
    void CloseVideo();
    /// "settings", "ready", "none" or "fail"; "idle", "loading", "ready" or "showing".
    static const char* ForceName(Force f);
    static const char* StateName(State s);

    // [SECTION] AdNetwork
    void Init(const std::string& appKey) override;
    void ShouldTrackNetworkState(bool track) override { trackNetworkState_ = track; }
    void ValidateIntegration() override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(const std::string& place) override;
    bool IsInterstitialReady() override;
    void LoadInterstitial() override;
    void ShowInterstitial(const std::string& place) override;
    void LoadBanner(const std::string& size, int position) override;
    void OnApplicationPause(bool paused) override { paused_ = paused; }
    void Poll(double dt) override;

    /// The overlay's objects went away with their scene: the video ends without an outcome.
    void OverlayGone();

private:
    enum class Pending { None, Rewarded, ShowFailed, InterstitialClosed, InterstitialLoadFailed };
    void StartLoad();
    bool Draw(double share);
    void Show(bool interstitial);
    void OpenOverlay();
    void CloseOverlay();
    void EndVideo(Pending outcome);
    void Queue(Pending p);

    Force force_ = Force::Settings;
    State state_ = State::Idle;
    bool initialised_ = false;
    bool trackNetworkState_ = true;
    bool paused_ = false;
    double timer_ = 0;      // seconds left of the load
    double remaining_ = 0;  // seconds left of the video
    bool showingInterstitial_ = false;
    bool interstitialWanted_ = false;
    bool interstitialReady_ = false;
    double interstitialTimer_ = 0;
    std::vector<Pending> pending_;
    eng::GameObject* overlay_ = nullptr;
    eng::Text* countdown_ = nullptr;
    std::mt19937 random_{20260101u};
};
