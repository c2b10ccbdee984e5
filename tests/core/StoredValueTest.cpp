// Stored numbers that are damaged or absurd fall back to their defaults, once, with one warning.
#include "core/StoredValue.h"

#include <gtest/gtest.h>

#include <optional>

#include <functional>
#include <limits>
#include <memory>
#include <variant>

#include "CoreTestSupport.h"
#include "core/BlockSaveFile.h"
#include "core/BuildSaveFile.h"
#include "core/PlayerState.h"
#include "core/RecordFile.h"
#include "core/SaveStore.h"
#include "core/SkillSaveFile.h"
#include "core/TaskSaveFile.h"
#include "engine/Application.h"
#include "engine/SettingsStore.h"

namespace {

using eng::LogLevel;

// A profile with the game's real tables and an in-memory settings store.
class StoredValueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scope is optional so that it can be built here, once dir exists, and ended in
        // TearDown at a chosen moment.
        scope.emplace(dir.Path(), BOROUGH_SOURCE_DIR "/assets");
        // Warnings already given are remembered across tests, so a leftover entry could swallow
        // one that a test here expects.
        StoredValue::ResetWarnings();
        // Binding after the scope is built makes this store the one in use, whatever the scope set
        // up.
        SaveStore::Bind(&store);
    }
    // Ends the profile while dir and store, which it was used with, still exist.
    void TearDown() override { scope.reset(); }
    coretest::TempDir dir;
    eng::SettingsStore store;
    std::optional<coretest::ProfileScope> scope;
};

using Stored = std::variant<int64_t, double, std::string>;

// Stores the value under the type it holds, because the tests depend on whether a setting is an
// integer, a double or text.
void Put(eng::SettingsStore& store, const std::string& key, const Stored& v) {
    if (auto* i = std::get_if<int64_t>(&v)) store.SetLong(key, *i);
    else if (auto* d = std::get_if<double>(&v)) store.SetDouble(key, *d);
    else store.SetString(key, std::get<std::string>(v));
}

