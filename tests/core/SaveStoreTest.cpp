/*
 * Exercises SaveStore, a set of static calls that read and write whichever eng::SettingsStore was
 * last bound. The fixture binds an in-memory store before each test body and unbinds it
 * afterwards, so a test can write through SaveStore and look at the store itself. Reads are
 * checked for their per-key defaults first, then for stored values that replace them. Writes are
 * checked for refusing non-finite numbers and for reaching disk through Save. The last test writes
 * to the settings store directly and asks SavePoint which stored values it accepts as a
 * generation.
 */
#include "core/SaveStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "CoreTestSupport.h"
#include "core/SavePoint.h"
#include "engine/SettingsStore.h"

namespace {

// Each test reads a fresh, empty store: what a first run sees.
class SaveStoreTest : public ::testing::Test {
protected:
    // SaveStore is handed the address of the fixture's member, not a store of its own, so writes
    // made directly to store are visible through SaveStore and the other way round.
    void SetUp() override { SaveStore::Bind(&store); }
    // Unbinding comes before the fixture destroys store; otherwise the static SaveStore would go
    // on pointing at a dead object.
    void TearDown() override { SaveStore::Bind(nullptr); }
    eng::SettingsStore store;
};

TEST_F(SaveStoreTest, FreshInstallDefaults) {
    struct IntCase {
        const char* key;
        int value;
    };
    // Keys are matched exactly: "Level" starts at 1 but "level" is an unknown key and gives 0, and
    // equipmentId1 to equipmentId5 give -1 while equipmentId6 gives 0.
    const IntCase ints[] = {
        {"DialAdsCount", 3}, {"SoundEffect", 1},    {"SoundMusic", 1},    {"Level", 1},
        {"GetMaxBuildLv", 1}, {"BlockNum", 4},      {"BoxLevel", 1},      {"UserRank", -1},
        {"equipmentId1", -1}, {"equipmentId2", -1}, {"equipmentId3", -1}, {"equipmentId4", -1},
        {"equipmentId5", -1}, {"", 20000},          {"Exp", 0},           {"AllExp", 0},
        {"BoxNum", 0},        {"IsExitFree", 0},    {"NewPlayer", 0},     {"MergeCount", 0},
        {"CoinsUnit", 0},     {"equipmentId6", 0},  {"level", 0},         {"NoSuchKey", 0},
    };
    for (const auto& c : ints) EXPECT_EQ(SaveStore::GetInt(c.key), c.value) << "int '" << c.key << "'";
    // The cast turns the argument into a null C string. A null key must act like an unknown one
    // and give 0.
    EXPECT_EQ(SaveStore::GetInt(static_cast<const char*>(nullptr)), 0) << "null key";

    struct FloatCase {
        const char* key;
        float value;
    };
    // Exact comparison works for these floats because 0, 1 and 2 have exact binary forms.
    const FloatCase floats[] = {
        {"SpeedBuffNum", 1.0f},   {"IncomeBuffNum", 1.0f},  {"OffLineIncomeBuffNum", 1.0f},
        {"MaxOffLineTime", 2.0f}, {"CutPriceBuffNum", 0.0f}, {"SpeedBuffTime", 0.0f},
        {"BuffIncomeTime", 0.0f}, {"NoSuchKey", 0.0f},
    };
    for (const auto& c : floats) EXPECT_EQ(SaveStore::GetFloat(c.key), c.value) << "float '" << c.key << "'";

    EXPECT_EQ(SaveStore::GetDouble("Coins"), 20000.0);
    EXPECT_EQ(SaveStore::GetDouble("Diamond"), 0.0);
    EXPECT_EQ(SaveStore::GetDouble("Coins", 20000.0), 20000.0);
    EXPECT_EQ(SaveStore::GetDouble("Coins", 7.0), 7.0) << "the caller's default wins";
    EXPECT_EQ(SaveStore::GetLong("LoginTime"), 0);
    EXPECT_EQ(SaveStore::GetLong("DialAdsTime"), 0);
    // The default depends on the type asked for: "BoxLevel" is 1 when read as an int, yet an empty
    // string when read as text.
    EXPECT_EQ(SaveStore::GetString("BoxLevel"), "");
    EXPECT_EQ(SaveStore::GetString("Name"), "");
    EXPECT_TRUE(store.All().empty()) << "reading defaults writes nothing";
}

// The stored values differ from the defaults checked above (Level 7 against 1, Coins 1.25 against
// 20000), so a read that ignored the store would fail here.
TEST_F(SaveStoreTest, StoredValuesOverrideDefaults) {
    SaveStore::Set("Level", 7);
    SaveStore::Set("UserRank", 0);
    SaveStore::Set("SpeedBuffNum", 2.5f);
    SaveStore::Set("Coins", 1.25);
    // This value needs more than 32 bits, so narrowing it to an int anywhere on the way in or out
    // would change it.
    SaveStore::Set("LoginTime", int64_t{1700000000123});
    SaveStore::Set("Name", std::string("Mayor"));
    SaveStore::Set("BoxLevel", ",3,4");
    EXPECT_EQ(SaveStore::GetInt("Level"), 7);
    EXPECT_EQ(SaveStore::GetInt("UserRank"), 0) << "a stored 0 is not replaced by the default";
    EXPECT_EQ(SaveStore::GetFloat("SpeedBuffNum"), 2.5f);
    EXPECT_EQ(SaveStore::GetDouble("Coins", 20000), 1.25);
    EXPECT_EQ(SaveStore::GetLong("LoginTime"), 1700000000123);
    EXPECT_EQ(SaveStore::GetString("Name"), "Mayor");
    EXPECT_EQ(SaveStore::GetString("BoxLevel"), ",3,4");
    EXPECT_TRUE(SaveStore::HasKey("Level"));
    SaveStore::DeleteKey("Level");
    EXPECT_FALSE(SaveStore::HasKey("Level"));
    EXPECT_EQ(SaveStore::GetInt("Level"), 1) << "the default is back after a delete";
}

// A good value goes in before each bad one, so the test can tell "refused" from "stored" and from
// "erased".
TEST_F(SaveStoreTest, NonFiniteNumberIsRefusedAndOldValueKept) {
    coretest::LogCapture log;
    SaveStore::Set("Coins", 5.0);
    SaveStore::Set("Coins", std::numeric_limits<double>::quiet_NaN());
    SaveStore::Set("SpeedBuffTime", 30.0f);
    SaveStore::Set("SpeedBuffTime", std::numeric_limits<float>::infinity());
    // Passing 0 as the default rules out the built-in 20000: the 5.0 can only come from the first
    // write.
    EXPECT_EQ(SaveStore::GetDouble("Coins", 0), 5.0);
    EXPECT_EQ(SaveStore::GetFloat("SpeedBuffTime"), 30.0f);
    // A count of exactly 1 also shows that the finite write to the same key logged nothing.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, {"Coins"}), 1);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, {"SpeedBuffTime"}), 1);
}

// This test uses no fixture, because it needs two stores on one file, so it has to bind and unbind
// them itself.
TEST(SaveStoreFile, SaveWritesToDiskAndUnboundStoreWorksInMemory) {
    coretest::TempDir dir;
    const std::string db = dir.Path() + "/settings.db";
    {
        // The inner block destroys this store before the file is opened again, so the values read
        // later must come from disk.
        eng::SettingsStore store;
        ASSERT_TRUE(store.Open(db));
        SaveStore::Bind(&store);
        SaveStore::Set("Level", 9);
        SaveStore::Set("Diamond", 3.5);
        EXPECT_TRUE(SaveStore::Save());
        SaveStore::Set("Exp", 40);  // not saved: lost with the store
        // Unbinding does not save: Exp was set to 40 after Save and reads as its default 0 once
        // the file is reopened.
        SaveStore::Bind(nullptr);
    }
    eng::SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(db));
    SaveStore::Bind(&reopened);
    EXPECT_EQ(SaveStore::GetInt("Level"), 9);
    EXPECT_EQ(SaveStore::GetDouble("Diamond", 0), 3.5);
    EXPECT_EQ(SaveStore::GetInt("Exp"), 0);
    SaveStore::Bind(nullptr);

