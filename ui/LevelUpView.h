#pragma once
// LevelUpView: the level-up window (`lvUpView`). It shows the new player level, the progress
// through the current ten levels with four diamond milestones (Lv. base+1, +3, +5, +10; the
// first pays nothing, each other pays 3 diamonds once per player), and offers coins for
// watching a video.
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
    static constexpr int kMilestoneDiamonds = 3;
    static constexpr float kBarWidth = 440.0f;
    /// How far each of the two notes stands from the middle when both show.
    static constexpr float kNoteSpread = 110.0f;

    // Scene references (made in Awake from the window's layout when missing).
    eng::Text* lvText = nullptr;
    eng::GameObject* reawrdBlock = nullptr;
    eng::GameObject* reawrdPath = nullptr;
    std::array<eng::GameObject*, 4> lvReward{};
    eng::Image* progress = nullptr;
    eng::GameObject* m_adRewardBtn = nullptr;
    eng::GameObject* m_confirmBtn = nullptr;
    eng::Text* GetPrize = nullptr;

    /// The level the window shows.
    int level = 1;
    /// The offered coins.
    BigValue reward;

    /// (L div 10) x 10.
    static int BaseOf(int level) { return (level / 10) * 10; }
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
    /// Hides the window.
    void Close();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Pays tile k once when its level is reached, without saying so.
    bool ClaimMilestone(int k);
    std::map<std::string, eng::GameObject*> widgets_;
    RewardedAdListener ads_;
};
