#include "core/PlayerState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <set>

#include "CoreTestSupport.h"
#include "core/BlockSaveFile.h"
#include "core/BuildSaveFile.h"
#include "core/GameClock.h"
#include "core/GameRandom.h"
#include "core/SaveStore.h"
#include "core/SecureXmlFile.h"
#include "core/SkillSaveFile.h"
#include "core/TaskSaveFile.h"
#include "engine/Application.h"
#include "engine/SettingsStore.h"

// Readable failure messages for amounts (internal linkage: other test files may have their own).
[[maybe_unused]] static void PrintTo(const BigValue& v, std::ostream* os) {
    *os << v.Mantissa() << "e3^" << v.Exponent() << " (" << v.ToString() << ")";
}

namespace {

namespace fs = std::filesystem;
using eng::LogLevel;

constexpr int64_t kNow = 1'700'000'000;  // a fixed wall clock (UTC seconds)

void CloseRecordFiles() { RecordFile::CloseAll(); }

// A temporary profile with an SQLite settings store, the game's real tables and a fixed clock.
// Restart() is what quitting and starting the game again does to the stored state.
class PlayerStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        scope.emplace(dir.Path(), BOROUGH_SOURCE_DIR "/assets");
        eng::Application::SetFixedWallClock(kNow);
        OpenStore();
    }
    void TearDown() override {
        scope.reset();
        store.reset();
        eng::Application::SetFixedWallClock(0);
    }
    void OpenStore() {
        store = std::make_unique<eng::SettingsStore>();
        ASSERT_TRUE(store->Open(dir.Path() + "/settings.db"));
        SaveStore::Bind(store.get());
    }
    // Flushes the settings, forgets every cache and loads again as a new run would.
    void Restart() {
        ASSERT_TRUE(SaveStore::Save());
        SaveStore::Bind(nullptr);
        store.reset();
        CloseRecordFiles();
        ConfigTables::ClearCache();
        OpenStore();
        PlayerState::LoadAll();
    }
    std::string DataFile(const std::string& name) const { return dir.Path() + "/data/" + name + ".xml"; }

    coretest::TempDir dir;
    std::unique_ptr<eng::SettingsStore> store;
    std::optional<coretest::ProfileScope> scope;
};

