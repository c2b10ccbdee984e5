/*
 * Fills the achievements page from PlayerState's task records. Showing the page and a row's claim
 * signal both lead to Refresh, which reloads the records, destroys the old rows and builds new
 * ones. Select decides which records get a row, while CountText goes over the full table, so a
 * claimed achievement leaves the list but still counts.
 */
#include "features/AchievementsView.h"

#include "core/PlayerState.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/QuestItemView.h"

namespace {
const char* kRowResource = "Prefabs/UI/QuestItem";
}

std::vector<TaskRecord> AchievementsView::Select(const std::vector<TaskRecord>& all) {
    std::vector<TaskRecord> out;
    for (const TaskRecord& t : all)
        if (t.TaskType == kAchievementType && t.IsGet == 0) out.push_back(t);
    return out;
}

std::string AchievementsView::CountText(const std::vector<TaskRecord>& all) {
    int claimed = 0, count = 0;
    for (const TaskRecord& t : all)
        if (t.TaskType == kAchievementType) {
            ++count;
            if (t.IsGet != 0) ++claimed;
        }
    return std::to_string(claimed) + " / " + std::to_string(count);
}

void AchievementsView::OnEnable() { Refresh(); }

void AchievementsView::Refresh() {
    PlayerState::ReloadTasks();
    for (eng::GameObject* r : rows)
        if (r) eng::Destroy(r);
    rows.clear();
    const std::vector<TaskRecord> shown = Select(PlayerState::taskRecords);
    float y = 0;
    for (const TaskRecord& t : shown) {
        eng::GameObject* row = Content ? eng::Instantiate(kRowResource, Content) : nullptr;
        if (!row) {
            eng::Log::Error(std::string("achievements: no resource \"") + kRowResource + "\"");
            // Every row needs the same resource and container, so one failure ends the build; rows
            // made before it stay.
            break;
        }
        row->transform.localScale = {1, 1, 1};
        if (auto* rt = row->GetComponent<eng::RectTransform>()) {
            rt->anchorMin = {0.5f, 1};
            rt->anchorMax = {0.5f, 1};
            rt->pivot = {0.5f, 1};
            // Rows hang from the container's top edge, so the offsets run 0, -135, -270 and so on.
            rt->anchoredPosition = {0, -y};
        }
        y += kRowStep;
        if (auto* item = row->GetComponent<QuestItemView>()) {
            item->InitData(t);
            // The claim says what it paid over this page; the page then shows what is left.
            item->claimed.AddListener([this] { Refresh(); });
        }
        rows.push_back(row);
    }
    // The step after the last row is cut to a row's 125: three rows give 405 - 10 = 395.
    if (auto* rt = Content ? Content->GetComponent<eng::RectTransform>() : nullptr)
        rt->sizeDelta = {480, rows.empty() ? 0.0f : y - (kRowStep - 125.0f)};
    SetShown(emptyNote, rows.empty());
    if (countText) countText->text = CountText(PlayerState::taskRecords);
}
