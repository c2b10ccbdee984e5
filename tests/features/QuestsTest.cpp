// The quests window: which tasks it lists, how a row shows progress, the list's size and the
// HUD markers after claims.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "FeatureTestSupport.h"
#include "engine/ui/Button.h"
#include "features/AchievementsView.h"
#include "features/QuestItemView.h"
#include "features/QuestsView.h"
#include "scenes/FeaturesLayout.h"

using featuretest::FeatureTest;

namespace {

// One row of the made-up task table plus its saved state. Tests fill it by position, so {1900, 5,
// 3, 0, "2|15"} means id, need, progress, claimed flag and award; moving a field would silently
// shift those values.
struct Task {
    int id;
    int need;
    int progress = 0;
    int claimed = 0;
    // Kind and amount, split by a bar. The claims below show kind 1 paying coins and kind 2
    // diamonds: "1|500" adds 500 coins.
    const char* award = "1|100";
    int type = 1;
};

// Progress and the claimed flag are left out because they live in the tasks file, which Open fills
// afterwards. Values go in unescaped, so an award holding < or & would break the XML.
std::string TaskTable(const std::vector<Task>& tasks) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TaskInfo>\n";
    for (const Task& t : tasks) {
        const std::string id = std::to_string(t.id);
        xml += "<Task" + id + "><TaskId>" + id + "</TaskId><TaskType>" + std::to_string(t.type) +
               "</TaskType><NeedBuildLv>0</NeedBuildLv><NeedAchieveNum>" + std::to_string(t.need) +
               "</NeedAchieveNum><Award>" + t.award + "</Award><Desc_EN>Task " + id + "</Desc_EN><Desc_CN>任务" + id +
               "</Desc_CN></Task" + id + ">\n";
    }
    return xml + "</TaskInfo>\n";
}

class QuestsTest : public FeatureTest {
protected:
    /// The tasks file holds `tasks` with their progress; the window is built and shown.
    QuestsView& Open(const std::vector<Task>& tasks) {
        // The table goes in first: the tasks file is opened from it, and the loop below can set
        // progress only on records that file already holds.
        OwnAssets({{"config/TaskInfo.xml", TaskTable(tasks)}});
        TaskSaveFile::Open(ConfigTables::GetTable("TaskInfo"));
        // Each record is a copy, so the new progress and flag reach the tasks file only through
        // Save. Records carry the id as text, hence the conversion before comparing.
        for (TaskRecord r : TaskSaveFile::ReadAll())
            for (const Task& t : tasks)
                if (r.TaskId == std::to_string(t.id)) {
                    r.CurAchieveNum = t.progress;
                    r.IsGet = t.claimed;
                    TaskSaveFile::Save(r);
                }
        borough::RegisterFeaturePrefabs(engine);
        Canvas();
        eng::GameObject* root = eng::RectTransform::Create(canvasRoot(), "questsView")->gameObject();
        // Kept inactive until Content and dalyTitle are set, so whatever the view does on becoming
        // active finds both pointers filled and the saved progress in place.
        root->SetActive(false);
        auto* view = root->AddComponent<QuestsView>();
        view->Content = eng::RectTransform::Create(root, "Content", eng::AnchorPreset::TopCenter)->gameObject();
        view->dalyTitle = eng::RectTransform::Create(view->Content, "DailyTasksTitle")->gameObject();
        root->SetActive(true);
        return *view;
    }
    static std::vector<std::string> Ids(const std::vector<eng::GameObject*>& rows) {
        std::vector<std::string> out;
        for (eng::GameObject* r : rows) out.push_back(r->GetComponent<QuestItemView>()->GetTaskId());
        return out;
    }
    static QuestItemView& Row(eng::GameObject* row) { return *row->GetComponent<QuestItemView>(); }
    eng::Vec2 ContentSize(const QuestsView& v) { return v.Content->GetComponent<eng::RectTransform>()->sizeDelta; }
};

}  // namespace