TEST_F(PlayerStateTest, NewProfileStartsWithTheStartingValues) {
    PlayerState::LoadAll();

    EXPECT_EQ(PlayerState::coins, BigValue(20000));
    EXPECT_EQ(PlayerState::coins.ToString(), "20,000");
    EXPECT_TRUE(PlayerState::diamonds.IsZero());
    EXPECT_TRUE(PlayerState::incomeSecond.IsZero());
    EXPECT_EQ(PlayerState::level, 1);
    EXPECT_EQ(PlayerState::exp, 0);
    EXPECT_EQ(PlayerState::maxBuildLv, 1);
    EXPECT_EQ(PlayerState::unlockLv, 1);
    EXPECT_EQ(PlayerState::userRank, -1);
    EXPECT_FLOAT_EQ(PlayerState::incomeBuffNum, 1.0f);
    EXPECT_FLOAT_EQ(PlayerState::speedBuffNum, 1.0f);
    EXPECT_FLOAT_EQ(PlayerState::offLineIncomeBuffNum, 1.0f);
    EXPECT_FLOAT_EQ(PlayerState::cutPriceBuffNum, 0.0f);
    EXPECT_EQ(PlayerState::MaxOfflineSeconds(), 2 * 3600);
    EXPECT_TRUE(PlayerState::pendingBoxLevels.empty());

    // Level rows: the level cap comes from the table, the road capacity from level 1's row.
    EXPECT_EQ(PlayerState::LevelCount(), static_cast<int>(ConfigTables::GetTable("UserInfo").size()));
    EXPECT_EQ(PlayerState::levelRow.name, "User1");
    EXPECT_EQ(&PlayerState::currentLevelRow, &PlayerState::levelRow);
    EXPECT_EQ(PlayerState::nextLevelRow.name, "User2");
    EXPECT_EQ(PlayerState::maxPaths, ConfigTables::RowInt("UserInfo", "User1", "MaxBuildPlay", -1));

    // The plot file holds the four default plots, all empty, and says it was just made.
    EXPECT_TRUE(PlayerState::plotFileCreated);
    const auto plots = BlockSaveFile::ReadAll();
    ASSERT_EQ(plots.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(plots[i], (BlockRecord{i, "0", 0, 0}));

    // One building record per level, one task record per task, one skill step per row.
    const size_t levels = ConfigTables::GetTable("BuildInfo").size();
    ASSERT_EQ(levels, 50u);
    ASSERT_EQ(PlayerState::buildRows.size(), levels);
    ASSERT_EQ(PlayerState::buildRecords.size(), levels);
    for (size_t i = 0; i < levels; ++i) {
        EXPECT_EQ(PlayerState::buildRows[i].name, "Build" + std::to_string(i + 1));
        EXPECT_EQ(PlayerState::buildRecords[i], BuildRecord(static_cast<int>(i) + 1, 0, 0));
    }
    EXPECT_EQ(PlayerState::taskRecords.size(), ConfigTables::GetTable("TaskInfo").size());
    EXPECT_EQ(PlayerState::taskRecords.front().TaskId, "1001");
    EXPECT_EQ(PlayerState::skillSteps.size(), ConfigTables::GetTable("BuffInfo").size());

    // The first save point writes them.
    ASSERT_TRUE(SaveStore::Save());
    for (const char* name : {"BlockInfoXML", "BuildInfoXML", "TaskInfoXML", "BuffInfoXML"})
        EXPECT_TRUE(fs::exists(DataFile(name))) << name;
}

TEST_F(PlayerStateTest, ValuesAndRecordsSurviveARestart) {
    PlayerState::LoadAll();
    PlayerState::SetCoins(BigValue(12.5, 1));
    PlayerState::SetDiamonds(BigValue(42));
    PlayerState::SetIncomeAll(BigValue(7, 2));
    PlayerState::SetPathCoins(BigValue(3));
    PlayerState::SetExp(17);
    PlayerState::SetLevel(3);
    PlayerState::SetMaxBuildLv(20);
    PlayerState::SetSpeedBuffTime(99999.0f);  // capped at 12 h
    PlayerState::AddPendingBoxes(4, 2);
    BlockSaveFile::Save({1, "1", 5, 1});
    BuildRecord* rec = PlayerState::BuildRecordOf(5);
    ASSERT_NE(rec, nullptr);
    rec->CoinBuyCount = 3;
    rec->BuyCount = 4;
    ASSERT_TRUE(PlayerState::SaveBuildRecord(*rec));
    PlayerState::taskRecords[2].CurAchieveNum = 2;
    ASSERT_TRUE(PlayerState::SaveTaskRecord(PlayerState::taskRecords[2]));
    // A building stands on a plot, so the income it adds stays counted.
    PlayerState::SetIncomeSecond(BigValue(11.2));

    Restart();

    EXPECT_FALSE(PlayerState::plotFileCreated);
    EXPECT_EQ(PlayerState::coins, BigValue(12500));
    EXPECT_EQ(PlayerState::diamonds, BigValue(42));
    EXPECT_EQ(PlayerState::incomeAll, BigValue(7, 2));
    EXPECT_EQ(PlayerState::pathCoins, BigValue(3));
    EXPECT_EQ(PlayerState::incomeSecond, BigValue(11.2));
    EXPECT_EQ(PlayerState::exp, 17);
    EXPECT_EQ(PlayerState::level, 3);
    EXPECT_EQ(PlayerState::levelRow.name, "User3");
    EXPECT_EQ(PlayerState::maxBuildLv, 20);
    EXPECT_EQ(PlayerState::unlockLv, ConfigTables::RowInt("BuildInfo", "Build20", "UnlockLv", -1));
    EXPECT_FLOAT_EQ(PlayerState::speedBuffTime, 43200.0f);
    EXPECT_EQ(PlayerState::pendingBoxLevels, (std::vector<int>{4, 4}));
    EXPECT_EQ(SaveStore::GetString("BoxLevel"), ",4,4");
    EXPECT_EQ(BlockSaveFile::ReadAll()[1], (BlockRecord{1, "1", 5, 1}));
    EXPECT_EQ(PlayerState::buildRecords[4], BuildRecord(5, 3, 4));
    EXPECT_EQ(PlayerState::taskRecords[2].CurAchieveNum, 2);
}

// Quests asking for purchases of a level count every purchase of it the player made, also
// before the quest showed; a claimed quest and one already further stay as they are.
TEST_F(PlayerStateTest, PurchaseQuestsCountThePurchasesMadeBeforeThem) {
    PlayerState::LoadAll();
    auto task = [](const std::string& id) -> TaskRecord& {
        for (TaskRecord& t : PlayerState::taskRecords)
            if (t.TaskId == id) return t;
        ADD_FAILURE() << "no task " << id;
        return PlayerState::taskRecords.front();
    };
    ASSERT_EQ(task("1001").NeedBuildLv, 1);
    ASSERT_EQ(task("1002").NeedBuildLv, 2);
    ASSERT_EQ(task("1003").NeedBuildLv, 3);
    const int need1 = task("1001").NeedAchieveNum;
    // Bought before quests counted: enough huts for the first quest, one level 2 building,
    // level 3 bought but its quest already claimed, level 4 behind its quest's own count.
    for (auto [level, bought] : {std::pair{1, need1 + 2}, {2, 1}, {3, 4}, {4, 1}}) {
        BuildRecord* rec = PlayerState::BuildRecordOf(level);
        ASSERT_NE(rec, nullptr);
        rec->BuyCount = bought;
        ASSERT_TRUE(PlayerState::SaveBuildRecord(*rec));
    }
    task("1003").IsGet = 1;
    task("1004").CurAchieveNum = 3;
    for (const char* id : {"1003", "1004"}) ASSERT_TRUE(PlayerState::SaveTaskRecord(task(id)));

    Restart();
    EXPECT_EQ(task("1001").CurAchieveNum, need1 + 2);
    EXPECT_TRUE(task("1001").IsClaimable());
    EXPECT_EQ(task("1002").CurAchieveNum, 1);
    EXPECT_EQ(task("1003").CurAchieveNum, 0) << "a claimed quest is done with";
    EXPECT_EQ(task("1004").CurAchieveNum, 3);
    PlayerState::ReloadTasks();  // what the quests window reads: the same, and stored
    EXPECT_EQ(task("1001").CurAchieveNum, need1 + 2);

    // A new purchase counts once more, also where the count was ahead of the record; the
    // answer says whether a quest reached its target by it.
    EXPECT_FALSE(PlayerState::CountPastPurchases(4));
    EXPECT_EQ(task("1004").CurAchieveNum, 4);
    EXPECT_FALSE(PlayerState::CountPastPurchases(0)) << "nothing new: nothing reached";
    EXPECT_EQ(task("1004").CurAchieveNum, 4);
    BuildRecord* two = PlayerState::BuildRecordOf(2);
    two->BuyCount = task("1002").NeedAchieveNum;
    EXPECT_TRUE(PlayerState::CountPastPurchases(0));
    EXPECT_TRUE(task("1002").IsClaimable());
}

// A record file that does not decrypt or parse is kept aside (never deleted), the error names
// it, and a fresh one is made so that the game starts.
TEST_F(PlayerStateTest, BrokenRecordFileIsKeptAsideAndMadeAnew) {
    struct Case {
        const char* file;
        const char* contents;
    };
    const Case cases[] = {
        {"BlockInfoXML", "this is not a record file\n"},
        {"BuildInfoXML", "QUJD\n"},  // valid Base64, but not AES data
        {"TaskInfoXML", ""},
        {"BuffInfoXML", "@@@@"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        PlayerState::LoadAll();
        PlayerState::SetIncomeSecond(BigValue(50));
        PlayerState::SetCoins(BigValue(777));
        ASSERT_TRUE(SaveStore::Save());  // the frame's save point
        const std::string path = DataFile(c.file);
        dir.Write(std::string("data/") + c.file + ".xml", c.contents);

        coretest::LogCapture log;
        Restart();

        EXPECT_EQ(log.Count(LogLevel::Error, {c.file, "broken", path + ".broken"}), 1) << log.All();
        ASSERT_TRUE(fs::exists(path + ".broken"));
        EXPECT_EQ(coretest::ReadBytes(path + ".broken"), c.contents);
        EXPECT_NO_THROW(SecureXmlFile::ReadRoot(path));  // the new file reads back
        EXPECT_EQ(PlayerState::coins, BigValue(777));     // settings are untouched
        EXPECT_FALSE(PlayerState::plotFileCreated);
        if (std::string(c.file) == "BlockInfoXML") {
            // The remade grid has the plots level 1 grants, and nothing on it earns.
            EXPECT_EQ(static_cast<int>(BlockSaveFile::ReadAll().size()),
                      ConfigTables::RowInt("UserInfo", "User1", "MaxBuild", -1));
            EXPECT_TRUE(PlayerState::incomeSecond.IsZero());
            EXPECT_TRUE(BigValue::Load("IncomeSecond", 0).IsZero());
        } else {
            EXPECT_EQ(PlayerState::incomeSecond, BigValue(50));
        }
        EXPECT_EQ(PlayerState::buildRecords.size(), 50u);
        EXPECT_EQ(PlayerState::taskRecords.size(), ConfigTables::GetTable("TaskInfo").size());
        EXPECT_EQ(PlayerState::skillSteps.size(), ConfigTables::GetTable("BuffInfo").size());
    }
}

TEST_F(PlayerStateTest, ASecondBreakKeepsBothBrokenFiles) {
    PlayerState::LoadAll();
    ASSERT_TRUE(SaveStore::Save());
    const std::string path = DataFile("TaskInfoXML");
    dir.Write("data/TaskInfoXML.xml", "first");
    Restart();
    ASSERT_TRUE(SaveStore::Save());
    dir.Write("data/TaskInfoXML.xml", "second");
    Restart();
    EXPECT_EQ(coretest::ReadBytes(path + ".broken"), "first");
    EXPECT_EQ(coretest::ReadBytes(path + ".broken2"), "second");
}

TEST_F(PlayerStateTest, ProfileWithoutRecordFilesGetsThePlotsItsLevelGrants) {
    // Settings of a level-12 player whose data/ folder is gone: start-up buys two plots, so the
    // file holds the level's "MaxBuild" less two.
    SaveStore::Set("Level", 12);
    PlayerState::LoadAll();
    EXPECT_TRUE(PlayerState::plotFileCreated);
    EXPECT_EQ(static_cast<int>(BlockSaveFile::ReadAll().size()),
              ConfigTables::RowInt("UserInfo", "User12", "MaxBuild", -1) - 2);
}

// ---------------------------------------------------------------------------------------------
// Offline time

TEST_F(PlayerStateTest, OfflineTimeRule) {
    struct Case {
        const char* name;
        std::optional<int64_t> secondsSinceStamp;  // none: no stamp yet (first run)
        float onlineTime;                          // seconds played since the stamp
        float boost;                               // speedBuffTime before
        float capHours;                            // "MaxOffLineTime"
        bool due;
        int64_t offlineSeconds;
        float boostAfter;
        int64_t newStampFromNow;  // the stored stamp minus now
    };
    const Case cases[] = {
        {"first run", std::nullopt, 0, 600, 2, false, 0, 600, 0},
        {"2 h away, 30 min boost", 7200, 0, 1800, 2, true, 7200, 0, 0},
        {"10 min away, 3 h boost", 600, 0, 10800, 2, true, 600, 10200, 0},
        {"5 h away: capped, boost drawn down by all 5 h", 18000, 0, 12000, 2, true, 7200, 0, 0},
        {"cap raised by the skill", 18000, 0, 0, 2.5f, true, 9000, 0, 0},
        {"cap rounded to the second (7200.72 s)", 18000, 0, 0, 2.0002f, true, 7201, 0, 0},
        {"179 s: not due, boost still drawn down", 179, 0, 500, 2, false, 0, 321, 0},
        {"180 s: due", 180, 0, 0, 2, true, 180, 0, 0},
        {"time played is not time away", 1000, 900, 0, 2, false, 0, 0, 0},
        // The clock read stamp + 600 when the game stopped: 3000 whole seconds on the clock.
        {"away after playing", 3600, 600.5f, 100, 2, true, 3000, 0, 0},
        {"clock set back", -500, 0, 900, 2, false, 0, 900, 500},
        {"clock behind the time played", 100, 400, 900, 2, false, 0, 900, 300},
    };
    PlayerState::LoadAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.secondsSinceStamp)
            SaveStore::Set(PlayerState::kOfflineStampKey, static_cast<int64_t>(kNow - *c.secondsSinceStamp));
        else
            SaveStore::DeleteKey(PlayerState::kOfflineStampKey);
        SaveStore::Set("MaxOffLineTime", c.capHours);
        PlayerState::onlineTime = c.onlineTime;
        PlayerState::speedBuffTime = c.boost;

        EXPECT_EQ(PlayerState::ComputeOfflineTime(), c.due);
        EXPECT_EQ(PlayerState::offlineSeconds, c.offlineSeconds);
        EXPECT_FLOAT_EQ(PlayerState::boostTimeAtReturn, c.boost);
        EXPECT_FLOAT_EQ(PlayerState::speedBuffTime, c.boostAfter);
        const bool timePassed = c.secondsSinceStamp && c.newStampFromNow == 0;
        if (timePassed) {
            EXPECT_FLOAT_EQ(SaveStore::GetFloat("SpeedBuffTime"), c.boostAfter);
        }
        EXPECT_EQ(SaveStore::GetLong(PlayerState::kOfflineStampKey), kNow + c.newStampFromNow);
        EXPECT_FLOAT_EQ(PlayerState::onlineTime, 0.0f);
        EXPECT_FLOAT_EQ(SaveStore::Store().GetFloat(PlayerState::kOnlineTimeKey, -1), 0.0f);
    }
}

