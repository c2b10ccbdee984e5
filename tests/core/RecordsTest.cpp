// The player's record files: plots, building history, tasks and skills.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "CoreTestSupport.h"
#include "core/BlockSaveFile.h"
#include "core/BuildSaveFile.h"
#include "core/ConfigTables.h"
#include "core/RecordFile.h"
#include "core/SaveStore.h"
#include "core/SecureXmlFile.h"
#include "core/SkillSaveFile.h"
#include "core/TaskSaveFile.h"
#include "engine/Application.h"
#include "engine/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using eng::LogLevel;

// A temporary profile (data/ under it) and assets folder, a fresh in-memory settings store.
class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        scope.emplace(profile.Path(), assets.Path());
        SaveStore::Bind(&store);
    }
    void TearDown() override { scope.reset(); }
    std::string DataFile(const std::string& name) const { return profile.Path() + "/data/" + name + ".xml"; }
    void Table(const std::string& name, const std::string& xml) {
        assets.Write("config/" + name + ".xml", xml);
        ConfigTables::ClearCache();
    }

    coretest::TempDir profile, assets;
    eng::SettingsStore store;
    std::optional<coretest::ProfileScope> scope;
};

TEST_F(RecordsTest, PlotFileRoundTripsAndSurvivesAReload) {
    EXPECT_EQ(BlockSaveFile::Open(4), RecordFile::OpenResult::Created);
    std::vector<BlockRecord> plots = BlockSaveFile::ReadAll();
    ASSERT_EQ(plots.size(), 4u);
    EXPECT_EQ(plots[3], (BlockRecord{3, "0", 0, 0}));

    ASSERT_TRUE(BlockSaveFile::Save({2, "1", 17, 1}));
    ASSERT_TRUE(BlockSaveFile::Save({4, "1", 3, 0}));     // a new plot is appended
    ASSERT_TRUE(BlockSaveFile::Save({0, "-1", -1, -1}));  // a removed plot keeps its record
    const std::vector<BlockRecord> expected = {
        {0, "-1", -1, -1}, {1, "0", 0, 0}, {2, "1", 17, 1}, {3, "0", 0, 0}, {4, "1", 3, 0}};
    EXPECT_EQ(BlockSaveFile::ReadAll(), expected);

    // Read again from disk, as the next run does.
    ASSERT_TRUE(SaveStore::Save());  // the save point writes the changed file
    BlockSaveFile::Close();
    EXPECT_EQ(BlockSaveFile::Open(4), RecordFile::OpenResult::Opened);
    EXPECT_EQ(BlockSaveFile::ReadAll(), expected);
    EXPECT_TRUE(BlockSaveFile::ReadAll()[0].IsRemoved());
    EXPECT_TRUE(BlockSaveFile::ReadAll()[2].IsOccupied());

    // Stored encrypted: no XML text on disk, and the decrypted document has the saved names.
    const std::string raw = coretest::ReadBytes(DataFile("BlockInfoXML"));
    EXPECT_EQ(raw.find("Block"), std::string::npos);
    auto doc = SecureXmlFile::ReadRoot(DataFile("BlockInfoXML"));
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(doc->document_element().name(), "BlockInfo");
    EXPECT_STREQ(doc->document_element().child("Block2").child_value("BuildLv"), "17");
}

TEST_F(RecordsTest, PlotFileIsMadeWithTheStoredPlotCountWhenUsedBeforeOpening) {
    SaveStore::Set("BlockNum", 6);
    EXPECT_EQ(BlockSaveFile::ReadAll().size(), 6u);
}

