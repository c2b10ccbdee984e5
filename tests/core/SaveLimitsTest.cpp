// Limits where saved data is read: record texts far beyond any save are refused naming the
// file; stored text reaches the log as one short line; stored counters at the edges of their
// type never overflow; a purchase price never wraps to 0.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "CoreTestSupport.h"
#include "core/BuildSaveFile.h"
#include "core/RecordFile.h"
#include "core/SaveStore.h"
#include "core/SecureXmlFile.h"
#include "core/StoredValue.h"
#include "core/TaskSaveFile.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "world/BlocksManager.h"

[[maybe_unused]] static void PrintTo(const BigValue& v, std::ostream* os) {
    *os << v.Mantissa() << "e3^" << v.Exponent() << " (" << v.ToString() << ")";
}

namespace {

using eng::LogLevel;

// <Root><a><a>...</a></a></Root> with `depth` levels in all, the root counting as one.
std::string Nested(int depth) {
    std::string text = "<Root>";
    for (int i = 1; i < depth; ++i) text += "<a>";
    for (int i = 1; i < depth; ++i) text += "</a>";
    return text + "</Root>";
}

class SaveLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        scope.emplace(dir.Path(), BOROUGH_SOURCE_DIR "/assets");
        SaveStore::Bind(&store);
    }
    void TearDown() override { scope.reset(); }
    coretest::TempDir dir;
    std::optional<coretest::ProfileScope> scope;
    eng::SettingsStore store;  // memory only
};

