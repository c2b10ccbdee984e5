// A damaged save is moved aside byte for byte, the newest good state comes back, and the player
// is told; a wrong record key is a configuration fault that stops the start and touches nothing.
#include <gtest/gtest.h>

#include <map>

#include "ScenarioHarness.h"
#include "engine/SettingsStore.h"

namespace {

using scenario::Json;
using scenario::Profile;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Every file under the profile (but the log) with its bytes.
std::map<std::string, std::string> Snapshot(const Profile& p) {
    std::map<std::string, std::string> out;
    // (The log and the profile's lock name the run, not the save.)
    for (const auto& e : fs::recursive_directory_iterator(p.dir()))
        if (e.is_regular_file() && e.path().filename() != "borough.log" && e.path().filename() != "game.lock" &&
            e.path().extension() != ".txt")
            out[fs::relative(e.path(), p.dir()).string()] = ReadAll(e.path());
    return out;
}

// The one folder start-up moved damaged files into.
fs::path DamagedFolder(const Profile& p) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(p.dir() / "damaged")) found.push_back(e.path());
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? fs::path() : found.front();
}

int Buildings(const Json& d) {
    int n = 0;
    for (const Json& pl : d["plots"].items) n += pl["occupant"].str == "building";
    return n;
}

class RecoveryTest : public ::testing::Test {
protected:
    // A played save: three buildings bought, then the game quit (which makes a backup set).
    void SetUp() override {
        auto r = scenario::RunScript(p, std::string(scenario::kStart) +
                                            "press showBuild/GetBuildByCoin\npress showBuild/GetBuildByCoin\n"
                                            "press showBuild/GetBuildByCoin\nframes 30\ndump\n");
        ASSERT_EQ(r.status, 0) << r.output;
        played = r.dumps.back();
        ASSERT_EQ(Buildings(played), 3);
    }
    scenario::RunResult Start() { return scenario::RunScript(p, "frames 5\ndump\n"); }

    Profile p;
    Json played;
};

TEST_F(RecoveryTest, DamagedDatabaseIsMovedAsideAndTheNewestBackupRestored) {
    // One more purchase and a quit: the newest backup holds four buildings.
    ASSERT_EQ(scenario::RunScript(p, "frames 5\npress showBuild/GetBuildByCoin\nframes 5\n").status, 0);
    const std::string damage = "this is not a database, just bytes that replaced it";
    WriteAll(p.dir() / "settings.db", damage);

    auto r = Start();
    ASSERT_EQ(r.status, 0) << r.output;
    const Json& d = r.dumps.back();
    EXPECT_EQ(Buildings(d), 4);
    EXPECT_NE(d["saveNotice"].str.find("backup from"), std::string::npos) << d["saveNotice"].str;
    const fs::path aside = DamagedFolder(p);
    EXPECT_EQ(ReadAll(aside / "settings.db"), damage);
    EXPECT_NE(d["saveNotice"].str.find(fs::relative(aside, p.dir()).string()), std::string::npos);
    // The notice is told once.
    EXPECT_TRUE(Start().dumps.back()["saveNotice"].isNull());
}

TEST_F(RecoveryTest, DamagedDatabaseWithoutABackupStartsFreshAndKeepsEveryFile) {
    fs::remove_all(p.dir() / "backups");
    const auto before = Snapshot(p);
    const std::string damage(3000, '\x5a');
    WriteAll(p.dir() / "settings.db", damage);

    auto r = Start();
    ASSERT_EQ(r.status, 0) << r.output;
    const Json& d = r.dumps.back();
    EXPECT_EQ(Buildings(d), 0);
    EXPECT_EQ(scenario::Amount(d["coins"]), 20000);
    EXPECT_NE(d["saveNotice"].str.find("new town"), std::string::npos) << d["saveNotice"].str;
    const fs::path aside = DamagedFolder(p);
    EXPECT_EQ(ReadAll(aside / "settings.db"), damage);
    for (const auto& [path, bytes] : before) {
        if (path.rfind("data/", 0) == 0) {
            EXPECT_EQ(ReadAll(aside / path), bytes) << path;
        }
    }
}

TEST_F(RecoveryTest, DamagedRecordFileIsRebuiltFromTheLastSaveWithNothingLost) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {{"not Base64", "%%% damaged %%%"}, {"cut short", ""}, {"noise", std::string(64, 'Q')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(p.dir() / "damaged");
        WriteAll(p.dir() / "data" / "BlockInfoXML.xml", c.bytes);
        auto r = Start();
        ASSERT_EQ(r.status, 0) << r.output;
        const Json& d = r.dumps.back();
        EXPECT_EQ(Buildings(d), 3);
        EXPECT_EQ(d["plots"].items.size(), played["plots"].items.size());
        EXPECT_NE(d["saveNotice"].str.find("Nothing was lost"), std::string::npos) << d["saveNotice"].str;
        EXPECT_EQ(ReadAll(DamagedFolder(p) / "data" / "BlockInfoXML.xml"), c.bytes);
    }
}

// The key setting is written straight into the database, as a player editing it would.
TEST_F(RecoveryTest, AWrongOrShortKeyStopsTheStartAndTouchesNothing) {
    const char* keys[] = {"12345678901234567890123456789012", "short"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        {
            eng::SettingsStore store;
            ASSERT_TRUE(store.Open((p.dir() / "settings.db").string()));
            store.SetString("RecordFileKey", key);
            ASSERT_TRUE(store.Flush());
        }
        const auto before = Snapshot(p);
        auto r = Start();
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.output.find("\"RecordFileKey\""), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find(key), std::string::npos) << "the key itself is never shown";
        const auto after = Snapshot(p);
        for (const auto& [path, bytes] : before)
            EXPECT_TRUE(after.count(path) && after.at(path) == bytes) << path << " changed";
        for (const auto& [path, bytes] : after) EXPECT_TRUE(before.count(path)) << path << " appeared";
        EXPECT_FALSE(fs::exists(p.dir() / "damaged"));
    }
}

}  // namespace
