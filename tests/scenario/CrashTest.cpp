// The game killed at random moments while it plays: every start finds a whole, consistent save
// at most about a second old. A SIGTERM loses nothing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "ScenarioHarness.h"
#include "core/BigValue.h"
#include "core/ConfigTables.h"
#include "core/RecordFile.h"
#include "core/SaveStore.h"
#include "core/SecureXmlFile.h"
#include "engine/Application.h"
#include "engine/SettingsStore.h"

extern char** environ;

namespace {

using scenario::Json;
using scenario::Profile;
namespace fs = std::filesystem;

// [SECTION] A game process that can be killed at any moment

struct Worker {
    pid_t pid = -1;
    int out = -1;
    std::string buffer;
    std::vector<Json> dumps;  // every complete dump line read so far
    std::string errPath;

    std::string Errors() const { return coreText(errPath); }
    static std::string coreText(const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    void Start(const Profile& p, const fs::path& script) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
        errPath = (p.dir() / "worker-stderr.txt").string();
        posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        const std::string bin = BOROUGH_BINARY, scriptPath = script.string(), dir = p.dir().string();
        std::vector<char*> argv = {const_cast<char*>(bin.c_str()), const_cast<char*>("--headless"),
                                   const_cast<char*>("--script"), const_cast<char*>(scriptPath.c_str()),
                                   const_cast<char*>("--data-dir"), const_cast<char*>(dir.c_str()), nullptr};
        ASSERT_EQ(posix_spawn(&pid, bin.c_str(), &fa, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&fa);
        close(fds[1]);
        out = fds[0];
        fcntl(out, F_SETFL, O_NONBLOCK);
    }
    // Reads what the game printed so far; waits up to `ms` for more.
    void Read(int ms) {
        pollfd pfd{out, POLLIN, 0};
        if (poll(&pfd, 1, ms) <= 0) return;
        char buf[65536];
        for (ssize_t n; (n = read(out, buf, sizeof buf)) > 0;) buffer.append(buf, static_cast<size_t>(n));
        size_t nl;
        while ((nl = buffer.find('\n')) != std::string::npos) {
            std::string line = buffer.substr(0, nl);
            buffer.erase(0, nl + 1);
            Json j;
            if (!line.empty() && line[0] == '{' && scenario::JsonReader(line).Parse(j)) dumps.push_back(std::move(j));
        }
    }
    // Plays until the game printed `states` states (a measure of play that does not depend on
    // how busy the machine is), then `ms` more of real time, then sends `sig`; returns the wait
    // status.
    int RunThenSignal(int ms, int sig, size_t states = 0) {
        for (int i = 0; dumps.size() < states && i < 20000; ++i) Read(1);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) Read(1);
        kill(pid, sig);
        int status = 0;
        waitpid(pid, &status, 0);
        Read(0);
        close(out);
        return status;
    }
};

// [SECTION] Reading the save as the next start finds it

struct Committed {
    int64_t generation = 0;
    BigValue coins, incomeAll, incomeSecond;
    int level = 1;
    std::map<std::string, std::unique_ptr<pugi::xml_document>> docs;  // the database's record copies
};

BigValue Pair(const eng::SettingsStore& s, const std::string& key, double def) {
    return BigValue(s.GetDouble(key, def), s.GetInt(key + "Unit", 0));
}

std::string IntegrityCheck(const fs::path& db) {
    sqlite3* h = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(h);
    return result;
}

// The committed save, with the file-level checks: the database passes its integrity check,
// every record file and every copy in the database decrypts and parses, and no file is ahead
// of the database.
Committed ReadSave(const Profile& p) {
    Committed c;
    EXPECT_EQ(IntegrityCheck(p.dir() / "settings.db"), "ok");
    eng::SettingsStore store;
    EXPECT_TRUE(store.Open((p.dir() / "settings.db").string()));
    SaveStore::Bind(&store);
    c.generation = store.GetLong("SaveGeneration", 0);
    c.coins = Pair(store, "Coins", 20000);
    c.incomeAll = Pair(store, "IncomeAll", 0);
    c.incomeSecond = Pair(store, "IncomeSecond", 0);
    c.level = store.GetInt("Level", 1);
    for (const auto& [name, text] : store.Documents()) {
        try {
            c.docs[name] = SecureXmlFile::Parse(text, name);
        } catch (const SecureXmlFile::Error& e) {
            ADD_FAILURE() << e.what();
        }
    }
    for (const auto& e : fs::directory_iterator(p.dir() / "data")) {
        if (e.path().extension() != ".xml") continue;
        try {
            auto doc = SecureXmlFile::ReadRoot(e.path().string());
            const long long gen = doc->document_element().attribute(RecordFile::kGenerationAttribute).as_llong();
            EXPECT_LE(gen, c.generation) << e.path() << " is ahead of the database";
        } catch (const SecureXmlFile::Error& err) {
            ADD_FAILURE() << err.what();
        }
    }
    SaveStore::Bind(nullptr);
    store.Close();
    return c;
}

BigValue ProfitOf(int level) {
    const ConfigTables::Row* row = ConfigTables::GetRow("BuildInfo", "Build" + std::to_string(level));
    return BigValue(ConfigTables::RowDouble(row, "ProfitSec", 0), ConfigTables::RowInt(row, "Units", 0));
}

bool Near(const BigValue& a, const BigValue& b) {
    const double x = a.ToDouble(), y = b.ToDouble();
    return std::fabs(x - y) <= 1e-9 * std::max({1.0, std::fabs(x), std::fabs(y)});
}

// What the committed records say: income of the counted buildings, plots on the grid, and the
// coins every coin purchase cost (Price x PriceX^n for the n-th purchase of a level).
struct Derived {
    BigValue countedIncome;
    int plots = 0;
    BigValue spent;
};

Derived Derive(const Committed& c) {
    Derived d;
    if (auto it = c.docs.find("BlockInfoXML"); it != c.docs.end())
        for (pugi::xml_node row : it->second->document_element().children()) {
            const int state = row.child("BuildState").text().as_int();
            if (state == -1) continue;
            ++d.plots;
            if (state == 1) d.countedIncome += ProfitOf(row.child("BuildLv").text().as_int());
        }
    if (auto it = c.docs.find("BuildInfoXML"); it != c.docs.end())
        for (pugi::xml_node row : it->second->document_element().children()) {
            const int level = row.child("BuildLv").text().as_int();
            const int bought = row.child("CoinBuyCount").text().as_int();
            const ConfigTables::Row* info = ConfigTables::GetRow("BuildInfo", "Build" + std::to_string(level));
            const BigValue price(ConfigTables::RowDouble(info, "Price", 0), ConfigTables::RowInt(info, "PriceUnit", 0));
            const double x = ConfigTables::RowDouble(info, "PriceX", 1);
            for (int n = 0; n < bought; ++n) d.spent += price * std::pow(x, n);
        }
    return d;
}

int PlotsOfLevel(int level) { return ConfigTables::RowInt("UserInfo", "User" + std::to_string(level), "MaxBuild", -1); }

// [SECTION] What the player does between crashes

// Merges every equal pair on the grid, buys until the grid is full, and plays on, printing the
// state every few frames, until it is killed.
std::string PlayScript(const Json& start, std::mt19937& rng, int& merges) {
    std::ostringstream s;
    s << "frames 5\n";  // the launcher hands over to the main scene
    // The new-building and level-up windows of the last merges (one may wait behind the other).
    for (int i = 0; i < 2; ++i) s << "hide buildingUnlock\nhide lvUpView\nframes 1\n";
    std::map<int, std::vector<int>> byLevel;
    const Json& plots = start["plots"];
    std::uniform_int_distribution<int> gap(1, 12);
    for (size_t i = 0; i < plots.items.size(); ++i) {
        const int lv = static_cast<int>(plots.at(i)["level"].num);
        const std::string& occupant = plots.at(i)["occupant"].str;
        if (occupant == "building" && lv > 0 && lv < 50) byLevel[lv].push_back(static_cast<int>(i));
        if (occupant == "box") s << "tap " << i << "\nframes " << gap(rng) << "\ndump\n";  // opens the gift box
    }
    for (const auto& [lv, idx] : byLevel)
        for (size_t k = 0; k + 1 < idx.size(); k += 2, ++merges)
            s << "drag " << idx[k] << " " << idx[k + 1] << "\nframes " << gap(rng) << "\ndump\nhide buildingUnlock\nhide lvUpView\n";
    for (int i = 0; i < 4; ++i) s << "press showBuild/GetBuildByCoin\nframes " << gap(rng) << "\ndump\n";
    for (int i = 0; i < 400; ++i) s << "frames 5\ndump\n";
    s << "frames 1000000\n";
    return s.str();
}

class CrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Application::SetAssetsPath(std::string(BOROUGH_SOURCE_DIR) + "/assets");
        ConfigTables::ClearCache();
        ASSERT_EQ(scenario::RunScript(p, scenario::kStart).status, 0);
    }
    void TearDown() override { ConfigTables::ClearCache(); }

    // A clean start of the save the crash left: what the game loads must agree with itself.
    Json CheckedStart() {
        auto r = scenario::RunScript(p, "frames 3\ndump\n");
        EXPECT_EQ(r.status, 0) << r.output;
        if (r.dumps.empty()) return {};
        const Json& d = r.dumps.back();
        EXPECT_TRUE(d["saveNotice"].isNull()) << "a crash is not damage: " << d["saveNotice"].str;
        BigValue counted;
        for (const Json& pl : d["plots"].items)
            if (pl["BuildState"].num == 1) counted += ProfitOf(static_cast<int>(pl["level"].num));
        EXPECT_NEAR(scenario::Amount(d["incomeSecond"]), counted.ToDouble(), 1e-6 * std::max(1.0, counted.ToDouble()));
        EXPECT_EQ(static_cast<int>(d["plots"].items.size()), PlotsOfLevel(static_cast<int>(d["level"].num)));
        return d;
    }

    // Crash consistency of the committed save against what the game showed before the signal.
    void CheckAfterSignal(const Committed& before, const Worker& w, int framesLostAtMost) {
        const Committed c = ReadSave(p);
        const Derived d = Derive(c);
        EXPECT_TRUE(Near(c.incomeSecond, d.countedIncome))
            << "income per second " << c.incomeSecond.ToDouble() << " but the counted buildings earn " << d.countedIncome.ToDouble();
        EXPECT_EQ(d.plots, PlotsOfLevel(c.level)) << "plots on the grid against the level's grant";
        // Coins come from production (counted in incomeAll) and go on purchases: no purchase
        // refunded while its record stays, no coins out of nothing.
        const Derived b = Derive(before);
        const double balanceBefore = (before.coins + b.spent).ToDouble() - before.incomeAll.ToDouble();
        const double balance = (c.coins + d.spent).ToDouble() - c.incomeAll.ToDouble();
        EXPECT_LE(balance, balanceBefore + 1e-6 * std::max(1.0, c.incomeAll.ToDouble())) << "coins rose out of nothing";
        // Progress: the save is at least as new as what the game showed `framesLostAtMost` frames
        // before the last state it printed.
        if (w.dumps.empty()) return;
        const double lastFrame = w.dumps.back()["frame"].num;
        for (auto it = w.dumps.rbegin(); it != w.dumps.rend(); ++it)
            if ((*it)["frame"].num <= lastFrame - framesLostAtMost) {
                EXPECT_GE(c.incomeAll.ToDouble() * (1 + 1e-9), scenario::Amount((*it)["incomeAll"]))
                    << "more than " << framesLostAtMost << " frames of play lost";
                break;
            }
    }

    // Plays from `start` until `states` states were printed and `ms` more passed, then sends `sig`.
    int PlayThenSignal(Worker& w, const Json& start, std::mt19937& rng, int& merges, int sig, size_t states, int ms) {
        const auto script = p.dir() / "play.txt";
        std::ofstream(script) << PlayScript(start, rng, merges);
        w.Start(p, script);
        return w.RunThenSignal(ms, sig, states);
    }

    Profile p;
};