TEST_F(PlayerStateTest, OfflineStampAndCounterSurviveARestart) {
    PlayerState::LoadAll();
    EXPECT_FALSE(PlayerState::ComputeOfflineTime());  // first run: makes the stamp
    // Plays 10 minutes (the HUD writes the counter every frame), quits, comes back 1 h later.
    eng::Application::SetFixedWallClock(kNow + 600);
    SaveStore::Store().SetFloat(PlayerState::kOnlineTimeKey, 600.0f);
    Restart();
    eng::Application::SetFixedWallClock(kNow + 600 + 3600);
    EXPECT_TRUE(PlayerState::ComputeOfflineTime());
    EXPECT_EQ(PlayerState::offlineSeconds, 3600);
}

// ---------------------------------------------------------------------------------------------
// Gift-box levels

TEST(PlayerStateBoxLevel, RuleOnOneRow) {
    struct Case {
        const char* levels;
        const char* weights;
        std::set<int> allowed;
        double shareOfFirst;  // expected share of the first allowed level; < 0: not checked
        bool warns;
    };
    const Case cases[] = {
        {"7", "100#0", {7}, -1, false},
        {"7", "", {7}, -1, false},
        {"3#4", "100#0", {3}, -1, false},
        {"3#4", "0#100", {4}, -1, false},
        {"3#4", "75#25", {3, 4}, 0.75, false},
        {"5#6", "60#40", {5, 6}, 0.60, false},
        {"5#6", "0.5#0.5", {5, 6}, 0.50, false},
        {"3#4", "0#0", {3}, -1, false},
        {"0", "", {1}, -1, false},  // never below 1
        {"abc", "", {1}, -1, true},
        {"3#x", "50#50", {3}, -1, true},
        {"3#4", "75", {3}, -1, true},
        {"3#4", "a#b", {3}, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.levels) + " / " + c.weights);
        const int kDraws = c.shareOfFirst >= 0 ? 20000 : c.warns ? 3 : 200;
        GameRandom::Seed(1234);
        coretest::LogCapture log;
        int first = 0;
        std::set<int> seen;
        for (int i = 0; i < kDraws; ++i) {
            const int lv = PlayerState::DrawBoxLevel(c.levels, c.weights, "test row");
            seen.insert(lv);
            first += lv == *c.allowed.begin() ? 1 : 0;
        }
        EXPECT_EQ(seen, c.allowed);
        if (c.shareOfFirst >= 0) {
            EXPECT_NEAR(static_cast<double>(first) / kDraws, c.shareOfFirst, 0.015);
        }
        EXPECT_EQ(log.Count(LogLevel::Warning, {"test row"}) > 0, c.warns) << log.All();
    }
}

