/*
 * Checks that settings come back from the SQLite file as they were flushed, and that changes which
 * were discarded, refused or never flushed do not get there. Tests mostly write through one store
 * and look through another opened on the same path, because the writer's own reads include changes
 * that have not reached the file. The base fixture gives a test its own folder and gathers logged
 * errors; the derived one adds a VFS that can play a full disk. Block scopes matter throughout:
 * they decide whether a store is closed before the file is read again.
 */
#include "engine/SettingsStore.h"

#include "engine/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "../FullDiskVfs.h"

namespace fs = std::filesystem;
using eng::LogLevel;
using eng::SettingsStore;

namespace {

// The folder name joins the process id and the test name, so test programs running at the same
// time do not share a database.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("borough-settings-" + std::to_string(::getpid()) + "-" + info->name());
        // A killed run may have left a folder under the same name, and an old settings.db in it
        // would change key counts and file counts.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The sink captures this fixture, so TearDown has to take it out before the fixture is
        // destroyed; a later log call would otherwise write into a dead errors_.
        eng::Log::SetSink([this](LogLevel level, std::string_view msg) {
            if (level == LogLevel::Error) errors_.emplace_back(msg);
        });
    }
    void TearDown() override {
        eng::Log::SetSink(nullptr);
        // The overload with an error code does not throw when the folder cannot be removed, so
        // cleaning up cannot fail a test that passed.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string DbPath() const { return (dir_ / "settings.db").string(); }

    // Runs SQL on the file through a connection of its own, as another program would.
    void RawExec(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
        // Copied before sqlite3_free, because the text belongs to SQLite; err stays null when the
        // SQL succeeds.
        const std::string message = err ? err : "";
        sqlite3_free(err);
        // Closed before the assertion below, which returns from this helper when it fails and
        // would leave the connection open.
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }

    fs::path dir_;
    // Error-level messages only, in order of arrival, so a test can require exactly one report or
    // none.
    std::vector<std::string> errors_;
};

TEST_F(SettingsStoreTest, FlushedValuesSurviveReopenAndUnflushedOnesAreLost) {
    const int64_t big = std::numeric_limits<int64_t>::max();
    const int64_t small = std::numeric_limits<int64_t>::min();
    {
        // The block ends without a second flush, so the store below can only know what the first
        // flush wrote.
        SettingsStore store;
        ASSERT_TRUE(store.Open(DbPath()));
        store.SetLong("Big", big);
        store.SetLong("Small", small);
        store.SetInt("Level", -7);
        store.SetDouble("Tenth", 0.1);
        store.SetDouble("MinusZero", -0.0);
        store.SetDouble("Infinite", std::numeric_limits<double>::infinity());
        // SQLite turns a NaN bound as a floating-point value into NULL, so this key shows that the
        // value and its kind still come back.
        store.SetDouble("NotANumber", std::numeric_limits<double>::quiet_NaN());
        store.SetDouble("Tiny", std::numeric_limits<double>::denorm_min());
        store.SetString("Name", "Borough");
        store.SetString("Empty", "");
        ASSERT_TRUE(store.Flush());

        // Changed after the last flush, then the program dies: none of this may reach the file.
        store.SetInt("Level", 99);
        store.SetInt("Fresh", 1);
        store.DeleteKey("Name");
    }
    SettingsStore store;
    ASSERT_TRUE(store.Open(DbPath()));
    // The ten keys set before the flush: Fresh was never written, and deleting Name in memory did
    // not remove it from the file.
    EXPECT_EQ(store.All().size(), 10u);
    EXPECT_EQ(store.Get("Big"), SettingsStore::Value(big));
    EXPECT_EQ(store.Get("Small"), SettingsStore::Value(small));
    EXPECT_EQ(store.Get("Level"), SettingsStore::Value(int64_t{-7}));
    EXPECT_EQ(store.Get("Tenth"), SettingsStore::Value(0.1));
    ASSERT_TRUE(store.Get("MinusZero").has_value());
    // -0.0 == 0.0 is true, so an equality check would pass with the sign lost; only the sign bit
    // tells them apart.
    EXPECT_TRUE(std::signbit(std::get<double>(*store.Get("MinusZero"))));
    EXPECT_EQ(store.Get("Infinite"), SettingsStore::Value(std::numeric_limits<double>::infinity()));
    ASSERT_TRUE(store.Get("NotANumber").has_value());
    EXPECT_TRUE(std::isnan(std::get<double>(*store.Get("NotANumber"))));
    EXPECT_EQ(store.Get("Tiny"), SettingsStore::Value(std::numeric_limits<double>::denorm_min()));
    EXPECT_EQ(store.Get("Name"), SettingsStore::Value(std::string("Borough")));
    EXPECT_EQ(store.Get("Empty"), SettingsStore::Value(std::string()));
    EXPECT_FALSE(store.HasKey("Fresh"));
    EXPECT_TRUE(errors_.empty());
}

