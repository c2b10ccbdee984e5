// The save format: a save of today's format loads; one of a newer format is refused and left
// exactly as it was; an old save without a version is migrated and carries the version from
// its next save point on.
//
// The fixture tests/core/fixtures/save-format-1/ is a profile written by the game before saves
// carried a version (settings.db and data/; a new player who bought three buildings and merged
// two): the form of every save that existed then.
#include "core/SaveFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "CoreTestSupport.h"
#include "core/BlockSaveFile.h"
#include "core/PlayerState.h"
#include "core/SavePoint.h"
#include "core/SaveRecovery.h"
#include "core/SaveStore.h"
#include "core/SecureXmlFile.h"
#include "engine/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

const std::string kFixture = BOROUGH_SOURCE_DIR "/tests/core/fixtures/save-format-1";

// Every file of the profile folder by relative path -> its bytes.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            files[fs::relative(e.path(), folder).string()] = coretest::ReadBytes(e.path().string());
    return files;
}

// A copy of the fixture in a temporary profile with the game's tables; the store is the one the
// game opens at start-up.
class SaveFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(kFixture, dir.Path(), fs::copy_options::recursive);
        scope.emplace(dir.Path(), BOROUGH_SOURCE_DIR "/assets");
    }
    void TearDown() override {
        scope.reset();
        SaveRecovery::ClearNotices();
    }

public:
    // Start-up as the game runs it: the profile, then its format.
    SaveFormat::Outcome Start(eng::SettingsStore& store) {
        const SaveRecovery::Outcome opened = SaveRecovery::OpenProfile(store);
        EXPECT_TRUE(opened.ok) << opened.fatal;
        return SaveFormat::Open(store);
    }
    // Changes the stored settings of the profile (as another program would), then closes it.
    void Edit(const std::function<void(eng::SettingsStore&)>& change) {
        eng::SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path() + "/settings.db"));
        change(store);
        ASSERT_TRUE(store.Flush());
    }
    // Rewrites a record file and the database's copy of it with `edit` applied to its text.
    void EditRecord(const std::string& name, const std::function<std::string(std::string)>& edit) {
        eng::SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path() + "/settings.db"));
        SaveStore::Bind(&store);
        const std::string path = dir.Path() + "/data/" + name + ".xml";
        const std::string text = edit(SecureXmlFile::Decrypt(coretest::ReadBytes(path)));
        const std::string encrypted = SecureXmlFile::Encrypt(text);
        dir.Write("data/" + name + ".xml", encrypted);
        if (store.Document(name)) store.SetDocument(name, encrypted);
        ASSERT_TRUE(store.Flush());
        SaveStore::Bind(nullptr);
    }

protected:
    static std::string RootTag(const std::string& encrypted) {
        const std::string text = SecureXmlFile::Decrypt(encrypted);
        return text.substr(0, text.find('>') + 1);
    }

    coretest::TempDir dir;
    std::optional<coretest::ProfileScope> scope;
};

TEST_F(SaveFormatTest, ASaveOfTodaysFormatLoadsAsItWasLeft) {
    eng::SettingsStore store;
    const SaveFormat::Outcome format = Start(store);
    ASSERT_TRUE(format.ok) << format.fatal;
    EXPECT_EQ(format.from, SaveFormat::kUnversioned);
    SaveStore::Bind(&store);
    PlayerState::LoadAll();
    EXPECT_EQ(PlayerState::level, 1);
    EXPECT_EQ(PlayerState::exp, 10);
    EXPECT_EQ(PlayerState::maxBuildLv, 2);
    EXPECT_EQ(PlayerState::coins, BigValue(19.61875, 1));
    EXPECT_EQ(PlayerState::incomeSecond, BigValue(16.2));
    std::vector<int> levels;
    for (const BlockRecord& r : BlockSaveFile::ReadAll()) levels.push_back(r.BuildLv);
    EXPECT_EQ(levels, (std::vector<int>{0, 2, 1, 0, 0, 0}));
    ASSERT_EQ(PlayerState::buildRecords.size(), PlayerState::buildRows.size());
    EXPECT_EQ(PlayerState::buildRecords[0].CoinBuyCount, 3);
    EXPECT_TRUE(SaveRecovery::Notices().empty()) << "a sound save needs no repair";
}