TEST_F(PlayerStateTest, BoxLevelFromTheTablesFollowsTheRowOfTheLevel) {
    struct Case {
        int table;
        const char* tableName;
        const char* prefix;
        int maxBuildLevel;
        int rowLevel;  // the row used (the level clamped to the table)
    };
    const Case cases[] = {
        {PlayerState::kBoxTableFree, "RandomInfo", "Random", 0, 1},  // the 6-second box of a new game
        {PlayerState::kBoxTableFree, "RandomInfo", "Random", 1, 1},
        {PlayerState::kBoxTableFree, "RandomInfo", "Random", 25, 25},
        {PlayerState::kBoxTableFree, "RandomInfo", "Random", 999, 50},
        {PlayerState::kBoxTableHigh, "HighRandomInfo", "HighRandom", 6, 6},
        {PlayerState::kBoxTableHigh, "HighRandomInfo", "HighRandom", 40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tableName) + " " + std::to_string(c.maxBuildLevel));
        const ConfigTables::Row* row = ConfigTables::GetRow(c.tableName, c.prefix + std::to_string(c.rowLevel));
        ASSERT_NE(row, nullptr);
        // The row's one or two levels ("3" or "3#4").
        const std::string& cell = row->cells.at("RandomLv");
        const std::set<int> allowed = {std::stoi(cell), std::stoi(cell.substr(cell.find('#') + 1))};
        GameRandom::Seed(7);
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) seen.insert(PlayerState::RandomBoxLevel(c.table, c.maxBuildLevel));
        for (int lv : seen) EXPECT_TRUE(allowed.count(lv)) << lv;
        EXPECT_FALSE(seen.empty());
    }
    // The special rule is the high table's.
    GameRandom::Seed(99);
    const int a = PlayerState::HighBoxLevel(30);
    GameRandom::Seed(99);
    EXPECT_EQ(a, PlayerState::RandomBoxLevel(PlayerState::kBoxTableHigh, 30));
}

