#pragma once
// MergeRewardView: the merge box on the HUD. Every 20 merges it fills; the reward (210 s of
// income, fixed at the merge that fills the box and kept across restarts) can be claimed, or
// five times as much for watching a video.
#include <map>
#include <string>

#include "core/BigValue.h"
#include "core/OrvaneHelper.h"
#include "services/AdService.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

class MergeRewardView : public OrvaneHelper {
public:
    static constexpr int kMergesPerBox = 20;
    static constexpr double kRewardSeconds = 210.0;
    static constexpr double kAdMultiplier = 5.0;

    // Scene references (made in Awake when missing): the count badge, the "merges left" text,
    // the hint text, the full-box picture, the reward panel and its texts.
    eng::GameObject* m_count = nullptr;
    eng::Text* m_countText = nullptr;
    eng::GameObject* m_text = nullptr;
    eng::GameObject* m_open = nullptr;
    eng::GameObject* m_boxInfo = nullptr;
    eng::Text* m_rewardText = nullptr;
    eng::Text* m_rewardAdText = nullptr;

    /// Merges since the box was last claimed ("MergeCount").
    int mergeCount = 0;
    /// The box is full and its reward fixed.
    bool rewardReady = false;
    BigValue reward;
    BigValue adReward;

    /// One merge more; the merge that fills the box fixes and saves its reward.
    void AddMergeCount();
    /// The merge box button: the reward panel when full, else the warning "MergeBoxMore".
    void ClickBox();
    /// Claims the reward.
    void ClickReward();
    /// Asks for a video for five times the reward.
    void ClickRewardAd();
    /// Video handlers (the ads service calls them while the panel is open).
    void OnRewardedAdCompleted();
    void OnRewardedAdSkipped();
    /// Shows the count or the full box.
    void Refresh();
    /// True while the reward panel is open.
    bool IsPanelOpen() const;
    /// Reads the saved box once (the HUD holder may be hidden, so this cannot wait for Awake).
    void EnsureLoaded();

    void Awake() override;
    void OnDestroy() override;

private:
    static BigValue IncomeTimes(double seconds);
    void ResetBox();
    void ClosePanel();
    std::map<std::string, eng::GameObject*> widgets_;
    RewardedAdListener ads_;
    bool loaded_ = false;
};