// The same rules hold with a file and in memory only: a flush is the point to return to.
TEST_F(SettingsStoreTest, DiscardUnflushedReturnsToTheLastFlush) {
    // An empty path opens a store with no file behind it.
    for (const std::string& path : {DbPath(), std::string()}) {
        SCOPED_TRACE("path '" + path + "'");
        SettingsStore store;
        ASSERT_TRUE(store.Open(path));
        store.SetInt("Kept", 1);
        store.SetString("Gone", "x");
        ASSERT_TRUE(store.Flush());
        // This delete is flushed too, so the return point moves past it and the discard below must
        // not bring Gone back.
        store.DeleteKey("Gone");
        ASSERT_TRUE(store.Flush());

        store.SetInt("Kept", 2);
        store.SetInt("New", 3);
        store.DiscardUnflushed();
        EXPECT_EQ(store.GetInt("Kept"), 1);
        EXPECT_FALSE(store.HasKey("New"));
        EXPECT_FALSE(store.HasKey("Gone"));

        // DeleteAll is an unflushed change like the others: Kept disappears from reads at once,
        // and the discard restores it with the flushed value 1, not the discarded 2.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("Kept"));
        store.DiscardUnflushed();
        EXPECT_EQ(store.GetInt("Kept"), 1);
        // A discarded change is not written by a later flush either.
        ASSERT_TRUE(store.Flush());
        // Had the flush above still carried the dropped DeleteAll or New, this return point would
        // hold no keys or two instead of one.
        store.DiscardUnflushed();
        EXPECT_EQ(store.All().size(), 1u);
    }
    // Memory only never creates a file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(SettingsStoreTest, DeletesPersistAfterFlush) {
    // Uses EXPECT because a failing ASSERT returns without a value, which a lambda returning a
    // store cannot do.
    auto reopened = [&] {
        auto store = std::make_unique<SettingsStore>();
        EXPECT_TRUE(store->Open(DbPath()));
        return store;
    };
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(DbPath()));
        store.SetInt("A", 1);
        store.SetInt("B", 2);
        store.SetInt("C", 3);
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("A");
        // Deleting a key that was never stored must not make the flush fail.
        store.DeleteKey("NeverThere");
        ASSERT_TRUE(store.Flush());
    }
    {
        auto store = reopened();
        EXPECT_FALSE(store->HasKey("A"));
        EXPECT_EQ(store->GetInt("B"), 2);
        EXPECT_EQ(store->GetInt("C"), 3);
        // Cleared and partly refilled before one flush: only the new values remain.
        store->DeleteAll();
        // C is cleared and set again within one flush, so the clearing has to reach the file
        // before the new value; in the other order C would be lost.
        store->SetInt("C", 30);
        store->SetString("D", "four");
        ASSERT_TRUE(store->Flush());
    }
    auto store = reopened();
    EXPECT_EQ(store->All().size(), 2u);
    EXPECT_EQ(store->GetInt("C"), 30);
    EXPECT_EQ(store->GetString("D"), "four");
}

