/*
 * Checks how the game picks its language and turns keys into text, using small language files in a
 * temporary folder. The choice goes from command line to stored setting to locale variables, and a
 * text missing in the chosen language is taken from English, then shown as its key. The chosen
 * language, the bound settings store and the environment are shared by the whole process, so the
 * fixture resets the first two and EnvVar puts variables back. Later tests cover code
 * normalisation, placeholders, broken files and the display of multipliers.
 */
#include "core/Localization.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

#include "CoreTestSupport.h"
#include "core/BigValue.h"
#include "core/SaveStore.h"
#include "engine/Application.h"
#include "engine/SettingsStore.h"

namespace {

using eng::LogLevel;

// This is a raw string, so the \n in Tip1 is a backslash and an n in the file. The reader has to
// turn it into a line break.
const char* kEnglish = R"(<?xml version="1.0" encoding="utf-8"?>
<Localize lang="en">
  <Text key="Income">Income</Text>
  <Text key="Free">Free</Text>
  <Text key="BoughtCount">Bought {0} of {1}</Text>
  <Text key="Tip1">First line\nSecond line</Text>
</Localize>
)";

// Leaves out Free and Tip1 on purpose, so both have to come from English.
const char* kChinese = R"(<?xml version="1.0" encoding="utf-8"?>
<Localize lang="zh">
  <Text key="Income">收入</Text>
  <Text key="BoughtCount">已购买 {0}/{1}</Text>
</Localize>
)";

// Sets (or clears, with nullopt) an environment variable for the life of the object.
class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied at once, because a later setenv or unsetenv may make the pointer from getenv
        // invalid.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // An empty old_ means the variable did not exist before, so it is removed again and not set to
    // an empty string.
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // The pointer is kept, not the text, so the name must outlive the object. String literals do.
    const char* name_;
    std::optional<std::string> old_;
};

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedAssets = eng::Application::AssetsPath();
        eng::Application::SetAssetsPath(dir.Path());
        dir.Write("language/en.xml", kEnglish);
        dir.Write("language/zh.xml", kChinese);
        // These files hold a single text whose value is the language code itself.
        for (const char* code : {"ja", "tw", "ko"})
            dir.Write(
                std::string("language/") + code + ".xml",
                std::string("<Localize lang=\"") + code + "\"><Text key=\"Income\">" + code + "</Text></Localize>\n");
        // Bound before Reset(), so the next choice of a language reads this test's settings.
        SaveStore::Bind(&store);
        Localization::Reset();
    }
    void TearDown() override {
        Localization::Reset();
        // The store is a member and is destroyed after TearDown(), so it has to be unbound here
        // first.
        SaveStore::Bind(nullptr);
        eng::Application::SetAssetsPath(savedAssets);
    }
    coretest::TempDir dir;
    eng::SettingsStore store;
    std::string savedAssets;
};

TEST_F(LocalizationTest, ChosenLanguageFallsBackToEnglishThenToTheKey) {
    coretest::LogCapture log;
    ASSERT_TRUE(Localization::SetLanguage("zh"));
    EXPECT_EQ(Localization::Language(), "zh");
    EXPECT_EQ(LocalText("Income"), "收入");
    EXPECT_EQ(LocalText("Free"), "Free") << "missing in Chinese: English";
    EXPECT_EQ(LocalText("Tip1"), "First line\nSecond line");
    // Falling back to English is normal and gives no warning.
    EXPECT_TRUE(log.Lines(LogLevel::Warning).empty());

    EXPECT_EQ(LocalText("NoMoreCoin"), "NoMoreCoin");
    // The second request for this key, so one warning below shows that repeats stay silent.
    EXPECT_EQ(Localization::Get("NoMoreCoin"), "NoMoreCoin");
    EXPECT_EQ(LocalText("NotEnoughDiamond"), "NotEnoughDiamond");
    EXPECT_EQ(log.Count(LogLevel::Warning, {"'NoMoreCoin'"}), 1) << "logged once per key";
    EXPECT_EQ(log.Count(LogLevel::Warning, {"'NotEnoughDiamond'"}), 1);
    EXPECT_FALSE(Localization::Has("NoMoreCoin"));
    EXPECT_TRUE(Localization::Has("Free"));
}