// Ten ordinary tasks are offered and 1010 is the one cut off; 1872 fills the tenth row. Everything
// here has type 1, so the type cannot be what tells achievements from ordinary tasks.
TEST_F(QuestsTest, ShowsTheFirstNineOrdinaryTasksAndOneAchievementAtATime) {
    std::vector<Task> tasks;
    for (int id = 1001; id <= 1010; ++id) tasks.push_back({id, 5});
    tasks.push_back({1872, 2, 2});  // claimable
    tasks.push_back({1873, 2});
    tasks.push_back({1882, 1});  // never shown
    tasks.push_back({2000, 1});
    QuestsView& v = Open(tasks);
    EXPECT_EQ(Ids(v.tasks), (std::vector<std::string>{"1001", "1002", "1003", "1004", "1005", "1006", "1007", "1008",
                                                      "1009", "1872"}));
    EXPECT_TRUE(v.dailyTasks.empty());
    EXPECT_FALSE(v.dalyTitle->activeSelf()) << "no daily tasks: no daily header";

    // Claiming changes v.tasks, so the rows are read afresh afterwards instead of through a kept
    // reference. The list stays at ten because 1873 moves in as 1872 goes.
    Row(v.tasks.back()).GetReward();
    EXPECT_EQ(Ids(v.tasks).back(), "1873") << "the next achievement takes its place";
    EXPECT_EQ(v.tasks.size(), 10u);
}

// Task 1871 counts as an ordinary one and 1872 as the first achievement, so 1873 and 1881 stay out
// although the nine ordinary places are far from full.
TEST_F(QuestsTest, WithFewOrdinaryTasksTheFirstAchievementIsStillTheOnlyOne) {
    // Room for more ordinary rows must not let an achievement in among them.
    QuestsView& v = Open({{1001, 5}, {1002, 5}, {1871, 5}, {1872, 2}, {1873, 2}, {1881, 2}});
    EXPECT_EQ(Ids(v.tasks), (std::vector<std::string>{"1001", "1002", "1871", "1872"}));
}

struct ProgressCase {
    int progress, need;
    const char* text;
    bool claimable;
    // Filled width, where 208 is the full bar: 3 of 5 gives 208 * 3 / 5 = 124.8.
    float bar;
    // GoogleTest picks this up by argument lookup and prints a failing case as "3 of 5" instead of
    // dumping its bytes.
    friend void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.progress << " of " << c.need; }
};

class QuestRow : public QuestsTest, public ::testing::WithParamInterface<ProgressCase> {};

// A task with id 1900 lands in dailyTasks, not tasks. As it is the whole table, the HUD marker
// depends on this row alone and must match claimable.
TEST_P(QuestRow, ShowsProgressAsCountBarAndButton) {
    const ProgressCase c = GetParam();
    QuestsView& v = Open({{1900, c.need, c.progress, 0, "2|15"}});
    ASSERT_EQ(v.dailyTasks.size(), 1u);
    QuestItemView& row = Row(v.dailyTasks[0]);
    EXPECT_EQ(row.ProgressText->text, c.text);
    EXPECT_FLOAT_EQ(row.barWidth(), c.bar);
    EXPECT_EQ(row.Btn->GetComponent<eng::Button>()->interactable, c.claimable);
    EXPECT_EQ(row.BtnDisable->activeSelf(), !c.claimable);
    EXPECT_EQ(row.DiamondIcon->activeSelf(), true);
    EXPECT_EQ(row.CoinIcon->activeSelf(), false);
    EXPECT_EQ(row.RewardText->text, "15");
    EXPECT_EQ(row.DesText->text, "Task 1900");
    EXPECT_EQ(Canvas().questsNewObj->activeSelf(), c.claimable);
}

// Progress beyond the need is capped in both text and bar: 7 of 5 reads "5/5" at 208, the same as
// 5 of 5.
INSTANTIATE_TEST_SUITE_P(Progress, QuestRow,
                         ::testing::Values(ProgressCase{3, 5, "3/5", false, 124.8f},
                                           ProgressCase{7, 5, "5/5", true, 208}, ProgressCase{5, 5, "5/5", true, 208},
                                           ProgressCase{0, 5, "0/5", false, 0}),
                         [](const auto& info) {
                             return std::to_string(info.param.progress) + "Of" + std::to_string(info.param.need);
                         });

// The height is not a fixed amount per row: a straight line through 55 for one row and 865 for
// five would give 460 for three, but the window must be 325 high.
TEST_F(QuestsTest, ListIsSizedByItsRows) {
    EXPECT_EQ(ContentSize(Open({{1900, 5}, {1001, 5}, {1002, 5}})), eng::Vec2(480, 325));
    EXPECT_FLOAT_EQ(QuestsView::ContentHeight(5), 865);
    EXPECT_FLOAT_EQ(QuestsView::ContentHeight(1), 55);
}

// Daily, ordinary and achievement rows count together: two, two and one make five, matching
// ContentHeight(5).
TEST_F(QuestsTest, FiveRowsMakeAListOf865) {
    EXPECT_EQ(ContentSize(Open({{1900, 5}, {1901, 3}, {1001, 5}, {1002, 5}, {1872, 5}})), eng::Vec2(480, 865));
}

