#pragma once
// DailyRewardWindow: once per calendar day the player watches a video for 5 to 19 diamonds
// (`DailyRewardWindow1`); the video button shows only while a video can be watched, and the
// congratulation says what was won. Which days are claimed is the calendar's
// (ui/DailyRewardDate.h).
#include <string>

#include "core/OrvaneHelper.h"
#include "services/AdService.h"
#include "ui/DailyRewardDate.h"

class DailyRewardWindow : public OrvaneHelper {
public:
    static constexpr int kMinDiamonds = 5;
    static constexpr int kMaxDiamonds = 19;

    /// The video button (shown while a video is ready).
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
    /// Grants the day's reward (the video's end): marks today claimed, hides the window, adds r
    /// diamonds (r from 5 to 19), hides the HUD's daily button and says what was won.
    void GetDailyReward();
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
