// Rewarded videos through the real game and its simulated ad network: the offline-earnings
// window on a return, the daily reward across days, the wheel's stored spins across a restart,
// and the network's answers (ready, none, fail, closed early).
#include <cmath>
#include <cstdio>
#include <string>

#include "ScenarioHarness.h"
#include "core/GameClock.h"

using scenario::Amount;
using scenario::Json;
using scenario::WindowShown;
using scenario::kBuy;
using scenario::kCloseCongratulation;
using scenario::kStart;
using scenario::Profile;
using scenario::RunResult;
using scenario::RunScript;

namespace {

/// Two buildings earn, so offline earnings are more than 0.
const std::string kEarning = std::string(kStart) + kBuy + kBuy + "frames 2\n";
/// A video plays 6 s; the completion reaches the windows a frame later.
const char* kWatch = "wait 6.5\n";

// [SECTION] Offline earnings on a return

struct ReturnCase {
    const char* name;
    int boostSeconds;     // speed boost left when the player leaves
    int awaySeconds;
    double effective;     // seconds that count (away, plus the part the boost covered)
    double boostAfter;    // boost left on return
};

void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

class OfflineReturn : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(OfflineReturn, CountsTheBoostedSecondsTwiceAndPaysWhenClosed) {
    const ReturnCase& c = GetParam();
    Profile p;
    auto r = RunScript(p, "set SpeedBuffTime " + std::to_string(c.boostSeconds) + "\n" + kEarning + "ads none\npause\nclock +" +
                              std::to_string(c.awaySeconds) + "\nresume\ndump\nhide OfflineWindow\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u);
    const Json& shown = r.dumps[0];
    ASSERT_TRUE(WindowShown(shown, "OfflineWindow"));
    EXPECT_TRUE(shown["isShowOfflinewView"].b);
    // The online counter runs a little ahead of the whole-second clock: a second either way.
    EXPECT_NEAR(shown["world.offline.effectiveSeconds"].num, c.effective, 2.0);
    EXPECT_NEAR(shown["boosts.speedBuffTime"].num, c.boostAfter, 2.0);
    const double base = Amount(shown["incomeSecond"]) * 0.5 * shown["world.offline.effectiveSeconds"].num;
    EXPECT_NEAR(Amount(shown["world.offline.amount"]), base, 1e-6 * base);
    EXPECT_NEAR(Amount(r.dumps[1]["coins"]) - Amount(shown["coins"]), base, 1e-6 * base);
    EXPECT_FALSE(r.dumps[1]["isShowOfflinewView"].b);
    EXPECT_FALSE(r.dumps[1]["isUILayer"].b);
}

INSTANTIATE_TEST_SUITE_P(Returns, OfflineReturn,
                         ::testing::Values(ReturnCase{"TwoHoursWithHalfAnHourOfBoost", 1800, 7200, 9000, 0},
                                           ReturnCase{"TenMinutesWithThreeHoursOfBoost", 10800, 600, 1200, 10200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OfflineWindow, GoingToTheBackgroundClosesItAndPaysTheBaseOnce) {
    Profile p;
    auto r = RunScript(p, kEarning + "ads none\npause\nclock +3600\nresume\ndump\npause\ndump\nresume\nframes 2\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 3u);
    ASSERT_TRUE(WindowShown(r.dumps[0], "OfflineWindow"));
    const double amount = Amount(r.dumps[0]["world.offline.amount"]);
    EXPECT_GT(amount, 0);
    EXPECT_FALSE(WindowShown(r.dumps[1], "OfflineWindow"));
    EXPECT_NEAR(Amount(r.dumps[1]["coins"]) - Amount(r.dumps[0]["coins"]), amount, 1e-6 * amount);
    EXPECT_FALSE(WindowShown(r.dumps[2], "OfflineWindow"));  // a moment away is not offline time
}

TEST(OfflineWindow, NothingShowsUnderThreeMinutesAwayNorForAClockSetBack) {
    Profile p;
    auto r = RunScript(p, kEarning + "pause\nclock +179\nresume\nframes 2\ndump\n" + "clock -5000\nrestart\nframes 5\ndump\n" +
                              "clock +4000\nrestart\nframes 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 3u);
    for (const Json& d : r.dumps) EXPECT_FALSE(WindowShown(d, "OfflineWindow")) << d["frame"].num;
}

TEST(OfflineWindow, CountsTheWholeSecondsAwayExactly) {
    // The cap is the default "MaxOffLineTime" of 2 hours; the window needs 180 s away.
    const struct {
        int away;
        bool shown;
        const char* timeTip;
        bool full;
    } cases[] = {
        {179, false, "", false},
        {180, true, "00 : 03 : 00", false},
        {3725, true, "01 : 02 : 05", false},
        {7199, true, "01 : 59 : 59", false},
        {7200, true, "02 : 00 : 00", true},
    };
    for (const auto& c : cases) {
        // Back from the background, and started again after a quit.
        for (const char* how : {"pause\nclock +%d\nresume\nframes 2\n", "frames 37\nclock +%d\nrestart\nframes 5\n"}) {
            SCOPED_TRACE(std::to_string(c.away) + " " + how);
            char step[96];
            std::snprintf(step, sizeof step, how, c.away);
            Profile p;
            auto r = RunScript(p, kEarning + "ads none\nframes 7\n" + step + "dump\n");
            ASSERT_EQ(r.status, 0) << r.output;
            ASSERT_EQ(r.dumps.size(), 1u);
            const Json& d = r.dumps[0];
            ASSERT_EQ(WindowShown(d, "OfflineWindow"), c.shown);
            if (!c.shown) continue;
            EXPECT_EQ(d["world.offline.offlineSeconds"].num, c.away);
            EXPECT_EQ(d["world.offline.timeTip"].str, c.timeTip);
            const bool full = d["world.offline.tip"].str.find("vault was full") != std::string::npos;
            EXPECT_EQ(full, c.full) << d["world.offline.tip"].str;
        }
    }
}

TEST(OfflineWindow, TheVideoPaysThreeTimesTheBaseAndCountsTheDailyVideoTask) {
    Profile p;
    auto r = RunScript(p, "set GetMaxBuildLv 6\n" + kEarning + "ads ready\npause\nclock +3600\nresume\ndump\n" +
                              "press OfflineWindow/BtnAdCallBack\nframes 2\ndump\n" + kWatch + "dump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 3u);
    const double amount = Amount(r.dumps[0]["world.offline.amount"]);
    ASSERT_GT(amount, 0);
    EXPECT_TRUE(r.dumps[1]["isAd"].b);
    EXPECT_EQ(r.dumps[1]["ads.state"].str, "showing");
    const Json& after = r.dumps[2];
    EXPECT_FALSE(after["isAd"].b);
    EXPECT_FALSE(WindowShown(after, "OfflineWindow"));
    // Three times the base, beside what the two buildings earned meanwhile (far less).
    const double gained = Amount(after["coins"]) - Amount(r.dumps[0]["coins"]);
    EXPECT_GE(gained, 3 * amount);
    EXPECT_LT(gained, 3 * amount + Amount(after["incomeSecond"]) * 10);
    EXPECT_EQ(after["dailyTasks"].at(1)["progress"].num, 1);
}

// [SECTION] The network's answers

TEST(AdNetwork, NoVideoWarnsAFailedOrClosedVideoPaysNothingAndTheWindowStaysOpen) {
    Profile p;
    auto r = RunScript(p, kEarning + "ads none\npause\nclock +3600\nresume\n" +
                              "press OfflineWindow/BtnAdCallBack\ndump\n" +                       // none
                              "ads fail\npress OfflineWindow/BtnAdCallBack\nframes 3\ndump\n" +    // fails
                              "ads ready\npress OfflineWindow/BtnAdCallBack\nframes 30\n" +
                              "press AdVideo/CloseVideo\nframes 3\ndump\n");                     // closed early
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 3u);
    EXPECT_EQ(r.dumps[0]["ads.answer"].str, "none");
    EXPECT_FALSE(r.dumps[0]["warning"].isNull());
    for (const Json& d : r.dumps) {
        EXPECT_TRUE(WindowShown(d, "OfflineWindow"));
        EXPECT_FALSE(d["isAd"].b);
        EXPECT_LT(Amount(d["coins"]), Amount(r.dumps[0]["coins"]) + Amount(d["world.offline.amount"]));
    }
    EXPECT_EQ(r.dumps[2]["ads.state"].str, "ready");  // the next video is ready again
}

// [SECTION] Daily reward

TEST(DailyReward, OncePerCalendarDayAndItsButtonStaysHiddenUntilTheDateChanges) {
    Profile p;
    auto r = RunScript(p, std::string(kStart) + "ads ready\ndump\npress dailyBtn/ShowDailyRewardWindow1\n" +
                              "press DailyRewardWindow1/BtnAdCallBack\n" + kWatch + "dump\nrestart\nframes 5\ndump\n" +
                              "clock +86400\nrestart\nframes 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 4u);
    EXPECT_TRUE(r.dumps[0]["buttons.dailyBtn"].b);
    const Json& claimed = r.dumps[1];
    EXPECT_FALSE(WindowShown(claimed, "DailyRewardWindow1"));
    const double diamonds = Amount(claimed["diamonds"]) - Amount(r.dumps[0]["diamonds"]);
    EXPECT_GE(diamonds, 5);
    EXPECT_LE(diamonds, 19);
    EXPECT_FALSE(claimed["buttons.dailyBtn"].b);
    EXPECT_FALSE(r.dumps[2]["buttons.dailyBtn"].b);
    EXPECT_FALSE(r.dumps[2]["world.daily.claimable"].b);
    EXPECT_TRUE(r.dumps[3]["buttons.dailyBtn"].b);
    EXPECT_TRUE(r.dumps[3]["world.daily.claimable"].b);
}

// [SECTION] Lucky wheel

TEST(LuckyWheel, TwentyHoursAwayWithTwoStoredSpinsGivesFourAndAVideoSpinsTheWheel) {
    Profile p;
    // The scripted clock starts at 2026-01-01 00:00 UTC; the wheel's clock counts local time.
    const int64_t startLocal = 1767225600 + GameClock::UtcOffsetSeconds(1767225600);
    const int64_t started = startLocal - 3600;  // an hour into the current eight
    auto r = RunScript(p, "set DialAdsCount 2\nset DialAdsTime " + std::to_string(started) + "\n" + kStart +
                              "clock +72000\nrestart\nframes 5\nshow DialWindow\nframes 2\ndump\n" +
                              "ads ready\npress DialWindow/ShowRewardAdsCallBack\n" + kWatch + "dump\nwait 3.2\ndump\n" +
                              kCloseCongratulation + "press DialWindow/CloseCallBack\nframes 1\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 4u);
    const Json& opened = r.dumps[0];
    EXPECT_EQ(opened["world.dial.adsCount"].num, 4);
    EXPECT_NEAR(opened["world.dial.refillElapsed"].num, 5 * 3600, 30);  // 21 h less two whole eights
    EXPECT_TRUE(opened["isOtherLayerOpen"].b);
    EXPECT_TRUE(opened["world.dial.adsBtn"].b);
    EXPECT_EQ(opened["world.dial.buyBtnX"].num, 128);
    // The video: one stored spin used, the clock restarted (from 4), the wheel turning.
    const Json& turning = r.dumps[1];
    EXPECT_EQ(turning["world.dial.adsCount"].num, 3);
    EXPECT_FALSE(turning["world.dial.canSpin"].b);
    EXPECT_LT(turning["world.dial.refillElapsed"].num, 10);
    const Json& stopped = r.dumps[2];
    EXPECT_TRUE(stopped["world.dial.canSpin"].b);
    EXPECT_TRUE(WindowShown(stopped, "congratulationView")) << "the prize is said over the wheel";
    const int segment = static_cast<int>(stopped["world.dial.segment"].num);
    EXPECT_NEAR(stopped["world.dial.angle"].num, 1800 + 60 * segment, 0.01);
    EXPECT_FALSE(WindowShown(r.dumps[3], "DialWindow"));
    EXPECT_FALSE(r.dumps[3]["isOtherLayerOpen"].b);
}

}  // namespace