TEST_F(QuestsTest, DailyRowsFollowTheirHeaderInTaskOrder) {
    QuestsView& v = Open({{1900, 5}, {1901, 3}, {1001, 5}});
    const auto& children = v.Content->children();
    ASSERT_GE(children.size(), 4u);
    EXPECT_EQ(children[0], v.dalyTitle);
    EXPECT_EQ(children[1], v.dailyTasks[0]);
    EXPECT_EQ(children[2], v.dailyTasks[1]);
    EXPECT_EQ(children[3], v.achievementTitle);
}

TEST_F(QuestsTest, MarkersStayWhileAnotherTaskCanBeClaimedAndGoWithTheLast) {
    PlayerState::maxBuildLv = 6;
    // PlayerState is static, so the balance is zeroed to make the later checks exact totals: 500,
    // then 500 + 700 = 1200.
    PlayerState::coins = BigValue(0, 0);
    QuestsView& v = Open({{1001, 2, 2, 0, "1|500"}, {1002, 3, 3, 0, "1|700"}, {1003, 3, 1}});
    CanvasManager& cm = Canvas();
    ASSERT_TRUE(cm.questsNewObj->activeSelf());
    Row(v.tasks[0]).GetReward();
    EXPECT_TRUE(cm.questsNewObj->activeSelf());
    EXPECT_TRUE(cm.newTipObj->activeSelf());
    EXPECT_EQ(PlayerState::coins, BigValue(500, 0));
    ASSERT_EQ(Ids(v.tasks), (std::vector<std::string>{"1002", "1003"})) << "the claimed task left the list";
    // Index 0 is now 1002, since 1001 has left. After this claim 1003 remains at 1 of 3, which
    // cannot be claimed, so both markers go out.
    Row(v.tasks[0]).GetReward();
    EXPECT_FALSE(cm.questsNewObj->activeSelf());
    EXPECT_FALSE(cm.newTipObj->activeSelf());
    EXPECT_EQ(PlayerState::coins, BigValue(1200, 0));
    // The claim is in the tasks file.
    int claimed = 0;
    for (const TaskRecord& r : TaskSaveFile::ReadAll()) claimed += r.IsGet;
    EXPECT_EQ(claimed, 2);
}

// The achievements page lists the achievements (task type 3) not yet claimed; a claim pays,
// says so and leaves the list, and the count follows.
TEST_F(QuestsTest, TheAchievementsPageListsTheAchievementsAndAClaimLeavesTheRest) {
    PlayerState::diamonds = BigValue(0, 0);
    // Called for the tasks file it sets up; the returned view is not used. 1874 starts out
    // claimed, so it is missing from the page yet already counts in "1 / 3". Claiming 1872 makes
    // that "2 / 3", and 1001, being type 1, is in neither number.
    Open({{1001, 2, 2}, {1872, 20, 20, 0, "2|20", 3}, {1873, 20, 5, 0, "2|30", 3}, {1874, 20, 20, 1, "2|40", 3}});
    std::vector<std::string> said;
    Canvas().congratulate = [&said](const std::string&, const std::string& text, float, float, bool,
                                    std::function<void(int)>) { said.push_back(text); };
    eng::GameObject* page = eng::RectTransform::Create(canvasRoot(), "AchievementLayer")->gameObject();
    page->SetActive(false);
    auto* view = page->AddComponent<AchievementsView>();
    view->Content = eng::RectTransform::Create(page, "Content", eng::AnchorPreset::TopCenter)->gameObject();
    view->countText = eng::RectTransform::Create(page, "Count")->gameObject()->AddComponent<eng::Text>();
    page->SetActive(true);
    ASSERT_EQ(Ids(view->rows), (std::vector<std::string>{"1872", "1873"})) << "no ordinary task, no claimed one";
    ASSERT_NE(Row(view->rows[0]).ProgressText, nullptr);
    EXPECT_EQ(Row(view->rows[0]).ProgressText->text, "20/20");
    EXPECT_EQ(view->countText->text, "1 / 3");
    Row(view->rows[0]).GetReward();
    EXPECT_EQ(PlayerState::diamonds, BigValue(20, 0));
    EXPECT_EQ(said, (std::vector<std::string>{"You won 20 diamonds!"}));
    EXPECT_EQ(Ids(view->rows), (std::vector<std::string>{"1873"}));
    EXPECT_EQ(view->countText->text, "2 / 3");
}
