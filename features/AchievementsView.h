#pragma once
// AchievementsView: the achievements page of the player panel: every achievement of the task
// table (task type 3) not yet claimed, each with its progress and its claim as on the quests
// board, under the count of those claimed. Rebuilt at every showing and after every claim.
#include <vector>

#include "core/OrvaneHelper.h"
#include "core/TaskRecord.h"

namespace eng {
class Text;
}

class AchievementsView : public OrvaneHelper {
public:
    static constexpr int kAchievementType = 3;
    static constexpr float kRowStep = 135.0f;

    /// The scrolling list's container.
    eng::GameObject* Content = nullptr;
    /// Shown when no achievement is left to claim.
    eng::GameObject* emptyNote = nullptr;
    /// "claimed / all".
    eng::Text* countText = nullptr;
    std::vector<eng::GameObject*> rows;

    /// The achievements to list, in table order.
    static std::vector<TaskRecord> Select(const std::vector<TaskRecord>& all);
    /// "claimed / all" of the achievements in `all`.
    static std::string CountText(const std::vector<TaskRecord>& all);

    void OnEnable() override;
    /// Reloads the tasks and rebuilds the rows.
    void Refresh();
};