TEST_F(LocalizationTest, UnknownLanguageUsesEnglish) {
    coretest::LogCapture log;
    // False means the wanted language was not loaded, but the texts are usable because English is
    // in force.
    EXPECT_FALSE(Localization::SetLanguage("fr"));
    EXPECT_EQ(Localization::Language(), "en");
    EXPECT_EQ(LocalText("Income"), "Income");
    EXPECT_EQ(log.Count(LogLevel::Warning, {"fr"}), 2) << "no file, then the fallback";
}

// One mix of sources and the language it should lead to. An empty `cli` means nothing was given,
// and nullopt means the variable is not set.
struct ChoiceCase {
    const char* what;
    const char* cli;
    const char* setting;  // nullptr: not set
    std::optional<std::string> lcAll, lcMessages, lang;
    const char* expected;
};

TEST_F(LocalizationTest, LanguageComesFromCommandLineThenSettingThenLocale) {
    // Among the variables LC_ALL comes before LC_MESSAGES and LANG last: en_GB in LC_ALL beats
    // zh_TW in LANG and gives "en". A locale without a language file, such as de_DE, ends in
    // English.
    const ChoiceCase cases[] = {
        {"command line wins", "zh", "en", "en_US.UTF-8", std::nullopt, "en_US.UTF-8", "zh"},
        {"then the setting", "", "zh", "en_US.UTF-8", std::nullopt, "en_US.UTF-8", "zh"},
        {"then LC_ALL", "", nullptr, "zh_CN.UTF-8", std::nullopt, "en_US.UTF-8", "zh"},
        {"LC_ALL over LANG", "", nullptr, "en_GB.UTF-8", std::nullopt, "zh_TW.UTF-8", "en"},
        {"LC_MESSAGES", "", nullptr, std::nullopt, "zh_CN", "en_US", "zh"},
        {"Hong Kong reads traditional", "", nullptr, std::nullopt, "zh_HK.UTF-8", "en_US", "tw"},
        {"Taiwan", "", nullptr, std::nullopt, std::nullopt, "zh_TW.UTF-8", "tw"},
        {"Japanese", "", nullptr, std::nullopt, std::nullopt, "ja_JP.UTF-8", "ja"},
        {"Korean", "", nullptr, "ko_KR.UTF-8", std::nullopt, "en_US", "ko"},
        {"then LANG", "", nullptr, std::nullopt, std::nullopt, "zh_CN.UTF-8", "zh"},
        {"other locales read English", "", nullptr, std::nullopt, std::nullopt, "de_DE.UTF-8", "en"},
        {"no locale at all", "", nullptr, std::nullopt, std::nullopt, std::nullopt, "en"},
        {"C locale", "", nullptr, "C", std::nullopt, std::nullopt, "en"},
        {"empty setting is no choice", "", "", std::nullopt, std::nullopt, "zh_CN", "zh"},
    };
    for (const auto& c : cases) {
        // All three variables are set or cleared in each round, so the locale of the machine
        // running the test cannot decide a case.
        EnvVar all("LC_ALL", c.lcAll), messages("LC_MESSAGES", c.lcMessages), lang("LANG", c.lang);
        if (c.setting)
            SaveStore::Set("Language", c.setting);
        else
            SaveStore::DeleteKey("Language");
        Localization::Reset();
        Localization::Init(c.cli);
        EXPECT_EQ(Localization::Language(), c.expected) << c.what;
    }
}

TEST_F(LocalizationTest, FirstUseChoosesALanguage) {
    // Neither Init() nor SetLanguage() is called, so the first LocalText() has to make the choice.
    // LC_ALL outranks the other two variables, so they can stay as they are.
    EnvVar all("LC_ALL", "zh_CN.UTF-8");
    EXPECT_EQ(LocalText("Income"), "收入");
}

