#pragma once
// PlaneGameManager: the session controller of the main scene. It loads the player's state
// in a fixed order, runs the per-frame loop (merge hint, owed gift boxes, boost timers, HUD
// boost and income texts, the ordinary gift box every 6 s), reacts to pause and resume,
// resets the daily tasks and applies level-ups.
#include <memory>
#include <string>
#include <vector>

#include "core/OrvaneHelper.h"
#include "core/SessionState.h"
#include "engine/Math.h"
#include "engine/ui/TextMemo.h"

namespace eng {
class GameObject;
class ParticleEffect;
}  // namespace eng

class AdService;

class PlaneGameManager : public OrvaneHelper {
public:
    // [SECTION] Session-wide state
    /// True while the application is in the background.
    static inline bool& isBack = SessionState::isBack;
    /// The speed-up boost is running (earning speed x2).
    static inline bool& isSpeedUp = SessionState::isSpeedUp;
    /// The income-up boost is running (PlayerState::IncomeMultiplier adds income_boost::kFactor).
    static inline bool& isIncomeUp = SessionState::isIncomeUp;
    /// An advertisement is on screen; setting it stops (true) or restarts (false) the music.
    static bool isAd();
    static void SetIsAd(bool on);
    /// Music on (the sound manager brings it in line with settings and boosts) or off.
    static void SwitchMusic(bool on);
    /// The stored "ONLINETIME" read at start (seconds, to the millisecond).
    static inline double lastOnlineTime = 0;
    /// Seconds without a merge before the merge hint appears.
    static inline float guideTimeWait = 30;

    // [SECTION] Constants
    static constexpr int kTargetFrameRate = 30;
    static constexpr float kGiftBoxInterval = 6.0f;
    static constexpr float kPointerSpeed = 40.0f;
    static constexpr float kSpeedUpFactor = SessionState::kSpeedUpFactor;
    static constexpr float kTimeSaveInterval = 1.0f;

    // [SECTION] Fields
    /// Seconds since the boost timers were last stored.
    float timeSaveInterval = 0;
    /// Seconds since the hint was last reset.
    float guideTime = 0;
    /// The hint pointer (a hand) in the city; set by the scene.
    eng::GameObject* guide = nullptr;
    /// The pointer is travelling toward its target.
    bool isGuideShow = false;
    /// The pointer's tap effect; set by the scene.
    eng::ParticleEffect* guideClickedEffect = nullptr;
    eng::Vec3 guideStart{};
    eng::Vec3 guideTarget{-17, 15, -18};
    /// A merge pair has been found and the hint sequence runs.
    bool guideActive = false;
    /// Seconds toward the next ordinary gift box.
    float giftTimer = 0;
    /// Set at the end of Init; the loop does nothing before.
    bool started = false;
    /// The first-run tutorial is running.
    bool& isGuideStep = SessionState::isGuideStep;
    /// The earning-speed multiplier now in force (stored "SpeedBuffNum", x2 while speeding up).
    float speedMultiplier = 1;

    // [SECTION] Operations
    /// The start-up order (player state, HUD, daily tasks, boosts, plots, quick-buy, offline).
    void Init();
    /// Counts one step of the first unclaimed task record with id `taskId` ("1900" merge,
    /// "1901" rewarded video); shows the quest badges when it became claimable.
    void UpdateDailyTask(const std::string& taskId);
    /// Adds merge experience; levels up (new plots, roads, the level-up or unlock window).
    void RefreshLevelData(int expGain, bool showUnlockView);
    /// Resets the daily tasks on a new calendar day and sets the quest badges.
    void InitDailyTask();
    /// Looks for two equal-level buildings and starts the pointing-hand hint.
    void ShowGuideAnimation();
    /// Hides the hint and restarts its timer (called when a building is picked up).
    void StopGuideAnimation();
    /// Asks the plots for a "box_high" gift box of level giftBoxQueue()[0].
    void GetGiftBox();
    /// The owed gift-box levels (the player state's pendingBoxLevels).
    static std::vector<int>& giftBoxQueue();
    /// Do nothing in this build.
    void ShowBannerAd();
    static void ShowInterstitialAd();
    /// The tutorial check at the end of Init.
    void GamePlayGuide();

    /// Seconds of income-up and speed-up boost left (the player state's timers).
    static float incomeUpTimeLeft();
    static float speedUpTimeLeft();

    // Life cycle
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    eng::Coroutine TapSequence();
    void HideGuide();
    eng::CoroutineId tapSequence_{};
    int interstitialListener_ = 0;
    std::weak_ptr<AdService> interstitialSource_;
    // The boost state the music was last brought in line with.
    bool musicForSpeedUp_ = false;
    // What the HUD's per-frame texts were last written from.
    eng::TextMemo speedText_, incomeText_, boostText_, coinsTimesText_;
};

/// The scene's session controller, as the scene handed it in when it built the main scene
/// (scenes/MainScene.cpp); nullptr in a scene without one and once it is destroyed.
PlaneGameManager* planeGameManager();
/// The scene hands its session controller in (nullptr takes it back).
void HandInPlaneGameManager(PlaneGameManager* session);