    // with nothing bound the store still keeps values for the run
    SaveStore::Set("MemoryOnlyKey", 11);
    EXPECT_EQ(SaveStore::GetInt("MemoryOnlyKey"), 11);
    // The value went to the unbound memory and not to the store that was bound last.
    EXPECT_FALSE(reopened.HasKey("MemoryOnlyKey"));
    // The unbound values belong to no fixture, so the key is removed here to keep it out of other
    // tests in the same process.
    SaveStore::DeleteKey("MemoryOnlyKey");
}

// A stored generation counts only when it is one: a whole number from 0 up, as a number or as
// its digits. Anything else is "none", and start-up continues from what else the profile holds.
TEST_F(SaveStoreTest, AStoredGenerationIsAWholeNumberFromZeroUp) {
    const int64_t top = std::numeric_limits<int64_t>::max();
    struct Case {
        const char* name;
        eng::SettingsStore::Value stored;
        std::optional<int64_t> generation;
    };
    // The upper edge is tested in both forms. 9223372036854775807 is the largest int64_t and is
    // accepted as a number or as digits, while one more is refused instead of wrapping. The double
    // 9.3e18 is also past that edge, and 12.0 passes because it has no fraction. The explicit
    // int64_t and std::string choose the type that gets stored.
    const Case cases[] = {
        {"a number", int64_t{41}, 41},
        {"zero", int64_t{0}, 0},
        {"the largest", top, top},
        {"negative", int64_t{-1}, std::nullopt},
        {"a whole double", 12.0, 12},
        {"a fraction", 0.5, std::nullopt},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {"infinite", std::numeric_limits<double>::infinity(), std::nullopt},
        {"beyond every integer", 9.3e18, std::nullopt},
        {"negative double", -3.0, std::nullopt},
        {"digits", std::string("77"), 77},
        {"the largest in digits", std::string("9223372036854775807"), top},
        {"one beyond in digits", std::string("9223372036854775808"), std::nullopt},
        {"negative text", std::string("-1"), std::nullopt},
        {"text", std::string("seven"), std::nullopt},
        {"exponent", std::string("1e3"), std::nullopt},
        {"padded", std::string(" 5"), std::nullopt},
        {"empty", std::string(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one key, so the store is emptied to keep a value from an earlier case
        // out of the next.
        store.DeleteAll();
        // The setter follows the type held in the case, since the same number may be judged
        // differently as an integer, a double or text.
        if (const auto* i = std::get_if<int64_t>(&c.stored)) store.SetLong(SavePoint::kGenerationKey, *i);
        else if (const auto* d = std::get_if<double>(&c.stored)) store.SetDouble(SavePoint::kGenerationKey, *d);
        else store.SetString(SavePoint::kGenerationKey, std::get<std::string>(c.stored));
        EXPECT_EQ(SavePoint::StoredGeneration(store), c.generation);
        // Generation() turns "none" into 0, so a stored 0 and a refused -1 look alike here. Only
        // StoredGeneration tells them apart.
        EXPECT_EQ(SavePoint::Generation(), c.generation.value_or(0));
    }
    store.DeleteAll();
    EXPECT_EQ(SavePoint::StoredGeneration(store), std::nullopt) << "none stored";
}

}  // namespace
