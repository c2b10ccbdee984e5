#pragma once
// QuestsView: the quests window: daily tasks, then the ordinary tasks (the first nine) and one
// achievement under their own header. Every showing rebuilds its view of the tasks from the
// task file; claimed tasks disappear at the next refresh.
#include <optional>
#include <vector>

#include "core/OrvaneHelper.h"
#include "core/TaskRecord.h"

class QuestsView : public OrvaneHelper {
public:
    static constexpr int kOrdinaryShown = 9;
    static constexpr float kRowStep = 135.0f;

    eng::GameObject* Content = nullptr;
    std::vector<eng::GameObject*> dailyTasks;
    /// Ordinary rows followed by the achievement row.
    std::vector<eng::GameObject*> tasks;
    std::vector<TaskRecord> dailyTasksData;
    std::vector<TaskRecord> tasksData;
    std::optional<TaskRecord> taskAvchievement;
    eng::GameObject* dalyTitle = nullptr;
    eng::GameObject* achievementTitle = nullptr;

    void Awake() override;
    void OnEnable() override;

    /// Reloads the tasks, selects the three groups and builds or refreshes the rows.
    void UpdateData(bool refresh);
    /// List container: width 480, height (n + 2) x 135 - 80 for n rows above 3, else n x 135 - 80.
    void FixContentSize();
    void UpdateAllData();

    /// The three groups from a task list (in list order).
    static void SelectGroups(const std::vector<TaskRecord>& all, std::vector<TaskRecord>& daily,
                             std::vector<TaskRecord>& ordinary, std::optional<TaskRecord>& achievement);
    /// The height FixContentSize gives for n rows.
    static float ContentHeight(int rows);

private:
    void BuildDaily(bool refresh);
    void BuildOthers(bool refresh);
    eng::GameObject* MakeRow(const TaskRecord& task);
    void Stack();
};