TEST_F(SettingsStoreTest, TypedReadsConvertBetweenKinds) {
    constexpr int intMax = std::numeric_limits<int>::max();
    constexpr int64_t longMax = std::numeric_limits<int64_t>::max();
    // One stored value and what each typed read must give. Out-of-range numbers stop at the limit
    // of the type: 5,000,000,000 reads as 2,147,483,647 through GetInt but whole through GetLong.
    // Text counts as a number only if all of it parses, so "1e3" gives 1000 while "12abc" and " 7"
    // give the caller's default. GetString returns stored text unchanged.
    struct Case {
        const char* what;
        SettingsStore::Value stored;
        int asInt;
        int64_t asLong;
        double asDouble;
        std::string asString;
    };
    // Defaults below: int -1, long -1, double -1.5; a row expecting those means "not a number".
    const Case cases[] = {
        {"int", int64_t{42}, 42, 42, 42.0, "42"},
        {"negative int", int64_t{-5}, -5, -5, -5.0, "-5"},
        {"long beyond int", int64_t{5'000'000'000}, intMax, 5'000'000'000, 5e9, "5000000000"},
        {"double truncates", 3.99, 3, 3, 3.99, "3.99"},
        {"negative double truncates toward zero", -3.99, -3, -3, -3.99, "-3.99"},
        {"shortest double text", 0.1, 0, 0, 0.1, "0.1"},
        {"huge double saturates", 1e300, intMax, longMax, 1e300, "1e+300"},
        {"NaN has no integer", std::numeric_limits<double>::quiet_NaN(), -1, -1,
         std::numeric_limits<double>::quiet_NaN(), "nan"},
        {"integer text", std::string("17"), 17, 17, 17.0, "17"},
        {"decimal text", std::string("-2.5"), -2, -2, -2.5, "-2.5"},
        {"exponent text", std::string("1e3"), 1000, 1000, 1000.0, "1e3"},
        {"text beyond long", std::string("99999999999999999999"), intMax, longMax, 1e20, "99999999999999999999"},
        {"trailing letters", std::string("12abc"), -1, -1, -1.5, "12abc"},
        {"leading space", std::string(" 7"), -1, -1, -1.5, " 7"},
        {"hex is not a number", std::string("0x10"), -1, -1, -1.5, "0x10"},
        {"empty text", std::string(), -1, -1, -1.5, ""},
    };
    // Never opened, so these conversions run without a file. The one key is overwritten by each
    // row, often with another kind, and nothing of the previous kind may show through.
    SettingsStore store;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Picks the setter from the kind held in the row, so the value is stored as that kind and
        // not converted on the way in.
        std::visit([&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int64_t>) store.SetLong("k", v);
            else if constexpr (std::is_same_v<T, double>) store.SetDouble("k", v);
            else store.SetString("k", v);
        }, c.stored);
        EXPECT_EQ(store.GetInt("k", -1), c.asInt);
        EXPECT_EQ(store.GetLong("k", -1), c.asLong);
        // NaN equals nothing, itself included, so it needs its own check; the default of -1.5
        // makes sure the NaN came from the store.
        if (std::isnan(c.asDouble)) {
            EXPECT_TRUE(std::isnan(store.GetDouble("k", -1.5)));
        } else {
            EXPECT_EQ(store.GetDouble("k", -1.5), c.asDouble);
            // -1.5 is exact as both float and double, so rows that expect the default pass here as
            // well.
            EXPECT_EQ(store.GetFloat("k", -1.5f), static_cast<float>(c.asDouble));
        }
        EXPECT_EQ(store.GetString("k", "default"), c.asString);
    }
    SCOPED_TRACE("missing key");
    EXPECT_EQ(store.GetInt("missing", -1), -1);
    EXPECT_EQ(store.GetLong("missing", -1), -1);
    EXPECT_EQ(store.GetDouble("missing", -1.5), -1.5);
    EXPECT_EQ(store.GetFloat("missing", 2.0f), 2.0f);
    EXPECT_EQ(store.GetString("missing", "default"), "default");
    EXPECT_FALSE(store.Get("missing").has_value());
}

