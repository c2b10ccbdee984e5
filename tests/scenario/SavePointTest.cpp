// What the save point writes: nothing that did not change, a merge's plot file once, and what
// only accrues (production, the online counter) once a second.
#include "core/SavePoint.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "ScenarioHarness.h"
#include "app/GameHost.h"
#include "engine/SettingsStore.h"

namespace {

using scenario::Profile;
namespace fs = std::filesystem;

struct FileState {
    ino_t inode = 0;
    std::string bytes;
    bool operator==(const FileState&) const = default;
};

// The record files by name: their inode (a replacement makes a new one) and bytes.
std::map<std::string, FileState> RecordFiles(const Profile& p) {
    std::map<std::string, FileState> out;
    for (const auto& e : fs::directory_iterator(p.dir() / "data")) {
        struct stat st {};
        ::stat(e.path().c_str(), &st);
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().filename().string()] = {st.st_ino, std::string(std::istreambuf_iterator<char>(in), {})};
    }
    return out;
}

TEST(SavePoint, AStartWithAFullTownRewritesNoRecordFileThatDidNotChange) {
    Profile p;
    {
        // A level-25 mayor (15 plots) with coins to spare and no town yet.
        eng::SettingsStore store;
        ASSERT_TRUE(store.Open((p.dir() / "settings.db").string()));
        store.SetInt("NewPlayer", 1);
        store.SetInt("Level", 25);
        store.SetDouble("Coins", 900);
        store.SetInt("CoinsUnit", 3);
        ASSERT_TRUE(store.Flush());
    }
    std::string script = "frames 5\n";
    for (int i = 0; i < 15; ++i) script += "press showBuild/GetBuildByCoin\n";
    script += "frames 5\ndump\n";
    auto r = scenario::RunScript(p, script);
    ASSERT_EQ(r.status, 0) << r.output;
    int buildings = 0;
    for (const auto& pl : r.dumps.back()["plots"].items) buildings += pl["occupant"].str == "building";
    ASSERT_EQ(buildings, 15);

    const auto before = RecordFiles(p);
    ASSERT_EQ(scenario::RunScript(p, "frames 30\n").status, 0);
    const auto after = RecordFiles(p);
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, file] : before) {
        const FileState& now = after.at(name);
        if (now.bytes == file.bytes) {
            EXPECT_EQ(now.inode, file.inode) << name << " was rewritten unchanged";
        }
    }
    // The plots did not change: the plot file in particular stays as it was.
    EXPECT_EQ(after.at("BlockInfoXML.xml"), before.at("BlockInfoXML.xml"));
}

TEST(SavePoint, TenSecondsOfEarningAreSavedAboutOnceASecond) {
    Profile p;
    borough::HostOptions o;
    o.dataDir = p.dir().string();
    o.assetsDir = BOROUGH_SOURCE_DIR "/assets";
    o.scriptedClock = true;
    borough::GameHost host(o);
    host.Boot();
    host.SetKey("NewPlayer", "1");  // no tutorial
    host.Stop(true);
    host.Boot();
    for (int i = 0; i < 30; ++i) host.Frame(1.0 / 30);
    std::string error;
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(host.Press("showBuild/GetBuildByCoin", error)) << error;
    for (int i = 0; i < 30; ++i) host.Frame(1.0 / 30);

    // Coins and the online counter change every frame; nothing else does.
    const int64_t writes = SavePoint::WriteCount();
    constexpr int kFrames = 300;
    for (int i = 0; i < kFrames; ++i) host.Frame(1.0 / 30);
    const int64_t saved = SavePoint::WriteCount() - writes;
    const double seconds = kFrames / 30.0;
    EXPECT_GE(saved, seconds / SavePoint::kAccrualDelay - 1) << "earnings must reach the disk every second";
    EXPECT_LE(saved, seconds / SavePoint::kAccrualDelay + 1) << "a synced commit for what only accrues";
    host.Stop(true);
}

}  // namespace
