// The income boost: the stored multiplier stays what the skills made it, the multiplier in force
// is computed from it, and "n hours of income" is one formula.
#include "core/IncomeBoost.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "core/SessionState.h"
#include "engine/SettingsStore.h"

namespace {

// One thing that happens to the boost during a session.
struct Step {
    enum Kind { Grant, Skill, RunOut, End } kind;
    float value = 0;  // seconds granted, the new stored multiplier, or the timer after running out
};

struct BoostCase {
    const char* name;
    float stored;  // "IncomeBuffNum" when the session starts
    std::vector<Step> steps;
    float inForce;    // PlayerState::IncomeMultiplier() afterwards
    float storedNow;  // "IncomeBuffNum" afterwards, in memory and in the store
    float timeLeft;   // "BuffIncomeTime" afterwards
    bool running;
};

void PrintTo(const BoostCase& c, std::ostream* os) { *os << c.name; }

class IncomeBoostTest : public ::testing::TestWithParam<BoostCase> {
protected:
    void SetUp() override {
        store = std::make_unique<eng::SettingsStore>();
        ASSERT_TRUE(store->Open(dir.Path() + "/settings.db"));
        SaveStore::Bind(store.get());
        SessionState::isIncomeUp = false;
        PlayerState::buffIncomeTime = 0;
    }
    void TearDown() override {
        SaveStore::Bind(nullptr);
        SessionState::isIncomeUp = false;
        PlayerState::buffIncomeTime = 0;
        PlayerState::incomeBuffNum = 1;
    }
    coretest::TempDir dir;
    std::unique_ptr<eng::SettingsStore> store;
};

TEST_P(IncomeBoostTest, TheStoredMultiplierNeverCarriesTheBoost) {
    const BoostCase& c = GetParam();
    PlayerState::SetIncomeBuffNum(c.stored);
    for (const Step& s : c.steps) {
        switch (s.kind) {
            case Step::Grant: PlayerState::GrantIncomeBoost(s.value); break;
            case Step::Skill: PlayerState::SetIncomeBuffNum(s.value); break;
            // The session counts the timer down by frame times, so it may pass below zero for
            // one frame before it sees the boost has ended.
            case Step::RunOut: PlayerState::buffIncomeTime = s.value; break;
            case Step::End: PlayerState::EndIncomeBoost(); break;
        }
    }
    EXPECT_FLOAT_EQ(PlayerState::IncomeMultiplier(), c.inForce);
    EXPECT_FLOAT_EQ(PlayerState::incomeBuffNum, c.storedNow);
    EXPECT_FLOAT_EQ(SaveStore::GetFloat("IncomeBuffNum"), c.storedNow);
    EXPECT_FLOAT_EQ(PlayerState::buffIncomeTime, c.timeLeft);
    EXPECT_FLOAT_EQ(SaveStore::GetFloat("BuffIncomeTime"), c.timeLeft);
    EXPECT_EQ(SessionState::isIncomeUp, c.running);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IncomeBoostTest,
    ::testing::Values(
        BoostCase{"NoBoost", 1.1f, {}, 1.1f, 1.1f, 0, false},
        BoostCase{"OneGrant", 1.1f, {{Step::Grant, 60}}, 5.5f, 1.1f, 60, true},
        BoostCase{"GrantOnARunningBoostOnlyAddsTime", 2, {{Step::Grant, 60}, {Step::Grant, 300}}, 10, 2, 360, true},
        // The timer has passed zero but the session has not ended the boost yet: a grant then
        // must not multiply twice.
        BoostCase{"GrantInTheFrameTheTimerRanOut",
                  1,
                  {{Step::Grant, 60}, {Step::RunOut, -0.02f}, {Step::Grant, 60}},
                  5,
                  1,
                  59.98f,
                  true},
        BoostCase{"SkillBoughtDuringTheBoost", 1.1f, {{Step::Grant, 60}, {Step::Skill, 2.2f}}, 11, 2.2f, 60, true},
        BoostCase{
            "EndGivesBackTheStoredMultiplierExactly", 1.1f, {{Step::Grant, 60}, {Step::End}}, 1.1f, 1.1f, 0, false},
        BoostCase{"SkillDuringTheBoostThenEnd",
                  1.1f,
                  {{Step::Grant, 60}, {Step::Skill, 2.2f}, {Step::End}},
                  2.2f,
                  2.2f,
                  0,
                  false}),
    [](const ::testing::TestParamInfo<BoostCase>& info) { return std::string(info.param.name); });

struct HoursCase {
    const char* name;
    BigValue perSecond;
    double hours;
    double multiplier;
    BigValue expected;
};

void PrintTo(const HoursCase& c, std::ostream* os) { *os << c.name; }

class HoursOfIncomeTest : public ::testing::TestWithParam<HoursCase> {};

TEST_P(HoursOfIncomeTest, IsThePerSecondIncomeTimesTheSeconds) {
    const HoursCase& c = GetParam();
    EXPECT_EQ(income_boost::HoursOfIncome(c.perSecond, c.hours, c.multiplier), c.expected)
        << income_boost::HoursOfIncome(c.perSecond, c.hours, c.multiplier).ToString();
}

INSTANTIATE_TEST_SUITE_P(Cases, HoursOfIncomeTest,
                         ::testing::Values(HoursCase{"OneHour", BigValue(10), 1, 1, BigValue(36000)},
                                           HoursCase{"HalfAnHour", BigValue(10), 0.5, 1, BigValue(18000)},
                                           HoursCase{"WithTheMultiplier", BigValue(10), 2, 5, BigValue(360000)},
                                           // Crosses into the next exponent step: 999 x 86400 = 86.3136 x 1000^2.
                                           HoursCase{"ADayAtTheTopOfAStep", BigValue(999), 24, 1, BigValue(86.3136, 2)},
                                           HoursCase{"ALargeIncome", BigValue(2.5, 7), 1, 1, BigValue(9, 8)},
                                           HoursCase{"NoIncome", BigValue(), 8, 5, BigValue()},
                                           HoursCase{"NoHours", BigValue(10), 0, 1, BigValue()}),
                         [](const ::testing::TestParamInfo<HoursCase>& info) { return std::string(info.param.name); });

}  // namespace
