#pragma once
// LevelUpView: the level-up window (`lvUpView`). It shows the new player level, the progress
// through the current ten levels with four diamond milestones (Lv. base+1, +3, +5, +10; the
// first pays nothing, each other pays 3 diamonds once per player; each tile shows what it pays),
// and offers coins for watching a video while one can be watched from level 5 (else only OK).
#include <array>
#include <map>
#include <string>

#include "core/BigValue.h"
#include "core/OrvaneHelper.h"
#include "services/AdService.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

class LevelUpView : public OrvaneHelper {
public:
    /// Milestone offsets from the start of the ten levels.
    static constexpr std::array<int, 4> kOffsets{1, 3, 5, 10};
    /// Diamonds of each milestone tile.
    static constexpr std::array<int, 4> kMilestoneDiamonds{0, 3, 3, 3};
    /// The video offer starts at this player level.
    static constexpr int kVideoLevel = 5;
    static constexpr float kBarWidth = 440.0f;
    /// How far each of the two notes stands from the middle when both show.
    static constexpr float kNoteSpread = 110.0f;

    // Scene references (made in Awake from the window's layout when missing).
    eng::Text* lvText = nullptr;
    eng::GameObject* reawrdBlock = nullptr;
    eng::GameObject* reawrdPath = nullptr;
    std::array<eng::GameObject*, 4> lvReward{};
    /// Each tile's amount ("x3").
    std::array<eng::Text*, 4> lvRewardAmount{};
    eng::Image* progress = nullptr;
    eng::GameObject* m_adRewardBtn = nullptr;
    eng::GameObject* m_confirmBtn = nullptr;
    eng::Text* GetPrize = nullptr;

    /// The level the window shows.
    int level = 1;
    /// The offered coins.
    BigValue reward;

    /// The start of the ten levels that hold L: ((L - 1) div 10) x 10, so that a tile's own
    /// level (Lv.20 of 11..20) still shows that tile.
    static int BaseOf(int level) { return level > 0 ? ((level - 1) / 10) * 10 : 0; }
    /// Seconds of income offered for level L.
    static double RewardSeconds(int level);
    /// The saved flag of milestone level b: "LVReward" + b.
    static std::string RewardKey(int milestoneLevel);

    /// Fills the window for level L (the other arguments do not change what it shows).
    void InitView(int level, bool plotsAdded, bool roadGrew, int flag);
    /// Claims milestone k (0..3) when reached and not yet claimed; true when it paid.
    bool GetReward(int k);
    /// Tries every milestone.
    void GetAllReward();
    /// The video button.
    void HandleAdsBtn();
    void OnRewardedAdCompleted();
    void OnRewardedAdSkipped();
    /// The "Lv." text of milestone entry k.
    std::string MilestoneText(int k) const;
    /// The amount tile k shows.
    std::string MilestoneAmountText(int k) const;
    /// Milestone k: 0 not reached, 1 to claim, 2 claimed.
    int MilestoneState(int k) const;
    /// True while the video offer shows (the button and its "+N for a video" line).
    bool VideoOffered() const;
    /// Hides the window.
    void Close();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    /// Pays tile k once when its level is reached, without saying so.
    bool ClaimMilestone(int k);
    /// The tiles' looks follow their state; the video offer follows the ad service.
    void RefreshTiles();
    void RefreshVideoOffer();
    std::map<std::string, eng::GameObject*> widgets_;
    RewardedAdListener ads_;
};
