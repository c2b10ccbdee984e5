/*
 * Fills the quests window from the task list in PlayerState. Each update reloads the tasks, splits
 * the unclaimed ones into three groups, refills or rebuilds the rows of each group, and then
 * places everything from the top down. A claim in a row comes back through its signal to
 * UpdateAllData, so the same path runs again. The grouped data must be selected before the rows
 * are built, since the builders compare its sizes with the rows they hold.
 */
#include "features/QuestsView.h"

#include "core/Localization.h"
#include "core/PlayerState.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/QuestItemView.h"

namespace {
const char* kRowResource = "Prefabs/UI/QuestItem";
const char* kTitleResource = "Prefabs/UI/Title";

// Emptying the vector matters as much as destroying the rows: the builders compare its size with
// the data to decide whether rows can be reused.
void DestroyAll(std::vector<eng::GameObject*>& rows) {
    for (eng::GameObject* r : rows)
        if (r) eng::Destroy(r);
    rows.clear();
}

QuestItemView* ItemOf(eng::GameObject* row) { return row ? row->GetComponent<QuestItemView>() : nullptr; }
}  // namespace

void QuestsView::SelectGroups(const std::vector<TaskRecord>& all, std::vector<TaskRecord>& daily,
                              std::vector<TaskRecord>& ordinary, std::optional<TaskRecord>& achievement) {
    daily.clear();
    ordinary.clear();
    achievement.reset();
    for (const TaskRecord& t : all) {
        // Claimed tasks are dropped before the nine are counted, so a claimed ordinary task frees
        // its place for the next one in the list.
        if (t.IsGet != 0) continue;
        const int id = t.Id();
        // Ids 1900 to 1999 are daily, those below 1872 ordinary, and the first of 1872 to 1881 is
        // the achievement. A tenth ordinary task fails the later id test too and is left out, as
        // are ids such as 1890.
        if (id >= 1900 && id <= 1999)
            daily.push_back(t);
        else if (id < 1872 && static_cast<int>(ordinary.size()) < kOrdinaryShown)
            ordinary.push_back(t);
        else if (id >= 1872 && id <= 1881 && !achievement)
            achievement = t;
    }
}

// Three rows give 3 x 135 - 80 = 325, while four give 6 x 135 - 80 = 730.
float QuestsView::ContentHeight(int n) { return n > 3 ? (n + 2) * kRowStep - 80 : n * kRowStep - 80; }

void QuestsView::Awake() { UpdateData(false); }

void QuestsView::OnEnable() {
    // BuildDaily only ever hides this header, so it has to be shown again before the update
    // decides.
    SetShown(dalyTitle, true);
    UpdateData(true);
    FixContentSize();
}

void QuestsView::UpdateAllData() {
    UpdateData(true);
    FixContentSize();
}

void QuestsView::UpdateData(bool refresh) {
    PlayerState::ReloadTasks();
    SelectGroups(PlayerState::taskRecords, dailyTasksData, tasksData, taskAvchievement);
    BuildDaily(refresh);
    BuildOthers(refresh);
    Stack();
}

eng::GameObject* QuestsView::MakeRow(const TaskRecord& task) {
    eng::GameObject* row = eng::Instantiate(kRowResource, Content);
    if (!row) {
        eng::Log::Error(std::string("quests: no resource \"") + kRowResource + "\"");
        return nullptr;
    }
    row->transform.localScale = {1, 1, 1};
    if (QuestItemView* item = ItemOf(row)) {
        // Connected only when a row is made. Refills call InitData alone, so one claim does not
        // set off several updates.
        item->claimed.AddListener([this] { UpdateAllData(); });
        item->InitData(task);
    }
    return row;
}

void QuestsView::BuildDaily(bool refresh) {
    if (dailyTasksData.empty()) SetShown(dalyTitle, false);
    // With equal counts the rows are refilled in place and keep their position; otherwise they are
    // all made anew.
    if (refresh && dailyTasks.size() == dailyTasksData.size()) {
        for (size_t i = 0; i < dailyTasks.size(); ++i)
            if (QuestItemView* item = ItemOf(dailyTasks[i])) item->InitData(dailyTasksData[i]);
        return;
    }
    DestroyAll(dailyTasks);
    // Daily rows sit right under their header, in task order, whatever follows them.
    int at = dalyTitle ? dalyTitle->GetSiblingIndex() + 1 : 0;
    for (const TaskRecord& t : dailyTasksData)
        if (eng::GameObject* row = MakeRow(t)) {
            row->SetSiblingIndex(at++);
            dailyTasks.push_back(row);
        }
}

void QuestsView::BuildOthers(bool refresh) {
    // Reuse is ruled out when there is an achievement, because its row sits in tasks but has no
    // entry in tasksData.
    if (refresh && tasks.size() == tasksData.size() && !taskAvchievement) {
        for (size_t i = 0; i < tasks.size(); ++i)
            if (QuestItemView* item = ItemOf(tasks[i])) item->InitData(tasksData[i]);
        return;
    }
    if (achievementTitle) eng::Destroy(achievementTitle);
    achievementTitle = nullptr;
    DestroyAll(tasks);
    achievementTitle = eng::Instantiate(kTitleResource, Content);
    if (achievementTitle && achievementTitle->GetChild(0))
        if (auto* t = achievementTitle->GetChild(0)->GetComponent<eng::Text>()) t->text = LocalText("ACHIEVEMENTS");
    for (const TaskRecord& t : tasksData)
        if (eng::GameObject* row = MakeRow(t)) tasks.push_back(row);
    if (taskAvchievement)
        if (eng::GameObject* row = MakeRow(*taskAvchievement)) tasks.push_back(row);
}

void QuestsView::FixContentSize() {
    const int n = static_cast<int>(dailyTasks.size() + tasks.size());
    if (auto* rt = Content ? Content->GetComponent<eng::RectTransform>() : nullptr)
        rt->sizeDelta = {480, ContentHeight(n)};
}

// Walks the children in sibling order, skipping inactive ones so that they leave no gap. The step
// is the child's own height plus 10, so one 125 high moves the next down by 135.
void QuestsView::Stack() {
    // Rows and headers one under another from the top of the list.
    if (!Content) return;
    float y = 0;
    for (eng::GameObject* child : Content->children()) {
        if (!child->activeSelf()) continue;
        auto* rt = child->GetComponent<eng::RectTransform>();
        if (!rt) continue;
        rt->anchorMin = {0.5f, 1};
        rt->anchorMax = {0.5f, 1};
        rt->pivot = {0.5f, 1};
        rt->anchoredPosition = {0, -y};
        y += rt->sizeDelta.y + (kRowStep - 125.0f);
    }
}