TEST(PlayerStateBoxLevel, PendingBoxLevelsTextForm) {
    struct Case {
        const char* text;
        std::vector<int> levels;
        const char* written;  // the text the levels are stored as
        bool warns;
    };
    const Case cases[] = {
        {"", {}, "", false},
        {",3", {3}, ",3", false},
        {",3,3,12", {3, 3, 12}, ",3,3,12", false},
        {"3,4", {3, 4}, ",3,4", false},
        {",,5,", {5}, ",5", false},
        {", 6 ,7", {6, 7}, ",6,7", false},
        {",x,2", {2}, ",2", true},
        {",0,-1", {}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        coretest::LogCapture log;
        EXPECT_EQ(PlayerState::BoxLevelsFromText(c.text), c.levels);
        EXPECT_EQ(PlayerState::BoxLevelsToText(c.levels), c.written);
        EXPECT_EQ(PlayerState::BoxLevelsFromText(PlayerState::BoxLevelsToText(c.levels)), c.levels);
        EXPECT_EQ(log.Count(LogLevel::Warning, {"BoxLevel"}) > 0, c.warns);
    }
}

TEST_F(PlayerStateTest, OwedBoxesAreTakenInOrderAndStored) {
    PlayerState::LoadAll();
    PlayerState::AddPendingBoxes(5, 2);
    PlayerState::AddPendingBoxes(9, 1);
    PlayerState::RemoveFirstPendingBox();
    EXPECT_EQ(PlayerState::pendingBoxLevels, (std::vector<int>{5, 9}));
    EXPECT_EQ(SaveStore::GetString("BoxLevel"), ",5,9");
    PlayerState::RemoveFirstPendingBox();
    PlayerState::RemoveFirstPendingBox();
    PlayerState::RemoveFirstPendingBox();  // nothing left: harmless
    EXPECT_EQ(SaveStore::GetString("BoxLevel"), "");
}

// ---------------------------------------------------------------------------------------------
// Skills, wheel units

TEST_F(PlayerStateTest, SkillStepLookUpFollowsTheLevelKey) {
    struct Case {
        int kind;
        std::optional<int> key;  // "equipmentId" + kind; none: never bought
        int shownLevel;
        int shownState;
    };
    const Case cases[] = {
        {1, std::nullopt, 2, SkillStep::kNext},  // level 1 is owned from the start
        {2, 0, 2, SkillStep::kNext},
        {3, 3, 5, SkillStep::kNext},
        {4, 8, 10, SkillStep::kNext},
        {5, 9, 10, SkillStep::kOwned},  // complete: the top step, owned
    };
    PlayerState::LoadAll();
    for (const Case& c : cases)
        if (c.key) SaveStore::Set(PlayerState::SkillLevelKey(c.kind), *c.key);
    PlayerState::RecomputeSkillStates();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const SkillStep* step = PlayerState::GetSkillStep(c.kind);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->kind, c.kind);
        EXPECT_EQ(step->level, c.shownLevel);
        EXPECT_EQ(step->state, c.shownState);
        EXPECT_EQ(ConfigTables::RowInt("BuffInfo", "Buff" + std::to_string(step->buffId), "BuffLv", -1), c.shownLevel);
        const int owned = std::max(1, c.key.value_or(-1) + 1);
        for (const SkillStep& s : PlayerState::skillSteps) {
            if (s.kind != c.kind) continue;
            const int want = s.level <= owned ? SkillStep::kOwned : s.level == owned + 1 ? SkillStep::kNext
                                                                                        : SkillStep::kUnreachable;
            EXPECT_EQ(s.state, want) << "level " << s.level;
        }
    }
    EXPECT_EQ(PlayerState::GetSkillStep(6), nullptr);

    // The recomputed states are in the skill file.
    Restart();
    const SkillStep* step = PlayerState::GetSkillStep(3);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->level, 5);
    std::vector<SkillStep> fromFile = SkillSaveFile::ReadAll();
    EXPECT_EQ(fromFile, PlayerState::skillSteps);
}

