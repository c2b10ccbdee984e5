#pragma once
// QuestItemView: one row of the quests window: description, progress as a count and a bar,
// the reward, and the claim button (enabled once the target is reached).
#include <functional>

#include "core/BigValue.h"
#include "core/OrvaneHelper.h"
#include "core/TaskRecord.h"
#include "engine/ui/Signal.h"

namespace eng {
class Text;
}

class QuestItemView : public OrvaneHelper {
public:
    /// Full width of the progress bar; its height is 18.
    static constexpr float kBarWidth = 208.0f;

    TaskRecord record;
    int rewardType = 0;  // 1 coins, 2 diamonds
    BigValue rewardNum;

    eng::Text* DesText = nullptr;
    eng::Text* ProgressText = nullptr;
    eng::Text* RewardText = nullptr;
    eng::GameObject* Bar = nullptr;
    eng::GameObject* Btn = nullptr;
    eng::GameObject* BtnDisable = nullptr;
    eng::GameObject* CoinIcon = nullptr;
    eng::GameObject* DiamondIcon = nullptr;
    /// Told after a claim (the reward granted, the task marked): the window refreshes its rows.
    eng::Signal<> claimed;

    void InitData(const TaskRecord& task);
    /// Bound to Btn: grants the reward, marks the task claimed and refreshes the window.
    void GetReward();
    const std::string& GetTaskId() const { return record.TaskId; }
    /// The description column of the current language ("Desc_EN", "Desc_CN", ...).
    static std::string DescriptionColumn();
    float barWidth() const;
};