TEST_F(SaveFormatTest, ASaveOfANewerFormatIsRefusedAndLeftExactlyAsItWas) {
    struct Case {
        const char* what;
        std::function<void(SaveFormatTest&)> make;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"the setting says 2",
         [](SaveFormatTest& t) { t.Edit([](eng::SettingsStore& s) { s.SetLong(SaveFormat::kSetting, 2); }); },
         {"settings.db", "\"SaveFormat\"", "format 2", "newer"}},
        {"a record file says 2",
         [](SaveFormatTest& t) {
             t.EditRecord("BuildInfoXML", [](std::string text) {
                 return text.insert(text.find('>'), std::string(" ") + SaveFormat::kAttribute + "=\"2\"");
             });
         },
         {"BuildInfoXML", "format 2", "newer"}},
        {"the setting is not a version",
         [](SaveFormatTest& t) { t.Edit([](eng::SettingsStore& s) { s.SetString(SaveFormat::kSetting, "two\n"); }); },
         {"\"SaveFormat\"", "'two\\n'", "not a save format"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir.Path());
        fs::copy(kFixture, dir.Path(), fs::copy_options::recursive);
        c.make(*this);
        const auto before = Snapshot(dir.Path());
        {
            eng::SettingsStore store;
            const SaveFormat::Outcome format = Start(store);
            EXPECT_FALSE(format.ok);
            for (const std::string& piece : c.says)
                EXPECT_NE(format.fatal.find(piece), std::string::npos) << format.fatal;
        }
        RecordFile::CloseAll();
        SaveStore::Bind(nullptr);
        const auto after = Snapshot(dir.Path());
        for (const auto& [path, bytes] : before) {
            if (path.find("-wal") != std::string::npos || path.find("-shm") != std::string::npos) continue;
            ASSERT_TRUE(after.count(path)) << path << " is gone";
            EXPECT_TRUE(after.at(path) == bytes) << path << " was changed";
        }
    }
}

TEST_F(SaveFormatTest, AnUnversionedSaveIsMigratedAndCarriesTheVersionFromItsNextSave) {
    ASSERT_EQ(RootTag(coretest::ReadBytes(dir.Path() + "/data/BlockInfoXML.xml")).find(SaveFormat::kAttribute),
              std::string::npos)
        << "the fixture is a save from before versions";
    {
        eng::SettingsStore store;
        const SaveFormat::Outcome format = Start(store);
        ASSERT_TRUE(format.ok) << format.fatal;
        EXPECT_EQ(format.from, 1);
        SaveStore::Bind(&store);
        PlayerState::LoadAll();
        SavePoint::Reset();
        ASSERT_TRUE(SavePoint::Run(true));
        RecordFile::CloseAll();
        SaveStore::Bind(nullptr);
    }
    eng::SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(dir.Path() + "/settings.db"));
    SaveStore::Bind(&reopened);
    EXPECT_EQ(reopened.GetLong(SaveFormat::kSetting, 0), SaveFormat::kCurrent);
    const std::string version =
        std::string(SaveFormat::kAttribute) + "=\"" + std::to_string(SaveFormat::kCurrent) + "\"";
    for (const char* name : {"BlockInfoXML", "BuildInfoXML", "TaskInfoXML", "BuffInfoXML"}) {
        const std::string tag = RootTag(coretest::ReadBytes(dir.Path() + "/data/" + name + ".xml"));
        EXPECT_NE(tag.find(version), std::string::npos) << tag;
        ASSERT_TRUE(reopened.Document(name)) << name;
        EXPECT_NE(RootTag(*reopened.Document(name)).find(version), std::string::npos) << name << " (database copy)";
    }
    // The migrated save loads as the one before it did.
    RecordFile::CloseAll();
    PlayerState::LoadAll();
    EXPECT_EQ(PlayerState::coins, BigValue(19.61875, 1));
    EXPECT_EQ(PlayerState::maxBuildLv, 2);
    SaveStore::Bind(nullptr);
}

}  // namespace
