#pragma once
// OfflineWindowView: the offline-earnings window (`OfflineWindow`). It pays what the city
// earned while the player was away: half the online rate (times the offline-income skill and
// the income multiplier) for the seconds away, where the seconds that the speed boost covered
// count twice. A video triples the payout; every way out of the window pays at least the base
// amount, and never twice. The payout is part of the save from the moment the time away is
// counted until it is paid (PlayerState::OfflineReward): a game that stops with the window open
// (a crash, also during the video) offers the same payout again at the next start.
//
// A new player's guide holds the screen (its mask, its bubbles, the purchase panel it points
// at) until its last bubble: the window waits for the guide's end rather than open under the
// mask, where nothing of it could be reached. The payout stays saved meanwhile, and the guide's
// end opens the window.
#include <cstdint>
#include <string>

#include "core/BigValue.h"
#include "core/OrvaneHelper.h"
#include "services/AdService.h"

class CanvasManager;

namespace eng {
class GameObject;
class Text;
}  // namespace eng

class OfflineWindowView : public OrvaneHelper {
public:
    /// The video's multiple of the payout.
    static constexpr int kVideoMultiple = 3;

    eng::Text* incomeText = nullptr;
    eng::Text* Tip = nullptr;
    eng::Text* TimeTip = nullptr;
    eng::Text* m_doubleIncome = nullptr;
    eng::Text* m_times = nullptr;
    eng::GameObject* getByAdButton = nullptr;

    /// The base payout, fixed when the window shows (the payout waiting, PlayerState::OfflineReward).
    BigValue offlineAmount;
    /// The payout has been made.
    bool isRewarded = false;

    /// Seconds that count: the time away plus the part of it the speed boost covered.
    static double EffectiveSeconds(int64_t offlineSeconds, double boostAtReturn);
    /// The payout for `effectiveSeconds` at the income and multipliers of the player state.
    static BigValue Amount(double effectiveSeconds);
    /// "HH : MM : SS", each at least two digits.
    static std::string TimeText(int64_t seconds);

    /// The "triple" button (place "Offline").
    void BtnAdCallBack();
    /// Pays offlineAmount x `multiple` (once), clears the payout waiting and hides the window.
    void GetReward(int multiple);
    void OnRewardedAdCompleted();
    void OnRewardedAdSkipped();

    void OnEnable() override;
    void OnDisable() override;
    /// Quitting with the window open pays the base amount before the last save.
    void OnApplicationQuit() override;

private:
    RewardedAdListener ads_;
};