TEST_F(RecordsTest, BuildingFileHasOneRecordPerLevelAndKeepsCounts) {
    EXPECT_EQ(BuildSaveFile::Open(3), RecordFile::OpenResult::Created);
    EXPECT_EQ(BuildSaveFile::ReadAll(), (std::vector<BuildRecord>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
    ASSERT_TRUE(BuildSaveFile::Save(BuildRecord(2, 5, 7)));
    ASSERT_TRUE(SaveStore::Save());  // the save point writes the changed file
    BuildSaveFile::Close();

    // The table gained two levels: they are added, the saved counts stay.
    EXPECT_EQ(BuildSaveFile::Open(5), RecordFile::OpenResult::Opened);
    EXPECT_EQ(BuildSaveFile::ReadAll(),
              (std::vector<BuildRecord>{{1, 0, 0}, {2, 5, 7}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}}));
    ASSERT_TRUE(SaveStore::Save());  // the save point writes the changed file
    BuildSaveFile::Close();
    BuildSaveFile::Open(5);
    EXPECT_EQ(BuildSaveFile::ReadAll().size(), 5u);  // the added levels were written
}

TEST_F(RecordsTest, TaskFileIsMadeFromTheTableAndKeepsProgress) {
    Table("TaskInfo", R"(<TaskInfo>
  <Task1001><TaskId>1001</TaskId><TaskType>2</TaskType><NeedBuildLv>4</NeedBuildLv><NeedAchieveNum>5</NeedAchieveNum></Task1001>
  <Task1872><TaskId>1872</TaskId><TaskType>3</TaskType><NeedBuildLv>9</NeedBuildLv><NeedAchieveNum>1</NeedAchieveNum></Task1872>
  <Task1900><TaskType>1</TaskType><NeedBuildLv>0</NeedBuildLv><NeedAchieveNum>10</NeedAchieveNum></Task1900>
</TaskInfo>)");
    EXPECT_EQ(TaskSaveFile::Open(ConfigTables::GetTable("TaskInfo")), RecordFile::OpenResult::Created);
    std::vector<TaskRecord> tasks = TaskSaveFile::ReadAll();
    ASSERT_EQ(tasks.size(), 3u);
    EXPECT_EQ(tasks[0], (TaskRecord{"1001", 2, 4, 0, 5, 0}));
    EXPECT_EQ(tasks[2].TaskId, "1900");  // from the row name when the table has no id cell
    EXPECT_EQ(tasks[2].Id(), 1900);
    EXPECT_EQ(tasks[2].NeedAchieveNum, 10);

    tasks[1].CurAchieveNum = 1;
    tasks[1].IsGet = 1;
    tasks[2].CurAchieveNum = 10;
    ASSERT_TRUE(TaskSaveFile::Save(tasks[1]));
    ASSERT_TRUE(TaskSaveFile::Save(tasks[2]));
    EXPECT_TRUE(tasks[2].IsClaimable());
    EXPECT_FALSE(tasks[1].IsClaimable());

    ASSERT_TRUE(SaveStore::Save());  // the save point writes the changed file
    TaskSaveFile::Close();
    EXPECT_EQ(TaskSaveFile::Open(ConfigTables::GetTable("TaskInfo")), RecordFile::OpenResult::Opened);
    EXPECT_EQ(TaskSaveFile::ReadAll(), tasks);
}

TEST_F(RecordsTest, SkillFileIsMadeFromTheTable) {
    Table("BuffInfo", R"(<BuffInfo>
  <Buff1><BuffId>1</BuffId><BuffType>1</BuffType><BuffLv>1</BuffLv></Buff1>
  <Buff2><BuffId>2</BuffId><BuffType>1</BuffType><BuffLv>2</BuffLv></Buff2>
  <Buff11><BuffValue>3</BuffValue></Buff11>
</BuffInfo>)");
    EXPECT_EQ(SkillSaveFile::Open(ConfigTables::GetTable("BuffInfo")), RecordFile::OpenResult::Created);
    std::vector<SkillStep> steps = SkillSaveFile::ReadAll();
    // Without kind and level cells, ten consecutive rows per kind: row 11 is kind 2, level 1.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0], (SkillStep{1, 1, 1, SkillStep::kUnreachable}));
    EXPECT_EQ(steps[2], (SkillStep{11, 1, 2, SkillStep::kUnreachable}));

    steps[0].state = SkillStep::kOwned;
    steps[1].state = SkillStep::kNext;
    ASSERT_TRUE(SkillSaveFile::SaveAll(steps));
    ASSERT_TRUE(SaveStore::Save());  // the save point writes the changed file
    SkillSaveFile::Close();
    SkillSaveFile::Open(ConfigTables::GetTable("BuffInfo"));
    EXPECT_EQ(SkillSaveFile::ReadAll(), steps);
}

TEST_F(RecordsTest, BadFieldGivesTheDefaultWithAWarningNamingIt) {
    SecureXmlFile::WriteText(R"(<BlockInfo>
  <Block0><BlockId>0</BlockId><BuildId>1</BuildId><BuildLv>abc</BuildLv><BuildState>1</BuildState></Block0>
  <Block1><BlockId>1</BlockId><BuildId>1</BuildId><BuildLv>5.0</BuildLv></Block1>
</BlockInfo>)",
                             DataFile("BlockInfoXML"));
    coretest::LogCapture log;
    EXPECT_EQ(BlockSaveFile::Open(4), RecordFile::OpenResult::Opened);
    const std::vector<BlockRecord> plots = BlockSaveFile::ReadAll();
    ASSERT_EQ(plots.size(), 2u);
    EXPECT_EQ(plots[0].BuildLv, 0);
    EXPECT_EQ(plots[1].BuildLv, 5);
    EXPECT_EQ(plots[1].BuildState, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"BlockInfoXML", "Block0", "BuildLv", "abc"}), 1) << log.All();
    EXPECT_EQ(log.Count(LogLevel::Warning, {"BlockInfoXML", "Block1", "BuildState"}), 1) << log.All();
}