TEST_F(CrashTest, EveryStartAfterAKillFindsAWholeSaveAtMostASecondOld) {
    std::mt19937 rng(20261230);
    std::uniform_int_distribution<int> delay(0, 3);
    std::uniform_int_distribution<size_t> states(0, 60);
    int killedWhilePlaying = 0, levelUps = 0, merges = 0;
    int lastLevel = 1;
    for (int round = 0; round < 110; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Json start = CheckedStart();
        if (::testing::Test::HasFailure()) return;
        const Committed before = ReadSave(p);
        Worker w;
        const int status = PlayThenSignal(w, start, rng, merges, SIGKILL, states(rng), delay(rng));
        killedWhilePlaying += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        // One second of game time is 30 frames; the dumps come every 5 frames.
        CheckAfterSignal(before, w, 30 + 5 + 2);
        if (::testing::Test::HasFailure()) return;
        const int lv = static_cast<int>(start["level"].num);
        levelUps += lv > lastLevel;
        lastLevel = lv;
    }
    EXPECT_GE(killedWhilePlaying, 100);
    EXPECT_GE(levelUps, 1) << "the play should reach a new level";
    EXPECT_GT(merges, 0);
}

TEST_F(CrashTest, ASigtermSavesEverythingFirst) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> delay(0, 5);
    std::uniform_int_distribution<size_t> states(1, 40);
    int merges = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Json start = CheckedStart();
        const Committed before = ReadSave(p);
        Worker w;
        const int status = PlayThenSignal(w, start, rng, merges, SIGTERM, states(rng), delay(rng));
        ASSERT_TRUE(WIFEXITED(status)) << "the game ends by itself after saving, not by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM) << w.Errors();
        CheckAfterSignal(before, w, 0);
        // Nothing waits for the next start: every record file is the database's copy.
        eng::SettingsStore store;
        ASSERT_TRUE(store.Open((p.dir() / "settings.db").string()));
        for (const auto& [name, text] : store.Documents())
            EXPECT_EQ(SecureXmlFile::ReadBytes((p.dir() / "data" / (name + ".xml")).string()), text) << name;
        store.Close();
    }
}

}  // namespace
