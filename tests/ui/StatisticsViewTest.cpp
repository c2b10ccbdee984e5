// The statistics page writes spans of time as a player reads them, in the player's language.
#include "ui/StatisticsView.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Localization.h"
#include "engine/Application.h"

namespace {

// Checks the text StatisticsView::Duration makes from a count of seconds, at the points where its
// units change and in five languages. Each test picks a language through the static Localization
// before it formats anything. The fixture points the engine at the source tree's assets first and
// resets Localization afterwards, so one test's language does not carry over to the next.
class StatisticsDurations : public ::testing::Test {
protected:
    void SetUp() override { eng::Application::SetAssetsPath(BOROUGH_SOURCE_DIR "/assets"); }
    void TearDown() override { Localization::Reset(); }
};

TEST_F(StatisticsDurations, MinutesThenHoursAndMinutesThenDaysAndHours) {
    ASSERT_TRUE(Localization::SetLanguage("en"));
    struct Case {
        long long seconds;
        const char* text;
    };
    // What is left below the smaller unit is cut, not rounded: 3 * 3600 + 12 * 60 + 59 = 11579 s
    // still reads 3 h 12 min. Days begin at 48 hours, not 24, so 172799 s reads 47 h 59 min and
    // 172800 s reads 2 d 0 h.
    const Case cases[] = {
        {-5, "0 min"},  // a clock set back never shows a negative time
        {59, "0 min"},
        {60, "1 min"},
        {3599, "59 min"},
        {3600, "1 h 0 min"},
        {3 * 3600 + 12 * 60 + 59, "3 h 12 min"},
        {48 * 3600 - 1, "47 h 59 min"},
        {48 * 3600, "2 d 0 h"},
        {4 * 86400 + 6 * 3600 + 59 * 60, "4 d 6 h"},
    };
    for (const Case& c : cases) EXPECT_EQ(StatisticsView::Duration(c.seconds), c.text) << c.seconds << " s";
}

TEST_F(StatisticsDurations, AreWrittenInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* hours;  // 3 h 12 min
        const char* days;   // 4 d 6 h
    };
    const Case cases[] = {{"zh", "3小时12分钟", "4天6小时"},
                          {"ja", "3時間12分", "4日6時間"},
                          {"tw", "3小時12分鐘", "4天6小時"},
                          {"ko", "3시간 12분", "4일 6시간"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(Localization::SetLanguage(c.language));
        EXPECT_EQ(StatisticsView::Duration(3 * 3600 + 12 * 60), c.hours);
        EXPECT_EQ(StatisticsView::Duration(4 * 86400 + 6 * 3600), c.days);
    }
}

}  // namespace