TEST_F(SettingsStoreTest, FileThatIsNotADatabaseIsReportedAndLeftUntouched) {
    std::string garbage = "these are the player's notes, not a database\n";
    // 7919 is odd, so its multiples modulo 256 run through all 256 byte values before repeating;
    // 4096 steps make 16 rounds, with nul bytes among them. The text in front already rules out a
    // SQLite header.
    for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 7919) & 0xff));
    { std::ofstream(DbPath(), std::ios::binary) << garbage; }

    {
        SettingsStore store;
        EXPECT_FALSE(store.Open(DbPath()));
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(DbPath()), std::string::npos) << errors_[0];

        // The game goes on in memory.
        store.SetInt("Level", 3);
        EXPECT_EQ(store.GetInt("Level"), 3);
        // With the file refused, a flush still succeeds and moves the return point in memory, so
        // the discard that follows keeps Level at 3.
        EXPECT_TRUE(store.Flush());
        store.DiscardUnflushed();
        EXPECT_EQ(store.GetInt("Level"), 3);
    }
    // Read after the store is destroyed, so a write made while closing would show as well.
    std::ifstream in(DbPath(), std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Compared inside EXPECT_TRUE so that a failure does not print thousands of binary bytes.
    EXPECT_TRUE(after == garbage) << "the file was changed";
    // No journal or log files were left beside it either.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(SettingsStoreTest, KeysAndTextAreStoredVerbatim) {
    const std::vector<std::string> texts = {
        "it's",
        "\"quoted\"",
        "x'); DROP TABLE settings; --",
        "Robert'); DELETE FROM settings WHERE ('1'='1",
        "?1 :name @p $v %_*",
        "",
        std::string("with\0nul", 8),
        "城市 Größe",
    };
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(DbPath()));
        // Pairs the list with itself reversed, so each text serves once as a key and once as a
        // value: key 0 gets text 7, and the empty key 5 gets text 2. The text with a nul inside is
        // built with its length, 8, since it would otherwise end at "with".
        for (size_t i = 0; i < texts.size(); ++i) store.SetString(texts[i], texts[texts.size() - 1 - i]);
        ASSERT_TRUE(store.Flush());
    }
    SettingsStore store;
    ASSERT_TRUE(store.Open(DbPath()));
    EXPECT_EQ(store.All().size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(store.Get(texts[i]), SettingsStore::Value(texts[texts.size() - 1 - i])) << "key " << i;
}

TEST_F(SettingsStoreTest, FailedFlushWritesNothingAndKeepsTheChanges) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(DbPath()));
    store.SetInt("A", 1);
    ASSERT_TRUE(store.Flush());
    // ABORT undoes only the failing insert and leaves the transaction open, so A and B reach the
    // file unless the store rolls the whole flush back.
    RawExec("CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'Refused' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");

    store.SetInt("A", 2);
    store.SetInt("B", 3);
    store.SetInt("Refused", 4);  // written after A and B in the same flush
    EXPECT_FALSE(store.Flush());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(DbPath()), std::string::npos) << errors_[0];
    EXPECT_EQ(store.GetInt("A"), 2);
    {
        // Opened while the first store is still open and holding its changes, so it sees just what
        // was committed.
        SettingsStore other;
        ASSERT_TRUE(other.Open(DbPath()));
        EXPECT_EQ(other.GetInt("A"), 1) << "a failed flush must be all or nothing";
        EXPECT_FALSE(other.HasKey("B"));
    }

    RawExec("DROP TRIGGER refuse");
    // Nothing is set again here: the failed flush must have kept all three changes pending.
    EXPECT_TRUE(store.Flush());
    SettingsStore other;
    ASSERT_TRUE(other.Open(DbPath()));
    EXPECT_EQ(other.GetInt("A"), 2);
    EXPECT_EQ(other.GetInt("B"), 3);
    EXPECT_EQ(other.GetInt("Refused"), 4);
}

// Every file in the folder with its bytes.
std::map<std::string, std::string> FolderBytes(const fs::path& dir) {
    // Sorted by file name, so two results compare equal whatever order the directory lists its
    // files in, and an added or missing file counts as a difference.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

// The VFS goes in after the base folder exists and comes out before that folder is deleted. Stores
// are locals of the test body, so they are already closed when TearDown runs.
class FullDiskTest : public SettingsStoreTest {
protected:
    void SetUp() override {
        SettingsStoreTest::SetUp();
        testfs::FullDiskVfs::Register();
    }
    void TearDown() override {
        testfs::FullDiskVfs::Unregister();
        SettingsStoreTest::TearDown();
    }
    static void SetFull(bool full) { testfs::FullDiskVfs::Full() = full; }
};

TEST_F(FullDiskTest, AFlushOnAFullDiskFailsAsFullKeepsTheChangesAndWritesThemWhenThereIsRoom) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(DbPath()));
    store.SetInt("Level", 3);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(store.LastFlushProblem(), SettingsStore::FlushProblem::None);

    SetFull(true);
    store.SetInt("Level", 4);
    store.SetDocument("BlockInfoXML", std::string(20000, 'b'));  // more than the log has room for
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.LastFlushProblem(), SettingsStore::FlushProblem::DiskFull);
    EXPECT_EQ(store.GetInt("Level"), 4) << "the change stays in memory";
    EXPECT_TRUE(store.HasUnflushed());

    SetFull(false);
    // The same store retries with no change set again, and success also clears the problem
    // recorded by the failed flush.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.LastFlushProblem(), SettingsStore::FlushProblem::None);
    SettingsStore other;
    ASSERT_TRUE(other.Open(DbPath()));
    EXPECT_EQ(other.GetInt("Level"), 4);
    EXPECT_EQ(other.Document("BlockInfoXML"), std::string(20000, 'b'));
}

