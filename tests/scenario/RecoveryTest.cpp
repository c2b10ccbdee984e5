// A damaged save is moved aside byte for byte, the newest good state comes back, and the player
// is told exactly once; the generation never goes back; a restore survives a kill at any moment;
// a wrong record key is a configuration fault that stops the start and touches nothing; a
// read-only profile and a full disk still play.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "../FullDiskVfs.h"
#include "ScenarioHarness.h"
#include "app/GameHost.h"
#include "platform/host/HostPlatform.h"
#include "core/RecordFile.h"
#include "core/SavePoint.h"
#include "core/SaveRecovery.h"
#include "core/SaveStore.h"
#include "core/SecureXmlFile.h"
#include "engine/Platform.h"
#include "engine/SettingsStore.h"

extern char** environ;

namespace {

using scenario::Json;
using scenario::Profile;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Every file under the profile (but the log and the scripts) with its bytes.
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

// [SECTION] Generations as the files hold them (read without changing anything)

int64_t DatabaseGeneration(const fs::path& db) {
    eng::SettingsStore s;
    if (!s.OpenSnapshot(db.string())) return -1;
    return SavePoint::StoredGeneration(s).value_or(-1);
}

struct BackupSet {
    fs::path folder;
    int64_t generation;
};

// The backup sets, newest (by what their database holds) first.
std::vector<BackupSet> Sets(const Profile& p) {
    std::vector<BackupSet> out;
    if (!fs::exists(p.dir() / "backups")) return out;
    for (const auto& e : fs::directory_iterator(p.dir() / "backups"))
        if (e.path().filename().string().rfind("set-", 0) == 0)
            out.push_back({e.path(), DatabaseGeneration(e.path() / "settings.db")});
    std::sort(out.begin(), out.end(), [](const BackupSet& a, const BackupSet& b) { return a.generation > b.generation; });
    return out;
}

// The highest generation anywhere: the database, the record files, the backup sets.
int64_t HighestGeneration(const Profile& p) {
    int64_t highest = DatabaseGeneration(p.dir() / "settings.db");
    for (const BackupSet& s : Sets(p)) highest = std::max(highest, s.generation);
    eng::SettingsStore key;  // the record key: the default one
    SaveStore::Bind(&key);
    if (fs::exists(p.dir() / "data"))
        for (const auto& e : fs::directory_iterator(p.dir() / "data")) {
            try {
                auto doc = SecureXmlFile::ReadRoot(e.path().string());
                highest = std::max<int64_t>(highest, doc->document_element().attribute(RecordFile::kGenerationAttribute).as_llong());
            } catch (const SecureXmlFile::Error&) {
            }
        }
    SaveStore::Bind(nullptr);
    return highest;
}

void RawExec(const fs::path& db, const std::string& sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err);
    const std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(h);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// A copy of the whole profile to go back to.
class Kept {
public:
    explicit Kept(const Profile& p) : p_(p), dir_(p.dir().string() + "-kept") {
        fs::remove_all(dir_);
        fs::copy(p.dir(), dir_, fs::copy_options::recursive);
    }
    ~Kept() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Restore() const {
        for (const auto& e : fs::directory_iterator(p_.dir())) fs::remove_all(e.path());
        fs::copy(dir_, p_.dir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

private:
    const Profile& p_;
    fs::path dir_;
};

// [SECTION] A played profile with three backup sets

class RecoveryTest : public ::testing::Test {
protected:
    // Three purchases and a quit, then one more purchase and a quit, twice: three backup sets
    // of 3, 4 and 5 buildings; the save itself holds the 5.
    void SetUp() override {
        eng::Application::SetPersistentDataPath(p.dir().string());
        auto r = scenario::RunScript(p, std::string(scenario::kStart) + scenario::kBuy + scenario::kBuy + scenario::kBuy +
                                            "frames 30\ndump\n");
        ASSERT_EQ(r.status, 0) << r.output;
        ASSERT_EQ(Buildings(r.dumps.back()), 3);
        for (int i = 0; i < 2; ++i) {
            r = scenario::RunScript(p, std::string("frames 5\n") + scenario::kBuy + "frames 5\ndump\n");
            ASSERT_EQ(r.status, 0) << r.output;
        }
        played = r.dumps.back();
        ASSERT_EQ(Buildings(played), 5);
        ASSERT_EQ(Sets(p).size(), 3u);
    }
    scenario::RunResult Start() { return scenario::RunScript(p, "frames 5\ndump\n"); }

    // After a start that told the player `told`: no later start tells it again, the save goes
    // on above every generation the profile had before (`earlier`), and the backup made at
    // the next quit is the newest set and is kept.
    void CheckTheSaveGoesOn(int64_t earlier) {
        EXPECT_FALSE(fs::exists(p.dir() / SaveRecovery::kNoticeFile)) << "the notice was shown";
        auto again = Start();
        ASSERT_EQ(again.status, 0) << again.output;
        EXPECT_TRUE(again.dumps.back()["saveNotice"].isNull()) << "told twice: " << again.dumps.back()["saveNotice"].str;
        // A new town greets its player with the story and the guide: read them up to the
        // guide's hand on the purchase panel first, as the player would.
        const bool fresh = again.dumps.back()["guide.newPlayer"].num == 0;
        const std::string toThePanel =
            fresh ? "wait 100\nwait 0.5\npress GuideNpc0/NpcBtn\nwait 0.5\npress GuideNpc1/NpcBtn\nwait 1\n" : "";
        const auto bought = scenario::RunScript(p, "frames 5\n" + toThePanel + scenario::kBuy + "frames 5\n");
        ASSERT_EQ(bought.status, 0) << bought.output;
        const int64_t now = DatabaseGeneration(p.dir() / "settings.db");
        EXPECT_GT(now, earlier) << "the generation went back";
        const std::vector<BackupSet> sets = Sets(p);
        ASSERT_FALSE(sets.empty());
        EXPECT_EQ(sets.front().generation, now) << "the backup made at quit is the newest set";
        EXPECT_LE(sets.size(), 3u);
    }

    Profile p;
    Json played;
};

// What the damage does to the profile; returns what the start should bring back.
struct Damage {
    const char* name;
    std::function<void(const Profile&)> apply;
    int buildings;       // what the start loads
    const char* notice;  // a part of what the player is told
};

const std::string kGarbage = "this is not a database, just bytes that replaced it";

// Changes one character of the saved copy of `name` so that it no longer decrypts.
void DamageCopy(const Profile& p, const std::string& name) {
    const fs::path db = p.dir() / "settings.db";
    std::string body;
    {
        eng::SettingsStore s;
        ASSERT_TRUE(s.OpenSnapshot(db.string()));
        body = s.Document(name).value_or("");
    }
    ASSERT_GT(body.size(), 40u);
    eng::SettingsStore key;
    SaveStore::Bind(&key);
    // One changed character of the last block: its padding no longer checks (tried until so).
    for (size_t at = body.size() - 3; at > body.size() - 30; --at) {
        std::string changed = body;
        changed[at] = changed[at] == 'A' ? 'B' : 'A';
        try {
            SecureXmlFile::Parse(changed, name);
        } catch (const SecureXmlFile::Error&) {
            body = changed;
            break;
        }
    }
    SaveStore::Bind(nullptr);
    RawExec(db, "UPDATE documents SET body = '" + body + "' WHERE name = '" + name + "'");
}

TEST_F(RecoveryTest, TheNewestGoodStateComesBackAndThePlayerIsToldOnce) {
    const fs::path db = p.dir() / "settings.db";
    const Damage cases[] = {
        {"emptied database", [&](const Profile&) { WriteAll(db, ""); }, 5, "backup from"},
        {"deleted database", [&](const Profile&) { fs::remove(db); }, 5, "backup from"},
        {"garbage database", [&](const Profile&) { WriteAll(db, kGarbage); }, 5, "backup from"},
        {"damaged record copy in the database", [&](const Profile& pr) { DamageCopy(pr, "BlockInfoXML"); }, 5, "backup from"},
        {"damaged newest backup",
         [&](const Profile& pr) {
             WriteAll(Sets(pr).front().folder / "settings.db", kGarbage);
             WriteAll(db, kGarbage);
         },
         4, "backup from"},
        {"a manifest claiming the oldest set is the newest",
         [&](const Profile& pr) {
             const BackupSet oldest = Sets(pr).back();
             WriteAll(oldest.folder / "manifest.txt", "generation 999999999\ntime 4000000000\n");
             WriteAll(db, kGarbage);
         },
         5, "backup from"},
    };
    const Kept pristine(p);
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        pristine.Restore();
        const int64_t earlier = HighestGeneration(p);
        c.apply(p);
        const std::string damagedBytes = fs::exists(db) ? ReadAll(db) : "";

        auto r = Start();
        ASSERT_EQ(r.status, 0) << r.output;
        const Json& d = r.dumps.back();
        EXPECT_EQ(Buildings(d), c.buildings);
        EXPECT_NE(d["saveNotice"].str.find(c.notice), std::string::npos) << d["saveNotice"].str;
        // The damaged save is kept as it was.
        const fs::path aside = DamagedFolder(p);
        EXPECT_NE(d["saveNotice"].str.find(fs::relative(aside, p.dir()).string()), std::string::npos);
        if (!damagedBytes.empty()) {
            EXPECT_EQ(ReadAll(aside / "settings.db"), damagedBytes);
        }
        CheckTheSaveGoesOn(earlier);
        if (HasFailure()) return;
    }
}

// The database's log lost or damaged after a crash: the database went back to its last
// checkpoint while record files written later stayed. What loads agrees with itself (the
// database's state), the newer files are kept aside, and the player is told from when the save is.
TEST_F(RecoveryTest, ALostOrDamagedLogKeepsTheNewerFilesAsideAndTellsFromWhenTheSaveIs) {
    const fs::path db = p.dir() / "settings.db";
    const std::string older = ReadAll(db);  // at quit the log was copied into the file
    // One more purchase: the record files move on; its backup is as if never made (the
    // crash came before the quit).
    ASSERT_EQ(scenario::RunScript(p, std::string("frames 5\n") + scenario::kBuy + "frames 5\n").status, 0);
    fs::remove_all(Sets(p).front().folder);
    const std::string newerPlots = ReadAll(p.dir() / "data" / "BlockInfoXML.xml");
    WriteAll(db, older);
    const Kept crashed(p);
    for (const char* how : {"deleted", "damaged"}) {
        SCOPED_TRACE(std::string(how) + " log");
        crashed.Restore();
        if (std::string(how) == "damaged") WriteAll(p.dir() / "settings.db-wal", std::string(5000, '\x33'));
        const int64_t earlier = HighestGeneration(p);
        ASSERT_GT(earlier, DatabaseGeneration(db)) << "the files are ahead of the database";

        auto r = Start();
        ASSERT_EQ(r.status, 0) << r.output;
        const Json& d = r.dumps.back();
        EXPECT_EQ(Buildings(d), 5) << "the database's state, not a mix with the newer files";
        EXPECT_EQ(d["plots"].items.size(), played["plots"].items.size());
        EXPECT_NE(d["saveNotice"].str.find("journal was lost"), std::string::npos) << d["saveNotice"].str;
        const fs::path aside = DamagedFolder(p);
        EXPECT_EQ(ReadAll(aside / "data" / "BlockInfoXML.xml"), newerPlots);
        CheckTheSaveGoesOn(earlier);
        if (HasFailure()) return;
    }
}

TEST_F(RecoveryTest, AStoredGenerationThatIsNoGenerationContinuesAboveTheBackups) {
    struct Case {
        const char* name;
        std::function<void(eng::SettingsStore&)> store;
    };
    const Case cases[] = {
        {"text", [](eng::SettingsStore& s) { s.SetString("SaveGeneration", "seven"); }},
        {"negative text", [](eng::SettingsStore& s) { s.SetString("SaveGeneration", "-1"); }},
        {"NaN", [](eng::SettingsStore& s) { s.SetDouble("SaveGeneration", std::numeric_limits<double>::quiet_NaN()); }},
        {"negative", [](eng::SettingsStore& s) { s.SetLong("SaveGeneration", -5); }},
        {"a fraction", [](eng::SettingsStore& s) { s.SetDouble("SaveGeneration", 0.5); }},
        {"beyond every integer", [](eng::SettingsStore& s) { s.SetDouble("SaveGeneration", 9.5e300); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int buildings = Buildings(Start().dumps.back());
        const int64_t earlier = HighestGeneration(p);
        {
            eng::SettingsStore store;
            ASSERT_TRUE(store.Open((p.dir() / "settings.db").string()));
            c.store(store);
            ASSERT_TRUE(store.Flush());
        }
        auto r = Start();
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(Buildings(r.dumps.back()), buildings);
        EXPECT_TRUE(r.dumps.back()["saveNotice"].isNull()) << "nothing was damaged but a number";
        CheckTheSaveGoesOn(earlier);
        if (HasFailure()) return;
    }
}

TEST_F(RecoveryTest, TheLargestGenerationStaysTheLargestInsteadOfWrappingAround) {
    const int64_t top = std::numeric_limits<int64_t>::max();
    RawExec(p.dir() / "settings.db", "UPDATE settings SET kind = 0, ival = " + std::to_string(top) + " WHERE key = 'SaveGeneration'");
    ASSERT_EQ(scenario::RunScript(p, std::string("frames 5\n") + scenario::kBuy + "frames 5\n").status, 0);
    EXPECT_EQ(DatabaseGeneration(p.dir() / "settings.db"), top);
    auto r = Start();
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(Buildings(r.dumps.back()), 6);
}

TEST_F(RecoveryTest, DamagedDatabaseWithoutABackupStartsFreshAndKeepsEveryFile) {
    fs::remove_all(p.dir() / "backups");
    const auto before = Snapshot(p);
    const std::string damage(3000, '\x5a');
    WriteAll(p.dir() / "settings.db", damage);
    const int64_t earlier = HighestGeneration(p);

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
    CheckTheSaveGoesOn(earlier);
}

TEST_F(RecoveryTest, ANewPlayerIsToldNothing) {
    Profile fresh;
    auto r = scenario::RunScript(fresh, "frames 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(r.dumps.back()["saveNotice"].isNull()) << r.dumps.back()["saveNotice"].str;
    EXPECT_FALSE(fs::exists(fresh.dir() / "damaged"));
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
        EXPECT_EQ(Buildings(d), 5);
        EXPECT_EQ(d["plots"].items.size(), played["plots"].items.size());
        EXPECT_NE(d["saveNotice"].str.find("Nothing was lost"), std::string::npos) << d["saveNotice"].str;
        EXPECT_EQ(ReadAll(DamagedFolder(p) / "data" / "BlockInfoXML.xml"), c.bytes);
    }
}

// [SECTION] Kills during a restore

// The game started on `script` in `p`, killed with SIGKILL after `delay` (or left to end).
struct Child {
    pid_t pid = -1;
    void Start(const Profile& p, const fs::path& script) {
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        const std::string bin = BOROUGH_BINARY, scriptPath = script.string(), dir = p.dir().string();
        std::vector<char*> argv = {const_cast<char*>(bin.c_str()), const_cast<char*>("--headless"),
                                   const_cast<char*>("--script"), const_cast<char*>(scriptPath.c_str()),
                                   const_cast<char*>("--data-dir"), const_cast<char*>(dir.c_str()), nullptr};
        ASSERT_EQ(posix_spawn(&pid, bin.c_str(), &fa, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&fa);
    }
    void KillAfter(std::chrono::microseconds delay) {
        std::this_thread::sleep_for(delay);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    }
};

TEST_F(RecoveryTest, AKillAtAnyMomentOfARestoreLeavesTheDamagedSaveOrTheRestoredOne) {
    const fs::path db = p.dir() / "settings.db";
    const Kept pristine(p);
    const fs::path script = p.dir().string() + "-play.txt";
    std::ofstream(script) << "frames 3\ndump\nframes 1000000\n";
    // How long a start that restores takes until the game plays: the kills fall within it.
    pristine.Restore();
    WriteAll(db, kGarbage);
    const auto t0 = std::chrono::steady_clock::now();
    auto first = Start();
    const auto startup = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(Buildings(first.dumps.back()), 5);

    pristine.Restore();
    WriteAll(db, kGarbage);
    const int64_t earlier = HighestGeneration(p);
    std::mt19937 rng(20270103);
    std::uniform_int_distribution<int64_t> delay(0, startup.count());
    int before = 0, during = 0, after = 0;
    for (int round = 0; round < 48; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pristine.Restore();
        WriteAll(db, kGarbage);
        Child c;
        c.Start(p, script);
        c.KillAfter(std::chrono::microseconds(delay(rng)));
        // What the kill left: the damaged save, a restore under way, or the restored save.
        const bool underWay = fs::exists(p.dir() / SaveRecovery::kRestoreMarker);
        const bool damaged = !underWay && fs::exists(db) && ReadAll(db) == kGarbage;
        before += damaged;
        during += underWay;
        after += !damaged && !underWay;
        if (!damaged && !underWay) {
            EXPECT_EQ(DatabaseGeneration(db) >= 0, true) << "neither the damaged save nor a restored one";
        }
        // Restored and no notice waiting: the killed run showed it already.
        const bool shown = !damaged && !underWay && !fs::exists(p.dir() / SaveRecovery::kNoticeFile);

        auto r = Start();
        ASSERT_EQ(r.status, 0) << r.output;
        const Json& d = r.dumps.back();
        // The backup's five, or more when the killed run played on after its restore.
        EXPECT_GE(Buildings(d), 5);
        if (shown) {
            EXPECT_TRUE(d["saveNotice"].isNull()) << "told twice: " << d["saveNotice"].str;
        } else {
            EXPECT_EQ(Buildings(d), 5);
            EXPECT_NE(d["saveNotice"].str.find("backup from"), std::string::npos) << d["saveNotice"].str;
        }
        // The damaged database is kept, whatever the moment of the kill.
        bool kept = false;
        for (const auto& e : fs::directory_iterator(p.dir() / "damaged"))
            kept |= ReadAll(e.path() / "settings.db") == kGarbage;
        EXPECT_TRUE(kept);
        // The save goes on above everything before, and the backup made at its quit is kept.
        const int64_t now = DatabaseGeneration(db);
        EXPECT_GT(now, earlier);
        ASSERT_FALSE(Sets(p).empty());
        EXPECT_EQ(Sets(p).front().generation, now);
        EXPECT_TRUE(Start().dumps.back()["saveNotice"].isNull()) << "told twice";
        if (HasFailure()) break;
    }
    fs::remove(script);
    std::printf("kills: %d before the restore, %d during it, %d after it\n", before, during, after);
    EXPECT_GT(during, 0) << "no kill fell within a restore; before " << before << ", after " << after;
}

// [SECTION] A profile that cannot be written to

// Every folder and file of the profile readable only, or writable again.
void SetWritable(const Profile& p, bool writable) {
    const auto dirs = writable ? fs::perms(0755) : fs::perms(0555);
    const auto files = writable ? fs::perms(0644) : fs::perms(0444);
    if (writable) fs::permissions(p.dir(), dirs);
    for (const auto& e : fs::recursive_directory_iterator(p.dir())) fs::permissions(e.path(), e.is_directory() ? dirs : files);
    if (!writable) fs::permissions(p.dir(), dirs);
}

// Runs `script` headless in `p` as a user to whom the profile is read-only (the superuser may
// write anywhere: it runs the game as "nobody" then).
scenario::RunResult RunReadOnly(const Profile& p, const std::string& script) {
    const fs::path scriptPath = p.dir() / "read-only-script.txt";
    std::ofstream(scriptPath) << script;
    SetWritable(p, false);
    int fds[2];
    scenario::RunResult r;
    if (pipe(fds) != 0) return r;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(97);
        const std::string dir = p.dir().string(), sp = scriptPath.string();
        execl(BOROUGH_BINARY, BOROUGH_BINARY, "--headless", "--script", sp.c_str(), "--data-dir", dir.c_str(),
              static_cast<char*>(nullptr));
        _exit(98);
    }
    close(fds[1]);
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) r.output.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    SetWritable(p, true);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(r.output);
    for (std::string line; std::getline(in, line);) {
        Json j;
        if (!line.empty() && line[0] == '{' && scenario::JsonReader(line).Parse(j)) r.dumps.push_back(std::move(j));
    }
    return r;
}

TEST_F(RecoveryTest, AReadOnlyProfileLoadsAndPlaysAndThePlayerIsToldProgressIsNotSaved) {
    const auto before = Snapshot(p);
    // The notice covers the town until the player closes it.
    auto r = RunReadOnly(p, std::string("frames 5\ndump\npress saveNotice/saveNoticeOk\n") + scenario::kBuy +
                                "frames 60\ndump\n");
    if (r.status == 97 || r.status == 98) GTEST_SKIP() << "the game cannot be run as a user without write access here";
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u) << r.output;
    EXPECT_EQ(Buildings(r.dumps.front()), 5);
    EXPECT_NE(r.dumps.front()["saveNotice"].str.find("cannot be saved"), std::string::npos) << r.dumps.front()["saveNotice"].str;
    EXPECT_EQ(Buildings(r.dumps.back()), 6) << "it plays";
    EXPECT_EQ(Snapshot(p), before) << "nothing in the profile changed";
    // Writable again: the purchase of that run was never saved, and nothing is told.
    auto again = Start();
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(Buildings(again.dumps.back()), 5);
    EXPECT_TRUE(again.dumps.back()["saveNotice"].isNull()) << again.dumps.back()["saveNotice"].str;
}

// [SECTION] A full disk

// The profile's files on a full disk: nothing can be written while it is full.
class FullDiskFiles : public eng::FileSystem {
public:
    explicit FullDiskFiles(eng::FileSystem& inner) : inner_(inner) {}
    std::optional<std::string> Read(const std::string& path) override { return inner_.Read(path); }
    bool Replace(const std::string& path, const std::string& data, bool durable, std::string& problem) override {
        if (testfs::FullDiskVfs::Full()) {
            problem = "cannot write " + path + ": No space left on device";
            return false;
        }
        return inner_.Replace(path, data, durable, problem);
    }
    bool Exists(const std::string& path) override { return inner_.Exists(path); }
    bool MakeDirectories(const std::string& path, std::string& problem) override { return inner_.MakeDirectories(path, problem); }
    bool Rename(const std::string& from, const std::string& to, std::string& problem) override {
        return inner_.Rename(from, to, problem);
    }
    bool Copy(const std::string& from, const std::string& to, std::string& problem) override {
        if (testfs::FullDiskVfs::Full()) {
            problem = "cannot copy to " + to + ": No space left on device";
            return false;
        }
        return inner_.Copy(from, to, problem);
    }
    void RemoveAll(const std::string& path) override { inner_.RemoveAll(path); }
    std::vector<Entry> List(const std::string& folder) override { return inner_.List(folder); }

private:
    eng::FileSystem& inner_;
};

// While it lives, the game in this process runs on a full disk when switched on; afterwards it
// runs on this machine's files again, whatever way the test ended.
struct OnFullDisk {
    OnFullDisk() { testfs::FullDiskVfs::Register(); }
    ~OnFullDisk() {
        testfs::FullDiskVfs::Unregister();
        borough::InstallHostPlatform();
    }
    void Install() { eng::Platform::Install(&files, &eng::Platform::Crypto(), &eng::Platform::Time()); }
    FullDiskFiles files{eng::Platform::Files()};
};

TEST_F(RecoveryTest, OnAFullDiskTheGamePlaysTellsThePlayerOnceAndSavesAgainWhenThereIsRoom) {
    borough::HostOptions o;
    o.dataDir = p.dir().string();
    o.assetsDir = std::string(BOROUGH_SOURCE_DIR) + "/assets";
    o.scriptedClock = true;
    o.seeded = true;
    o.seed = 1;
    {
        OnFullDisk disk;
        borough::GameHost host(o);
        disk.Install();
        testfs::FullDiskVfs::Full() = true;
        ASSERT_NO_THROW(host.Boot()) << "a start on a full disk plays";
        auto dump = [&] {
            Json j;
            EXPECT_TRUE(scenario::JsonReader(host.DumpJson()).Parse(j));
            return j;
        };
        for (int i = 0; i < 5; ++i) host.Frame(1.0 / 30);
        EXPECT_EQ(Buildings(dump()), 5);
        std::string error;
        ASSERT_TRUE(host.Press("showBuild/GetBuildByCoin", error)) << error;
        // Ten seconds of play while nothing can be saved: the player is told, once.
        int told = 0;
        bool showing = false;
        for (int i = 0; i < 300; ++i) {
            host.Frame(1.0 / 30);
            const bool now = dump()["warning"].str.find("disk is full") != std::string::npos;
            told += now && !showing;
            showing = now;
        }
        EXPECT_EQ(told, 1);
        EXPECT_TRUE(SavePoint::DiskFull());
        EXPECT_EQ(Buildings(dump()), 6) << "it plays on";
        // Room again: the save point's retry writes everything by itself.
        testfs::FullDiskVfs::Full() = false;
        for (int i = 0; i < 60; ++i) host.Frame(1.0 / 30);
        EXPECT_FALSE(SavePoint::Failing());
        host.Stop(false);  // a crash now loses nothing: it was saved
    }
    auto r = Start();
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(Buildings(r.dumps.back()), 6);
    EXPECT_TRUE(r.dumps.back()["saveNotice"].isNull());
}

// A damaged save on a full disk cannot be copied aside: nothing is changed (the old way moved
// it aside and then had no room for the backup: a new player), and once there is room the next
// start restores the backup.
TEST_F(RecoveryTest, ADamagedSaveOnAFullDiskIsLeftAsItIsUntilThereIsRoom) {
    WriteAll(p.dir() / "settings.db", kGarbage);
    const auto before = Snapshot(p);
    borough::HostOptions o;
    o.dataDir = p.dir().string();
    o.assetsDir = std::string(BOROUGH_SOURCE_DIR) + "/assets";
    o.scriptedClock = true;
    {
        OnFullDisk disk;
        borough::GameHost host(o);
        disk.Install();
        testfs::FullDiskVfs::Full() = true;
        try {
            host.Boot();
            ADD_FAILURE() << "started without its save";
        } catch (const borough::StartupError& e) {
            EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("nothing was changed"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(Snapshot(p), before) << "nothing was changed";
    auto r = Start();
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(Buildings(r.dumps.back()), 5);
    EXPECT_NE(r.dumps.back()["saveNotice"].str.find("backup from"), std::string::npos);
}

// The key setting is written straight into the database, as a player editing it would.
TEST_F(RecoveryTest, AWrongOrShortKeyStopsTheStartAndTouchesNothing) {
    struct Case {
        const char* key;
        const char* says;
    };
    const Case cases[] = {{"12345678901234567890123456789012", "no saved record decrypts"},
                          {"short", "must be 32 bytes long, it has 5"},
                          {"城市城市城市城市城市城市城市城市", "must be 32 bytes long, it has 48"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        {
            eng::SettingsStore store;
            ASSERT_TRUE(store.Open((p.dir() / "settings.db").string()));
            store.SetString("RecordFileKey", c.key);
            ASSERT_TRUE(store.Flush());
        }
        const auto before = Snapshot(p);
        auto r = Start();
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.output.find("\"RecordFileKey\""), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find(c.key), std::string::npos) << "the key itself is never shown";
        const auto after = Snapshot(p);
        for (const auto& [path, bytes] : before)
            EXPECT_TRUE(after.count(path) && after.at(path) == bytes) << path << " changed";
        for (const auto& [path, bytes] : after) EXPECT_TRUE(before.count(path)) << path << " appeared";
        EXPECT_FALSE(fs::exists(p.dir() / "damaged"));
    }
}

}  // namespace