TEST_F(SaveLimitsTest, RecordTextsFarBeyondAnySaveAreRefusedNamingTheFile) {
    struct Case {
        const char* what;
        std::string stored;  // "" when the text is encrypted from `plain`
        std::string plain;
        const char* says;  // nullptr when the text is read
    };
    std::string manyRows = "<Root>";
    for (size_t i = 0; i <= SecureXmlFile::kMaxElements; ++i) manyRows += "<a/>";
    manyRows += "</Root>";
    const Case cases[] = {
        {"20,000 deep (a 188 KB file took gigabytes)", "", Nested(20000), "nested more than 32 deep"},
        {"one level too deep", "", Nested(SecureXmlFile::kMaxDepth + 1), "nested more than 32 deep"},
        {"as deep as allowed", "", Nested(SecureXmlFile::kMaxDepth), nullptr},
        {"more elements than allowed", "", manyRows, "more than 262144 elements"},
        {"a stored text too long", std::string(SecureXmlFile::kMaxStoredBytes + 4, 'A'), "", "more than the 4194304"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = SecureXmlFile::PathFor("Limits");
        dir.Write("data/Limits.xml", c.stored.empty() ? SecureXmlFile::Encrypt(c.plain) : c.stored);
        try {
            const auto doc = SecureXmlFile::ReadRoot(path);
            EXPECT_EQ(c.says, nullptr) << "read";
            EXPECT_STREQ(doc->document_element().name(), "Root");
        } catch (const SecureXmlFile::Error& e) {
            ASSERT_NE(c.says, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // Opened as a record file, the deep one is kept aside and the game goes on with a fresh one.
    coretest::LogCapture log;
    dir.Write("data/Deep.xml", SecureXmlFile::Encrypt(Nested(20000)));
    static RecordFile deep("Deep", "Root");  // record files live for the whole program
    EXPECT_EQ(deep.Open(nullptr), RecordFile::OpenResult::Repaired);
    EXPECT_EQ(log.Count(LogLevel::Error, {"Deep.xml", "nested more than"}), 1) << log.All();
    EXPECT_TRUE(std::filesystem::exists(deep.BrokenPath()));
    EXPECT_TRUE(deep.Serialize(1).has_value());
}

TEST(LogLimits, StoredTextReachesTheLogAsOneShortLine) {
    struct Case {
        const char* what;
        std::string value;
        std::string quoted;  // "" when only its length is checked
    };
    const Case cases[] = {
        {"a newline cannot forge a line", "5\n[error] forged", "5\\n[error] forged"},
        {"control characters", std::string("a\tb\rc\x1b[31md\x7f") + '\0', "a\\tb\\rc\\x1b[31md\\x7f\\x00"},
        {"plain text is as it was", "Caf\xc3\xa9 12", "Caf\xc3\xa9 12"},
        {"a long value is cut with its length", std::string(1 << 20, 'x'),
         std::string(eng::Log::kMaxValueBytes, 'x') + "... (1048576 bytes, cut)"},
        {"a cut never splits a character", std::string(eng::Log::kMaxValueBytes - 1, 'x') + "\xc3\xa9",
         std::string(eng::Log::kMaxValueBytes - 1, 'x') + "... (201 bytes, cut)"},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::Log::Quote(c.value), c.quoted) << c.what;

    // Whatever a message holds, every line written is one line of bounded length.
    coretest::LogCapture log;
    eng::Log::SetStderrLevel(LogLevel::Error);
    eng::Log::Warning("value '" + std::string(1 << 20, 'y') + "'\nsecond line");
    eng::Log::SetStderrLevel(LogLevel::Info);
    const auto lines = log.Lines(LogLevel::Warning);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.find('\n'), std::string::npos);
    EXPECT_LE(lines[0].text.size(), eng::Log::kMaxLineBytes + 40);
    EXPECT_NE(lines[0].text.find("bytes, cut)"), std::string::npos);
}

TEST_F(SaveLimitsTest, AStoredValueInAWarningIsEscapedAndCut) {
    coretest::LogCapture log;
    store.SetString("Exp", "12\n[error] forged line" + std::string(1 << 20, '9'));
    EXPECT_EQ(StoredValue::Int("Exp", 0, StoredValue::kMaxExp, 0), 0);
    const auto warnings = log.Lines(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u) << log.All();
    EXPECT_EQ(warnings[0].text.find('\n'), std::string::npos);
    EXPECT_NE(warnings[0].text.find("12\\n[error] forged line"), std::string::npos);
    EXPECT_LT(warnings[0].text.size(), 500u);
}

TEST_F(SaveLimitsTest, StoredCountersAtTheEdgesOfTheirTypeReadInRange) {
    struct Case {
        const char* field;
        const char* text;
        int64_t read;
    };
    // Counts of the building and task records (the game adds one to them).
    const Case cases[] = {
        {"CoinBuyCount", "2147483647", StoredValue::kMaxCount},
        {"CoinBuyCount", "-2147483648", 0},
        {"BuyCount", "2147483647", StoredValue::kMaxCount},
        {"CoinBuyCount", "1e300", 0},
        {"CurAchieveNum", "2147483647", StoredValue::kMaxCount},
        {"CurAchieveNum", "-5", 0},
        {"NeedAchieveNum", "-2147483648", 0},
        {"CoinBuyCount", "41", 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.text);
        RecordFile::CloseAll();
        const std::string field = c.field;
        const bool task = field == "CurAchieveNum" || field == "NeedAchieveNum";
        if (task) {
            dir.Write("data/TaskInfoXML.xml",
                      SecureXmlFile::Encrypt("<TaskInfo><Task1001><TaskId>1001</TaskId><" + field + ">" + c.text +
                                             "</" + field + "></Task1001></TaskInfo>"));
            TaskSaveFile::Open({});
            const auto tasks = TaskSaveFile::ReadAll();
            ASSERT_EQ(tasks.size(), 1u);
            EXPECT_EQ(field == "CurAchieveNum" ? tasks[0].CurAchieveNum : tasks[0].NeedAchieveNum, c.read);
        } else {
            dir.Write("data/BuildInfoXML.xml",
                      SecureXmlFile::Encrypt("<BuildInfo><Build1><BuildLv>1</BuildLv><" + field + ">" + c.text + "</" +
                                             field + "></Build1></BuildInfo>"));
            BuildSaveFile::Open(1);
            const auto builds = BuildSaveFile::ReadAll();
            ASSERT_EQ(builds.size(), 1u);
            EXPECT_EQ(field == "BuyCount" ? builds[0].BuyCount : builds[0].CoinBuyCount, c.read);
        }
    }
    // Settings read where the game counts or measures time from them.
    const struct {
        const char* key;
        int64_t stored;
    } settings[] = {
        {"MergeCount", INT_MIN}, {"MergeCount", INT_MAX}, {"DialAdsTime", INT64_MIN}, {"DialAdsTime", INT64_MAX}};
    for (const auto& s : settings) {
        store.SetLong(s.key, s.stored);
        const int64_t v = std::string(s.key) == "MergeCount" ? StoredValue::Int(s.key, 0, StoredValue::kMaxCount, 0)
                                                             : StoredValue::Long(s.key, 0, StoredValue::kMaxStamp, 0);
        EXPECT_EQ(v, 0) << s.key << " = " << s.stored;
    }
}

TEST_F(SaveLimitsTest, APurchasePriceGrowsWithEveryPurchaseAndNeverWrapsToZero) {
    const ConfigTables::Row row{"BuildInfo", "Build1", {{"Price", "100"}, {"PriceX", "1.25"}, {"PriceUnit", "0"}}};
    struct Case {
        int count;
        double cut;
        BigValue price;
    };
    const Case cases[] = {
        {0, 0.5, BigValue(100)},                                    // no cut before the first purchase
        {1, 0.0, BigValue(125)},          {2, 0.2, BigValue(125)},  // 156.25 less a fifth
        {3200, 0.0, BigValue(1.0, 0)},                              // past a double (10^312): checked below
        {INT_MAX, 0.0, BigValue(1.0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const BigValue p = BlocksManager::CoinPrice(&row, c.count, c.cut);
        EXPECT_FALSE(p.IsZero());
        if (c.count < 100) {
            EXPECT_EQ(p, c.price);
        }
    }
    // 100 x 1.25^3200 = 10^312.1...: exponent 104 in steps of 1000, mantissa 10^0.1...
    const BigValue far = BlocksManager::CoinPrice(&row, 3200, 0.0);
    EXPECT_EQ(far.Exponent(), 104);
    EXPECT_NEAR(std::log10(far.Mantissa()), 2.0 + 3200 * std::log10(1.25) - 312.0, 1e-6);
    // Every purchase costs more than the one before, across the edge of a double too.
    BigValue before = BlocksManager::CoinPrice(&row, 3000, 0.0);
    for (int n = 3001; n <= 3400; ++n) {
        const BigValue p = BlocksManager::CoinPrice(&row, n, 0.0);
        ASSERT_GT(p, before) << n;
        before = p;
    }
    // The largest count gives the largest amount: no one can pay it.
    const BigValue top = BlocksManager::CoinPrice(&row, INT_MAX, 0.0);
    EXPECT_EQ(top.Exponent(), BigValue::kMaxExponent);
    EXPECT_FALSE(BigValue(999, BigValue::kMaxExponent - 1).AtLeast(top));
}

}  // namespace
