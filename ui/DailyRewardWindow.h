#pragma once
// DailyRewardWindow: once per calendar day the player claims 5 to 19 diamonds, or twice as
// many for a video (`DailyRewardWindow1`); the video button shows only while a video can be
// watched. Which days are claimed is the calendar's (ui/DailyRewardDate.h).
#include <string>

#include "core/OrvaneHelper.h"
#include "services/AdService.h"
#include "ui/DailyRewardDate.h"

class DailyRewardWindow : public OrvaneHelper {
public:
    static constexpr int kMinDiamonds = 5;
    static constexpr int kMaxDiamonds = 19;
    static constexpr int kVideoMultiplier = 2;

    /// The video button (shown while a video is ready) and the claim button.
    eng::GameObject* videoBtn = nullptr;
    /// "Loading a video..." in the video button's place while none is ready.
    eng::GameObject* videoLoading = nullptr;

    /// Today's key: the local date as "YYYY-MM-DD".
    static std::string TodayKey() { return daily_reward::TodayKey(); }
    /// True while today's reward is still to be claimed.
    static bool IsGetDailyReward() { return daily_reward::IsDue(); }
    /// Stores today's flag.
    static void SetIsGetDailyReward(bool claimed) { daily_reward::SetClaimed(claimed); }

    /// The video button (place "DailyReward").
    void BtnAdCallBack();
    /// The claim button: the day's reward without a video.
    void ClaimReward() { GetDailyReward(1); }
    /// Grants the day's reward: marks today claimed, hides the window, adds r x `multiplier`
    /// diamonds (r from 5 to 19), hides the HUD's daily button and says what was won.
    void GetDailyReward(int multiplier);
    void OnRewardedAdCompleted();
    void OnRewardedAdSkipped();
    /// The diamonds the last claim gave (0 before any).
    int lastReward = 0;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    RewardedAdListener ads_;
};