// A flush with its checkpoint is one durable write: the checkpoint's sync of the log makes the
// commit durable, so it takes one sync of the log fewer than a flush and then a checkpoint, and
// leaves the database file holding the change (a lost log loses nothing). When the database
// file cannot take the pages, the commit is still durable in the log.
TEST_F(FullDiskTest, AFlushWithItsCheckpointSyncsTheLogOnceAndLeavesTheChangeInTheDatabaseFile) {
    struct Case {
        const char* name;
        bool together;           // FlushAndCheckpoint, else Flush then Checkpoint
        bool databaseFilesFull;  // the checkpoint cannot write
    };
    // The order matters: the first row measures the log syncs that the second is compared with.
    const Case cases[] = {{"flush then checkpoint", false, false},
                          {"together", true, false},
                          {"together, database file full", true, true}};
    int logSyncsApart = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs an empty folder: an old database would change the sync counts, and
        // copy_file fails if alone.db is already there.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            SettingsStore store;
            ASSERT_TRUE(store.Open(DbPath()));
            store.SetInt("Level", 1);
            ASSERT_TRUE(store.Flush());
            ASSERT_TRUE(store.Checkpoint());  // the next commit starts the log again, as each second
            store.SetInt("Level", 14);
            store.SetDocument("BlockInfoXML", std::string(6000, 'b'));
            // Switched on only after the checkpoint above, so the database file already holds
            // Level 1, the value its copy must show when the second checkpoint cannot write.
            testfs::FullDiskVfs::DatabaseFilesFull() = c.databaseFilesFull;
            // The counters keep running totals, so the syncs of this step are the difference from
            // these starting values.
            const int logs0 = testfs::FullDiskVfs::Syncs(true), others0 = testfs::FullDiskVfs::Syncs(false);
            bool checkpointed = false;
            if (c.together) {
                // The result speaks for the commit and the flag for the checkpoint: with the
                // database file full, the call still succeeds and checkpointed is false.
                ASSERT_TRUE(store.FlushAndCheckpoint(&checkpointed));
            } else {
                ASSERT_TRUE(store.Flush());
                checkpointed = store.Checkpoint();
            }
            testfs::FullDiskVfs::DatabaseFilesFull() = false;
            const int logSyncs = testfs::FullDiskVfs::Syncs(true) - logs0;
            const int otherSyncs = testfs::FullDiskVfs::Syncs(false) - others0;
            EXPECT_EQ(checkpointed, !c.databaseFilesFull);
            EXPECT_GE(logSyncs, 1) << "the commit was not made durable";
            if (!c.databaseFilesFull) {
                EXPECT_EQ(otherSyncs, 1) << "the database file synced once";
            }
            if (!c.together) logSyncsApart = logSyncs;
            if (c.together && !c.databaseFilesFull) {
                EXPECT_EQ(logSyncs, logSyncsApart - 1);
            }
            EXPECT_FALSE(store.HasUnflushed());
            const fs::path alone = dir_ / "alone.db";
            // Taken while the store is open, because SQLite checkpoints when the last connection
            // closes and would move the change into the file by itself.
            fs::copy_file(DbPath(), alone);  // the database file without its log
            SettingsStore read;
            ASSERT_TRUE(read.Open(alone.string()));
            EXPECT_EQ(read.GetInt("Level"), c.databaseFilesFull ? 1 : 14);
        }
        SettingsStore again;  // with the log, as after a crash
        ASSERT_TRUE(again.Open(DbPath()));
        EXPECT_EQ(again.GetInt("Level"), 14);
        EXPECT_EQ(again.Document("BlockInfoXML"), std::string(6000, 'b'));
    }
}

