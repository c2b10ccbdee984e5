// Saved numbers through the real game: the income per second is the sum over the counted
// buildings whatever the settings say, damaged values load as their defaults, multipliers show
// as players read them, and an ordinary restart says nothing about the clock.
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScenarioHarness.h"
#include "core/BlockSaveFile.h"
#include "core/BuildSaveFile.h"
#include "core/SaveStore.h"
#include "engine/Application.h"
#include "engine/SettingsStore.h"

using scenario::Amount;
using scenario::kStart;
using scenario::Profile;
using scenario::RunScript;

namespace {

// Saves `records` as the profile's plots, through a save point into its own save.
void WritePlots(const Profile& p, const std::vector<BlockRecord>& records) {
    // The save classes are used through static calls, so they serve the whole test process and not
    // one profile. Each call here points them at its own profile first.
    eng::Application::SetPersistentDataPath(p.dir().string());
    eng::SettingsStore store;
    ASSERT_TRUE(store.Open((p.dir() / "settings.db").string()));
    SaveStore::Bind(&store);
    BlockSaveFile::Close();
    BlockSaveFile::Open(static_cast<int>(records.size()));
    // The records reach the profile only in this order: open for as many plots as there are
    // records, hand them all over, then run the save point while the file is still open.
    BlockSaveFile::SaveAll(records);
    EXPECT_TRUE(SaveStore::Save());
    BlockSaveFile::Close();
    // The store is a local object, so it is unbound before it goes out of scope.
    SaveStore::Bind(nullptr);
}

// Returns the whole log as one text; a profile without a log gives an empty string.
std::string LogOf(const Profile& p) {
    std::ifstream in(p.dir() / "borough.log");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

BlockRecord Counted(int id, int level) { return {id, "1", level, 1}; }
BlockRecord Empty(int id) { return {id, "0", 0, 0}; }

// Each case zeroes the saved income before a restart, so a start that took the setting at its word
// would dump 0. The three dumps show the income after the restart, after the played step and after
// a kill. Six level-1 buildings give 30, so one gives 5.
TEST(SavedIncome, IsTheSumOverCountedBuildingsAfterACrashAndASale) {
    // One unit step is x1000, so this is 903 x 1000^5. Doubles of this size lie 128 apart, so
    // adding the 10 of two level-1 buildings changes nothing. Taking the big building off a
    // running total would therefore leave 0 after the sale, where a fresh sum gives 10.
    const double top = 903e15;  // level 50: "ProfitSec" 903 at "Units" 5
    struct Case {
        const char* name;
        std::vector<BlockRecord> plots;  // what the crash left in the plot file
        std::string then;                // played after the start
        double incomeAtStart, incomeAfter;
    };
    const Case cases[] = {
        {"full grid, income never saved", {Counted(0, 1), Counted(1, 1), Counted(2, 1), Counted(3, 1), Counted(4, 1),
                                           Counted(5, 1)},
         "", 30, 30},
        {"the big one sold beside two level-1 buildings",
         {Counted(0, 1), Counted(1, 1), Empty(2), Empty(3), Empty(4), Counted(5, 50)},
         "drag-trash 5\nframes 2\n", top + 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile p;
        auto first = RunScript(p, kStart);  // a profile the game has made, then the crash's plot file
        ASSERT_EQ(first.status, 0) << first.output;
        // RunScript waits for the game to exit, so no running game holds the profile while its
        // plots are replaced.
        WritePlots(p, c.plots);
        auto r = RunScript(p, "set IncomeSecond 0\nset IncomeSecondUnit 0\nrestart\nframes 5\ndump\n" + c.then +
                                  "dump\nkill\nframes 5\ndump\n");
        ASSERT_EQ(r.status, 0) << r.output;
        ASSERT_EQ(r.dumps.size(), 3u);
        // The tolerance is relative, because the expected incomes run from 10 to about 9e17.
        EXPECT_NEAR(Amount(r.dumps[0]["incomeSecond"]), c.incomeAtStart, c.incomeAtStart * 1e-12);
        EXPECT_NEAR(Amount(r.dumps[1]["incomeSecond"]), c.incomeAfter, c.incomeAfter * 1e-12);
        EXPECT_NEAR(Amount(r.dumps[2]["incomeSecond"]), c.incomeAfter, c.incomeAfter * 1e-12) << "after the kill";
    }
}

// Four of the values set here must be dropped and reported. Exp is only 47 below the largest
// 32-bit int, so it fits the type and must still load as 0.
TEST(SavedNumbers, DamagedValuesLoadAsDefaultsAndMultipliersReadPlainly) {
    Profile p;
    auto r = RunScript(p, std::string(kStart) +
                              "set Coins abc\nset CoinsUnit 1\nset Diamond -40\nset IncomeBuffNum 1.1\n"
                              "set SpeedBuffNum nan\nset Exp 2147483600\nrestart\nframes 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 1u);
    const auto& d = r.dumps[0];
    EXPECT_EQ(Amount(d["coins"]), 20000);
    EXPECT_EQ(d["hud.coinText"].str, "20,000");
    EXPECT_EQ(Amount(d["diamonds"]), 0);
    EXPECT_EQ(d["exp"].num, 0);
    // 1.1 is a good value among the damaged ones: it must survive the load and show without stray
    // digits.
    EXPECT_EQ(d["hud.buffIncomeText"].str, "Income x1.1");
    EXPECT_EQ(d["hud.buffSpeedText"].str, "Speed x1");
    const std::string log = LogOf(p);
    // The quotes belong to the searched text, so a line about "CoinsUnit" cannot pass for one
    // about "Coins".
    for (const char* key : {"\"Coins\"", "\"Diamond\"", "\"SpeedBuffNum\"", "\"Exp\""})
        EXPECT_NE(log.find(key), std::string::npos) << key << " not reported:\n" << log;
}

TEST(SavedNumbers, CountersAtTheEdgesOfTheirTypeNeitherOverflowNorGiveBuildingsAway) {
    Profile p;
    ASSERT_EQ(RunScript(p, std::string(kStart) + "frames 5\n").status, 0);
    {
        // Level 1 bought as often as an int can count: its price is past any double.
        eng::Application::SetPersistentDataPath(p.dir().string());
        // The inner block destroys this store before the game is started on the same database.
        eng::SettingsStore store;
        ASSERT_TRUE(store.Open((p.dir() / "settings.db").string()));
        SaveStore::Bind(&store);
        BuildSaveFile::Close();
        BuildSaveFile::Open(1);
        BuildSaveFile::Save(BuildRecord(1, 2147483647, 2147483647));
        EXPECT_TRUE(SaveStore::Save());
        BuildSaveFile::Close();
        SaveStore::Bind(nullptr);
    }
    // Both values are the lowest of their types, 32 and 64 bits wide, where negating or
    // subtracting one no longer fits.
    auto r =
        RunScript(p, "set MergeCount -2147483648\nset DialAdsTime -9223372036854775808\nrestart\nframes 5\ndump\n" +
                         std::string(scenario::kBuy) + "frames 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u);
    EXPECT_EQ(r.dumps[0]["world.mergeBox.count"].num, 0);
    EXPECT_NE(r.dumps[0]["quickBuy.price.text"].str, "0");
    // The exponent is read directly, since Amount would turn it into a plain double, which ends
    // near 1.8e308. An exponent above 100 already means more than 300 zeros.
    EXPECT_GT(r.dumps[0]["quickBuy.price"]["e"].num, 100) << "the price wrapped";
    EXPECT_EQ(Amount(r.dumps[1]["coins"]), Amount(r.dumps[0]["coins"])) << "the building was given away";
}

TEST(SavedNumbers, ASaveOfANewerFormatOrTablesThatGiveBuildingsAwayStopTheStart) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        // Breaks either the profile's save or the copied assets, after a first healthy run.
        std::function<void(const fs::path& profile, const fs::path& assets)> make;
        std::vector<std::string> says;
    };
    // Sets the "Price" of Build2 in the copied building table.
    auto setPrice = [](const fs::path& assets, const std::string& price) {
        const fs::path table = assets / "config" / "BuildInfo.xml";
        std::stringstream ss;
        ss << std::ifstream(table).rdbuf();
        std::string text = ss.str();
        // The search for the price starts at the Build2 tag, so earlier rows are left alone. The 7
        // is the length of "<Price>", which puts the position on the first character of the value.
        const size_t at = text.find("<Price>", text.find("<Build2>")) + 7;
        text.replace(at, text.find("</Price>", at) - at, price);
        std::ofstream(table) << text;
    };
    const Case cases[] = {
        {"a save of format 3",
         [](const fs::path& profile, const fs::path&) {
             eng::SettingsStore store;
             ASSERT_TRUE(store.Open((profile / "settings.db").string()));
             store.SetLong("SaveFormat", 3);
             ASSERT_TRUE(store.Flush());
         },
         {"save format 3", "newer"}},
        {"no building table", [](const fs::path&, const fs::path& assets) { fs::remove(assets / "config" / "BuildInfo.xml"); },
         {"'BuildInfo'", "free"}},
        {"a price of 0",
         [&](const fs::path&, const fs::path& assets) { setPrice(assets, "0"); },
         {"'BuildInfo'", "'Build2'", "'Price'", "free"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Profile p;
        const fs::path assets = p.dir() / "assets";
        // The tables are damaged in a copy inside the profile folder, so the shared assets stay
        // whole and the copy is removed with the profile.
        fs::copy(BOROUGH_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
        ASSERT_EQ(RunScript(p, std::string(kStart)).status, 0);
        c.make(p.dir(), assets);
        // Read after the case has done its damage, so the comparison at the end covers only what
        // the refused start itself does.
        const std::string before = [&] {
            std::stringstream ss;
            ss << std::ifstream(p.dir() / "settings.db", std::ios::binary).rdbuf();
            return ss.str();
        }();
        std::ofstream(p.dir() / "s.txt") << "frames 5\n";
        // RunScript passes no asset folder, so the command is put together here. Stderr is merged
        // into stdout so that the reason for the refusal can be searched.
        const std::string cmd = std::string("\"") + BOROUGH_BINARY + "\" --headless --script \"" +
                                (p.dir() / "s.txt").string() + "\" --data-dir \"" + p.dir().string() + "\" --assets \"" +
                                assets.string() + "\" 2>&1";
        std::string output;
        FILE* pipe = popen(cmd.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, pipe)) output.append(buf, n);
        const int status = pclose(pipe);
        // A game ended by a signal counts as -1, so a crash cannot pass for an orderly refusal
        // with status 1.
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << output;
        for (const std::string& piece : c.says) EXPECT_NE(output.find(piece), std::string::npos) << output;
        std::stringstream after;
        after << std::ifstream(p.dir() / "settings.db", std::ios::binary).rdbuf();
        // Compared as a plain bool, so a failure does not print the bytes of the database.
        EXPECT_TRUE(after.str() == before) << "the save was changed";
    }
}

TEST(SavedNumbers, OnlyAClockReallySetBackIsReported) {
    const char* kSetBack = "the clock is behind";
    Profile p;
    auto r = RunScript(p, std::string(kStart) + "wait 2.5\nrestart\nframes 5\nwait 1.3\nkill\nframes 5\n");
    ASSERT_EQ(r.status, 0) << r.output;
    // Checked before the second run, because both runs share the profile and its log.
    EXPECT_EQ(LogOf(p).find(kSetBack), std::string::npos) << LogOf(p);
    // The clock steps back before the restart, so the new start finds a saved time later than its
    // own.
    r = RunScript(p, "frames 5\nclock -600\nrestart\nframes 5\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(LogOf(p).find(kSetBack), std::string::npos);
}

TEST(ScenarioPause, TheBackgroundRunsNoFramesSoABoostCountsDownOnce) {
    Profile p;
    // 100 s of speed boost; 30 s in the background count once (as time away), not twice.
    auto r = RunScript(p, std::string(kStart) + "set SpeedBuffTime 100\nrestart\nframes 5\ndump\npause\nwait 30\n"
                                                "dump\nresume\nframes 1\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 3u);
    const double before = r.dumps[0]["boosts.speedBuffTime"].num;
    EXPECT_NEAR(r.dumps[1]["boosts.speedBuffTime"].num, before, 1e-6) << "no frame ran while paused";
    EXPECT_EQ(r.dumps[1]["frame"].num, r.dumps[0]["frame"].num);
    // From about 100 s this expects about 70; counting the pause twice would give about 40, far
    // outside the tolerance.
    EXPECT_NEAR(r.dumps[2]["boosts.speedBuffTime"].num, before - 30, 1.1);
}

TEST(ScenarioPause, OutOfRangeNumbersStopTheScriptWithStatusTwo) {
    Profile p;
    // 4294967296 is 2^32, which cut to 32 bits would become 0 and tap a valid index.
    for (const char* line : {"tap 4294967296\n", "wait 1e18\n", "frames 99999999\n"}) {
        auto r = RunScript(p, std::string(kStart) + line);
        EXPECT_EQ(r.status, 2) << line << r.output;
        EXPECT_NE(r.output.find(":4: "), std::string::npos) << r.output;
        EXPECT_TRUE(r.dumps.empty());
    }
}

}  // namespace