TEST(PlayerStateText, RewardTypeUnit) {
    const std::pair<const char*, const char*> cases[] = {
        {"1", "h"}, {"2", ""}, {"3", "s"}, {"4", "coins"}, {"5", ""}, {"9", ""}, {"", ""},
    };
    for (const auto& [type, unit] : cases) EXPECT_EQ(PlayerState::RewardTypeUnit(type), unit) << type;
}

// ---------------------------------------------------------------------------------------------
// Clock and random numbers

TEST(PlayerStateClock, LocalDaysAndTheirOrder) {
    EXPECT_EQ(GameClock::LocalDay(0), (GameClock::Day{1970, 1, 1}));
    EXPECT_EQ(GameClock::LocalDay(86399), (GameClock::Day{1970, 1, 1}));
    EXPECT_EQ(GameClock::LocalDay(86400), (GameClock::Day{1970, 1, 2}));
    EXPECT_EQ(GameClock::LocalDay(951782400), (GameClock::Day{2000, 2, 29}));
    EXPECT_EQ(GameClock::DayKey({2024, 3, 7}), "2024-03-07");

    struct Case {
        GameClock::Day a, b;
        bool later;
    };
    const Case cases[] = {
        {{2024, 1, 1}, {2023, 12, 31}, true},   {{2024, 2, 1}, {2024, 1, 31}, true},
        {{2024, 2, 2}, {2024, 2, 1}, true},     {{2024, 2, 1}, {2024, 2, 1}, false},
        {{2023, 12, 31}, {2024, 1, 1}, false},  {{2024, 1, 31}, {2024, 2, 1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameClock::IsLaterDay(c.a, c.b), c.later) << GameClock::DayKey(c.a) << " vs " << GameClock::DayKey(c.b);

    eng::Application::SetFixedWallClock(kNow);
    EXPECT_EQ(GameClock::NowUtcSeconds(), kNow);
    EXPECT_EQ(GameClock::NowLocalSeconds(), kNow + GameClock::UtcOffsetSeconds(kNow));
    eng::Application::SetFixedWallClock(0);
}

TEST(PlayerStateRandom, SeededSequenceRepeatsAndStaysInRange) {
    GameRandom::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(GameRandom::Range(1, 99));
    GameRandom::Seed(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(GameRandom::Range(1, 99), first[i]);
    EXPECT_EQ(GameRandom::CurrentSeed(), 42u);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int r = GameRandom::Range(5, 19);
        ASSERT_GE(r, 5);
        ASSERT_LE(r, 19);
        seen.insert(r);
        const double v = GameRandom::Value01();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
    }
    EXPECT_EQ(seen.size(), 15u);  // both ends included
    EXPECT_EQ(GameRandom::Range(3, 3), 3);
    EXPECT_EQ(GameRandom::Range(8, 2), 8);
    // The whole int range (a span of 2^32) is valid: draws land on both sides of zero and
    // reach far toward both ends.
    int lowest = 0, highest = 0;
    for (int i = 0; i < 200; ++i) {
        const int v = GameRandom::Range(INT32_MIN, INT32_MAX);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, INT32_MIN / 2);
    EXPECT_GT(highest, INT32_MAX / 2);
}

}  // namespace