TEST_F(FullDiskTest, ADatabaseOpensAndReadsOnAFullDisk) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(DbPath()));
        store.SetInt("Level", 14);
        ASSERT_TRUE(store.Flush());
    }  // closed as at quit: no log or index files are left
    // SQLite has to create this index file when it opens a database with a log. If one were left
    // over, the open below would not need new space and the test would prove less.
    ASSERT_FALSE(fs::exists(DbPath() + "-shm"));
    SetFull(true);
    SettingsStore store;
    ASSERT_TRUE(store.Open(DbPath())) << "a full disk is no reason not to play";
    EXPECT_EQ(store.GetInt("Level"), 14);
    EXPECT_FALSE(store.ReadOnly()) << "saving resumes when there is room again";
    store.SetInt("Level", 15);
    // Fails for lack of room but must not turn the store read-only, since the same store saves
    // Level 15 once the disk has space.
    EXPECT_FALSE(store.Flush());
    SetFull(false);
    EXPECT_TRUE(store.Flush());
    store.Close();
    SettingsStore other;
    ASSERT_TRUE(other.Open(DbPath()));
    EXPECT_EQ(other.GetInt("Level"), 15);
}

TEST_F(SettingsStoreTest, ASnapshotReadsTheDatabaseAndWritesNothingBesideIt) {
    struct Case {
        const char* name;
        std::string bytes;  // the file's content; "" for a database made by the store
        bool opens;
    };
    const Case cases[] = {{"a database", "", true},
                          {"an emptied file", std::string(), true},
                          {"not a database", std::string(3000, 'Z'), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The first two rows both have empty bytes, so the name decides whether the store makes
        // the file or the bytes are written as given.
        const bool made = std::string(c.name) == "a database";
        if (made) {
            SettingsStore store;
            ASSERT_TRUE(store.Open(DbPath()));
            store.SetLong("SaveGeneration", 41);
            store.SetDocument("TaskInfoXML", "text");
            ASSERT_TRUE(store.Flush());
        } else {
            std::ofstream(DbPath(), std::ios::binary) << c.bytes;
        }
        // Taken after the writing store has closed, so files it removes on closing are not
        // mistaken for the snapshot's doing.
        const auto before = FolderBytes(dir_);
        SettingsStore snap;
        EXPECT_EQ(snap.OpenSnapshot(DbPath()), c.opens);
        // Reads as "if it opened, it is read-only"; a snapshot that failed to open may report
        // either.
        EXPECT_TRUE(snap.ReadOnly() || !c.opens);
        EXPECT_EQ(snap.Empty(), !made);
        if (made) {
            EXPECT_EQ(snap.GetLong("SaveGeneration"), 41);
            EXPECT_EQ(snap.Document("TaskInfoXML"), "text");
        }
        snap.SetInt("Level", 2);
        // Flush runs in each row, but only an opened snapshot is required to refuse.
        EXPECT_FALSE(snap.Flush() && c.opens) << "a snapshot is never written";
        snap.Close();
        // Names and bytes both count, so a log, journal or index file left beside the database
        // fails this as surely as a changed page.
        EXPECT_EQ(FolderBytes(dir_), before);
    }
}

// The database file alone, as a lost or damaged log leaves it: what was checkpointed survives.
TEST_F(SettingsStoreTest, ACheckpointPutsTheCommittedChangesIntoTheDatabaseFileItself) {
    // The run without a checkpoint is the control: its copy must still read 1, which shows that
    // the copy lacks the log and that the 14 in the other run came from the checkpoint.
    for (const bool checkpoint : {false, true}) {
        SCOPED_TRACE(checkpoint ? "checkpointed" : "in the log only");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        SettingsStore store;
        ASSERT_TRUE(store.Open(DbPath()));
        store.SetInt("Level", 1);
        ASSERT_TRUE(store.Flush());
        // Puts the table and Level 1 into the database file itself, so the copy has an older value
        // to show when the second change is only in the log.
        ASSERT_TRUE(store.Checkpoint());
        store.SetInt("Level", 14);
        ASSERT_TRUE(store.Flush());
        if (checkpoint) {
            EXPECT_TRUE(store.Checkpoint());
        }
        const fs::path alone = dir_ / "alone.db";
        fs::copy_file(DbPath(), alone);  // while the game still runs: the log is not in it
        SettingsStore read;
        ASSERT_TRUE(read.Open(alone.string()));
        EXPECT_EQ(read.GetInt("Level"), checkpoint ? 14 : 1);
    }
}

}  // namespace