TEST_F(LocalizationTest, CodesAreNormalised) {
    // The encoding and anything after "@" are dropped. For Chinese a script decides before the
    // region: "zh_HK" gives "tw", but "zh-Hans-HK" gives "zh". "fr" stays "fr", so this step does
    // not ask whether a language file exists.
    const std::pair<const char*, const char*> cases[] = {
        {"zh_CN.UTF-8", "zh"}, {"ZH", "zh"},         {"zh-Hans", "zh"},  {"en_US", "en"},       {"", "en"},
        {"C", "en"},           {"POSIX", "en"},      {"fr@euro", "fr"},  {"zh_TW.UTF-8", "tw"}, {"zh-Hant-HK", "tw"},
        {"zh_HK", "tw"},       {"zh-Hans-HK", "zh"}, {"zh.UTF-8", "zh"}, {"ja_JP", "ja"},       {"ko-KR", "ko"},
        {"tw", "tw"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Localization::NormaliseCode(in), out) << in;
}

TEST_F(LocalizationTest, FormatFillsNumberedPlaceholders) {
    Localization::SetLanguage("en");
    EXPECT_EQ(Localization::Format("BoughtCount", 3, 10), "Bought 3 of 10");
    EXPECT_EQ(Localization::Format("BoughtCount", std::string("a"), "b"), "Bought a of b");
    EXPECT_EQ(Localization::Format("BoughtCount", 2.5), "Bought 2.5 of {1}") << "no argument: stays";
    // A BigValue is filled in as players see it, shortened to 1.23M or grouped as 1,000.
    EXPECT_EQ(Localization::Format("BoughtCount", BigValue(1234567), BigValue(1000)), "Bought 1.23M of 1,000");
    Localization::SetLanguage("zh");
    EXPECT_EQ(Localization::Format("BoughtCount", 1, 2), "已购买 1/2");
    // Braces without a number inside, and a brace left open, are copied as they stand.
    EXPECT_EQ(Localization::FormatText("{1}{0}{x}{}{", {"a", "b"}), "ba{x}{}{");
}

TEST_F(LocalizationTest, BrokenLanguageFileIsReportedAndEnglishServes) {
    dir.Write("language/zh.xml", "<Localize lang=\"zh\">\n  <Text key=\"Income\">收入</Localize>\n");
    coretest::LogCapture log;
    EXPECT_FALSE(Localization::SetLanguage("zh"));
    EXPECT_EQ(log.Count(LogLevel::Error, {"zh.xml", "line 2"}), 1);
    EXPECT_EQ(LocalText("Income"), "Income");

    dir.Write("language/zh.xml", "<Localize lang=\"zh\">\n<Text>no key</Text>\n<Text key=\"Free\">免费</Text>\n"
                                 "<Text key=\"Free\">again</Text>\n</Localize>");
    log.Clear();
    EXPECT_TRUE(Localization::SetLanguage("zh"));
    EXPECT_EQ(LocalText("Free"), "免费");
    EXPECT_EQ(log.Count(LogLevel::Warning, {"zh.xml line 2"}), 1) << "text without key";
    EXPECT_EQ(log.Count(LogLevel::Warning, {"'Free'", "zh.xml line 4"}), 1) << "key given twice";
}

}  // namespace

TEST(LocalizationMultiplier, ShowsAsPlayersReadIt) {
    // At most two decimals are shown and trailing zeros are dropped, so 1.999 becomes "2" and 1.25
    // stays. The float cases check that rounding noise, as in 1.1f widened to double, does not
    // show. NaN and infinity read as "1".
    const std::pair<double, const char*> cases[] = {
        {1.1f, "1.1"},  {1.5, "1.5"},   {2.0, "2"},     {1.25, "1.25"},  {1.1f * 5, "5.5"},
        {0.1f + 0.2f, "0.3"}, {1000, "1000"}, {1.999, "2"}, {std::nan(""), "1"}, {INFINITY, "1"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(Localization::MultiplierText(v), text) << v;
}