// Whatever is wrong with a file, it is kept aside byte for byte and a fresh one is made.
TEST_F(RecordsTest, BrokenFileIsKeptAsideAndReplaced) {
    struct Case {
        const char* name;
        std::string contents;
    };
    const Case cases[] = {
        {"not Base64", "%%% not a record file %%%"},
        {"not AES data", "QUJDREVGR0g="},
        {"truncated", SecureXmlFile::Encrypt("<BlockInfo><Block0/></BlockInfo>").substr(0, 20)},
        {"not XML", SecureXmlFile::Encrypt("just words, no document")},
        {"another root", SecureXmlFile::Encrypt("<TaskInfo><Task1/></TaskInfo>")},
    };
    const std::string path = DataFile("BlockInfoXML");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(profile.Path() + "/data");
        BlockSaveFile::Close();
        profile.Write("data/BlockInfoXML.xml", c.contents);

        coretest::LogCapture log;
        EXPECT_EQ(BlockSaveFile::Open(4), RecordFile::OpenResult::Repaired);
        EXPECT_EQ(BlockSaveFile::File().BrokenPath(), path + ".broken");
        EXPECT_EQ(coretest::ReadBytes(path + ".broken"), c.contents);
        EXPECT_EQ(log.Count(LogLevel::Error, {"BlockInfoXML", path + ".broken"}), 1) << log.All();
        EXPECT_EQ(BlockSaveFile::ReadAll().size(), 4u);

        ASSERT_TRUE(SaveStore::Save());  // the save point writes the changed file
        BlockSaveFile::Close();  // the fresh file is a good one
        EXPECT_EQ(BlockSaveFile::Open(4), RecordFile::OpenResult::Opened);
    }
}

TEST_F(RecordsTest, SavingBeforeOpeningIsRefusedWithAnError) {
    coretest::LogCapture log;
    EXPECT_FALSE(BuildSaveFile::Save(BuildRecord(1, 1, 1)));
    EXPECT_FALSE(TaskSaveFile::Save(TaskRecord{"1001", 0, 0, 0, 1, 0}));
    EXPECT_TRUE(BuildSaveFile::ReadAll().empty());
    EXPECT_EQ(log.Count(LogLevel::Error, {"BuildInfoXML"}), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, {"TaskInfoXML"}), 1);
    EXPECT_FALSE(fs::exists(DataFile("BuildInfoXML")));
}

}  // namespace