TEST_F(StoredValueTest, DamagedOrAbsurdValuesLoadAsTheirDefaultsWithOneWarning) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, Stored>> stored;
        std::string warnedKey;    // the key the one warning names ("" none)
        std::string warnedValue;  // the stored text it quotes
        std::function<void()> check;
    };
    // Held as int64_t so that intMax - 5 goes into the table as an integer. As text it is
    // 2147483642, which the warning must quote.
    const int64_t intMax = std::numeric_limits<int>::max();
    // The fallback is not the same for every key. Unreadable coins become 20000 with the stored
    // unit ignored, a level of 99999 is cut to the last level instead of going back to 1, and
    // ",3,99999" loses just the bad entry and keeps 3. An offline cap of 3e15 hours returns to 2
    // hours, which is 7200 seconds. "1e309" is a well-formed number but exceeds the largest
    // double. The cases with an empty key hold odd but valid values that must load without a
    // warning.
    const Case cases[] = {
        {"text coins at unit 1 are the default purse, not a thousand times it",
         {{"Coins", std::string("abc")}, {"CoinsUnit", int64_t{1}}}, "Coins", "abc",
         [] { EXPECT_EQ(PlayerState::coins, BigValue(20000)); }},
        {"coins written as an overflowing number", {{"Coins", std::string("1e309")}, {"CoinsUnit", int64_t{1}}},
         "Coins", "1e309", [] { EXPECT_EQ(PlayerState::coins, BigValue(20000)); }},
        {"negative coins", {{"Coins", -50.0}}, "Coins", "-50", [] { EXPECT_EQ(PlayerState::coins, BigValue(20000)); }},
        {"negative diamonds", {{"Diamond", -5.0}, {"DiamondUnit", int64_t{0}}}, "Diamond", "-5",
         [] { EXPECT_TRUE(PlayerState::diamonds.IsZero()); }},
        {"an exponent past the unit table", {{"Diamond", 5.0}, {"DiamondUnit", int64_t{100000}}}, "DiamondUnit",
         "100000", [] { EXPECT_TRUE(PlayerState::diamonds.IsZero()); }},
        {"a sound amount is kept", {{"Diamond", 12.5}, {"DiamondUnit", int64_t{2}}}, "", "",
         [] { EXPECT_EQ(PlayerState::diamonds, BigValue(12.5, 2)); }},
        {"negative experience", {{"Exp", int64_t{-3}}}, "Exp", "-3", [] { EXPECT_EQ(PlayerState::exp, 0); }},
        {"experience near the int limit", {{"Exp", intMax - 5}}, "Exp", std::to_string(intMax - 5),
         [] { EXPECT_EQ(PlayerState::exp, 0); }},
        {"level 0", {{"Level", int64_t{0}}}, "Level", "0", [] { EXPECT_EQ(PlayerState::level, 1); }},
        {"a level above the table is the last level", {{"Level", int64_t{99999}}}, "Level", "99999",
         [] { EXPECT_EQ(PlayerState::level, PlayerState::LevelCount()); }},
        {"speed multiplier NaN", {{"SpeedBuffNum", std::string("nan")}}, "SpeedBuffNum", "nan",
         [] { EXPECT_FLOAT_EQ(PlayerState::speedBuffNum, 1.0f); }},
        {"income multiplier absurd", {{"IncomeBuffNum", 5000.0}}, "IncomeBuffNum", "5000",
         [] { EXPECT_FLOAT_EQ(PlayerState::incomeBuffNum, 1.0f); }},
        {"income multiplier 1.1 is kept", {{"IncomeBuffNum", 1.1}}, "", "",
         [] { EXPECT_FLOAT_EQ(PlayerState::incomeBuffNum, 1.1f); }},
        {"price cut above the whole price", {{"CutPriceBuffNum", 3.0}}, "CutPriceBuffNum", "3",
         [] { EXPECT_FLOAT_EQ(PlayerState::cutPriceBuffNum, 0.0f); }},
        {"negative boost time", {{"SpeedBuffTime", -7.0}}, "SpeedBuffTime", "-7",
         [] { EXPECT_FLOAT_EQ(PlayerState::speedBuffTime, 0.0f); }},
        {"infinite income boost", {{"BuffIncomeTime", std::string("inf")}}, "BuffIncomeTime", "inf",
         [] { EXPECT_FLOAT_EQ(PlayerState::buffIncomeTime, 0.0f); }},
        {"offline cap of 3e15 hours", {{"MaxOffLineTime", 3e15}}, "MaxOffLineTime", "3e+15",
         [] { EXPECT_EQ(PlayerState::MaxOfflineSeconds(), 7200); }},
        {"owed box above the last building level is dropped", {{"BoxLevel", std::string(",3,99999")}}, "BoxLevel",
         "99999", [] { EXPECT_EQ(PlayerState::pendingBoxLevels, (std::vector<int>{3})); }},
        {"skill level at the int limit", {{"equipmentId1", intMax}}, "equipmentId1", std::to_string(intMax),
         [] { EXPECT_FALSE(PlayerState::skillSteps.empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings, record files and remembered warnings all outlast a case, so all three are
        // reset before the next values are stored.
        store.DeleteAll();
        RecordFile::CloseAll();
        StoredValue::ResetWarnings();
        for (const auto& [key, v] : c.stored) Put(store, key, v);
        // Capturing starts after the values are stored, so only messages from loading and checking
        // are counted.
        coretest::LogCapture log;
        PlayerState::LoadAll();
        c.check();
        // Counted after check() because some checks read a setting again, and such a read must not
        // add a second warning. The empty filter matches any warning, so one about an unrelated
        // key fails the case too.
        const int warnings = log.Count(LogLevel::Warning, {});
        if (c.warnedKey.empty()) {
            EXPECT_EQ(warnings, 0) << log.All();
        } else {
            EXPECT_EQ(warnings, 1) << log.All();
            // The quotes around the key matter: without them "Coins" would also match a warning
            // about "CoinsUnit".
            EXPECT_EQ(log.Count(LogLevel::Warning, {"\"" + c.warnedKey + "\"", c.warnedValue}), 1) << log.All();
        }
    }
}

TEST_F(StoredValueTest, AValueReadEveryTimeIsReportedOnce) {
    store.SetDouble("MaxOffLineTime", -4.0);
    coretest::LogCapture log;
    // The setting is read again on each call, so three reads of -4 must give the default of 7200
    // each time but only one warning.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PlayerState::MaxOfflineSeconds(), 7200);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"MaxOffLineTime"}), 1);
    // A new bad value is new news.
    store.SetString("MaxOffLineTime", "lots");
    EXPECT_EQ(PlayerState::MaxOfflineSeconds(), 7200);
    // Filtering on "lots" leaves out the earlier warning about -4, so the count is 1 and not 2.
    EXPECT_EQ(log.Count(LogLevel::Warning, {"MaxOffLineTime", "lots"}), 1);
}

TEST_F(StoredValueTest, ReadersTakeWholeNumbersInRangeOnly) {
    struct Case {
        Stored stored;
        int expected;  // Int("K", 0, 10, 7)
    };
    // Both ends of the range 0 to 10 are included: 10 is kept, while 11 and -1 give the fallback
    // 7. Nothing is rounded or partly read, so 2.0 gives 2 but 2.5 gives 7, and "3" gives 3 but
    // "3x" gives 7.
    const Case cases[] = {{int64_t{4}, 4},         {int64_t{10}, 10},  {int64_t{11}, 7},        {int64_t{-1}, 7},
                          {2.0, 2},                {2.5, 7},           {std::string("3"), 3},  {std::string("3x"), 7},
                          {std::string(""), 7},    {std::string("nan"), 7}};
    for (const Case& c : cases) {
        // Writing the same key again replaces the old value even when the type differs, so no
        // delete is needed between cases.
        Put(store, "K", c.stored);
        EXPECT_EQ(StoredValue::Int("K", 0, 10, 7), c.expected) << store.GetString("K");
    }
    store.DeleteKey("K");
    // Created after the table has run, so the warnings for its bad values do not count here.
    coretest::LogCapture log;
    EXPECT_EQ(StoredValue::Int("K", 0, 10, 7), 7);
    EXPECT_FLOAT_EQ(StoredValue::Float("K", 0, 1, 0.5f), 0.5f);
    EXPECT_EQ(StoredValue::Money("K", 3, 10), BigValue(3));
    EXPECT_EQ(log.Count(LogLevel::Warning, {}), 0) << "a missing key is a first run, not damage";
}

}  // namespace
