// Payouts that the game owes when it stops at a bad moment: the offline window open (also during
// and right after its video), the lucky wheel turning after its cost was taken. Each is paid at
// the next start, exactly once. And the online counter after two days in the foreground: it
// agrees with the clock, so the next start finds no time away that never was.
#include <cmath>
#include <string>

#include "ScenarioHarness.h"

using scenario::Amount;
using scenario::Json;
using scenario::kBuy;
using scenario::kStart;
using scenario::Profile;
using scenario::RunScript;
using scenario::TableNumber;
using scenario::WindowShown;

namespace {

/// After a kill or a restart the main scene runs its first frames.
const char* kBoot = "frames 5\n";

// [SECTION] The offline window when the game stops

struct OfflineStopCase {
    const char* name;
    const char* before;  // script lines between the window opening and the stop
    const char* stop;    // "kill" or "restart"
    int awayAfter;       // seconds the game stays closed after it stopped
    bool offeredAgain;   // the next start shows the window again
    int multiple;        // the payout made in all, in base amounts (1, or 3 for the video)
};

void PrintTo(const OfflineStopCase& c, std::ostream* os) { *os << c.name; }

class OfflineStop : public ::testing::TestWithParam<OfflineStopCase> {};

TEST_P(OfflineStop, ThePayoutIsOfferedAgainUntilPaidAndPaidExactlyOnce) {
    const OfflineStopCase& c = GetParam();
    Profile p;
    const std::string away = c.awayAfter > 0 ? "clock +" + std::to_string(c.awayAfter) + "\n" : "";
    auto r =
        RunScript(p, std::string(kStart) + kBuy + kBuy + "frames 2\nads ready\npause\nclock +3600\nresume\ndump\n" +
                         c.before + "dump\n" + away + c.stop + "\n" + kBoot + "dump\n" +
                         "hide OfflineWindow\nframes 2\ndump\nkill\n" + kBoot + "dump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 5u);
    const Json& opened = r.dumps[0];
    ASSERT_TRUE(WindowShown(opened, "OfflineWindow"));
    const double base = Amount(opened["world.offline.amount"]);
    const double income = Amount(opened["incomeSecond"]);
    ASSERT_GT(base, 1000 * income);
    const double coins = Amount(opened["coins"]);
    // Production beside the payouts: a few seconds of the two buildings.
    const double slack = 20 * income;

    const Json& again = r.dumps[2];
    EXPECT_EQ(WindowShown(again, "OfflineWindow"), c.offeredAgain);
    if (c.offeredAgain) {
        // The same payout, and the new time away (at half the online rate) beside it.
        const double expected = base + 0.5 * income * c.awayAfter;
        EXPECT_NEAR(Amount(again["world.offline.amount"]), expected, c.awayAfter > 0 ? slack : 1e-9 * base);
        EXPECT_NEAR(Amount(again["coins"]), coins, slack) << "nothing was paid before the window closed";
    }
    const Json& paid = r.dumps[3];
    EXPECT_FALSE(WindowShown(paid, "OfflineWindow"));
    const double owed = c.multiple * base + (c.offeredAgain ? 0.5 * income * c.awayAfter : 0.0);
    EXPECT_NEAR(Amount(paid["coins"]) - coins, owed, slack);
    // Paid is paid: the next start owes nothing more.
    const Json& after = r.dumps[4];
    EXPECT_FALSE(WindowShown(after, "OfflineWindow"));
    EXPECT_NEAR(Amount(after["coins"]), Amount(paid["coins"]), slack);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, OfflineStop,
    ::testing::Values(OfflineStopCase{"KillWithTheWindowOpen", "frames 10\n", "kill", 0, true, 1},
                      OfflineStopCase{"KillDuringItsVideo", "press OfflineWindow/BtnAdCallBack\nframes 90\n", "kill", 0,
                                      true, 1},
                      // The video ends in its 181st frame: the kill comes right after its end.
                      OfflineStopCase{"KillRightAfterItsVideoEnded", "press OfflineWindow/BtnAdCallBack\nframes 181\n",
                                      "kill", 0, false, 3},
                      OfflineStopCase{"KillThenAnHourClosed", "frames 10\n", "kill", 3600, true, 1},
                      OfflineStopCase{"QuitWithTheWindowOpen", "frames 10\n", "restart", 0, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// [SECTION] The lucky wheel when the game stops mid-turn

struct WheelStopCase {
    const char* name;
    const char* pay;   // script lines that pay for the spin and let the wheel turn a second
    const char* stop;  // "kill" or "restart"
    int diamondCost;   // diamonds the spin costs
    int spinCost;      // stored video spins it costs
    int seed;          // the draws of the run (each case lands on another kind of prize)
};

void PrintTo(const WheelStopCase& c, std::ostream* os) { *os << c.name; }

class WheelStop : public ::testing::TestWithParam<WheelStopCase> {};

/// Everything a wheel prize can add: coins, diamonds, gift boxes (owed, on a plot or opened into
/// a building), speed-boost and income-boost seconds.
struct Holdings {
    double coins, diamonds, objects, speedSeconds, incomeSeconds;
};

Holdings HoldingsOf(const Json& d) {
    double objects = static_cast<double>(d["pendingBoxLevels"].items.size());
    for (const Json& plot : d["plots"].items) objects += plot["occupant"].str != "none" ? 1 : 0;
    return {Amount(d["coins"]), Amount(d["diamonds"]), objects, d["boosts.speedBuffTime"].num,
            d["boosts.buffIncomeTime"].num};
}

TEST_P(WheelStop, TheCostIsTakenOnceAndThePrizeGrantedOnceAtTheNextStart) {
    const WheelStopCase& c = GetParam();
    Profile p;
    auto r = RunScript(p, "set Diamond 20\nset DialAdsCount 5\nseed " + std::to_string(c.seed) + "\n" + kStart + kBuy +
                              "frames 2\nshow DialWindow\nframes 2\ndump\n" + c.pay + "dump\n" + c.stop + "\n" + kBoot +
                              "dump\nshow DialWindow\nframes 1\ndump\nhide DialWindow\nkill\n" + kBoot + "dump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 5u);
    const Json& before = r.dumps[0];
    const Json& turning = r.dumps[1];
    ASSERT_FALSE(turning["world.dial.canSpin"].b) << "the stop comes while the wheel turns";
    const int segment = static_cast<int>(turning["world.dial.segment"].num);
    ASSERT_GE(segment, 0);
    SCOPED_TRACE("segment " + std::to_string(segment));

    // What the prize of the drawn segment adds, from the shipped table.
    const std::string row = "Dial" + std::to_string(segment + 1);
    const int type = static_cast<int>(TableNumber("DialInfo", row, "RewardType"));
    const double num = TableNumber("DialInfo", row, "RewardNum");
    const double time = TableNumber("DialInfo", row, "Time");
    const double income = Amount(before["incomeSecond"]);
    Holdings prize{0, 0, 0, 0, 0};
    switch (type) {
        case 1: prize.coins = income * num * 3600; break;
        case 2: prize.objects = num; break;
        case 3: prize.speedSeconds = num; break;
        case 4: prize.incomeSeconds = time; break;
        case 5: prize.diamonds = num; break;
        default: FAIL() << "segment " << segment << " has the unknown reward type " << type;
    }

    // The cost is taken when the spin is paid for; the prize comes with the next start.
    EXPECT_EQ(Amount(turning["diamonds"]), Amount(before["diamonds"]) - c.diamondCost);
    const Holdings was = HoldingsOf(turning);
    const Holdings granted = HoldingsOf(r.dumps[2]);
    const double slack = 20 * income;  // production over the few seconds of the run
    EXPECT_NEAR(granted.coins - was.coins, prize.coins, slack);
    EXPECT_EQ(granted.diamonds - was.diamonds, prize.diamonds);
    EXPECT_EQ(granted.objects - was.objects, prize.objects);
    EXPECT_NEAR(granted.speedSeconds - was.speedSeconds, prize.speedSeconds, 2);
    EXPECT_NEAR(granted.incomeSeconds - was.incomeSeconds, prize.incomeSeconds, 2);
    EXPECT_FALSE(r.dumps[2]["warning"].isNull()) << "the player is told the prize came";
    EXPECT_EQ(r.dumps[3]["world.dial.adsCount"].num, before["world.dial.adsCount"].num - c.spinCost);

    // Granted is granted: the next start adds nothing and says nothing.
    const Holdings later = HoldingsOf(r.dumps[4]);
    EXPECT_NEAR(later.coins, granted.coins, slack);
    EXPECT_EQ(later.diamonds, granted.diamonds);
    EXPECT_EQ(later.objects, granted.objects);
    EXPECT_NEAR(later.speedSeconds, granted.speedSeconds, 2);
    EXPECT_NEAR(later.incomeSeconds, granted.incomeSeconds, 2);
    EXPECT_TRUE(r.dumps[4]["warning"].isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Stops, WheelStop,
    ::testing::Values(
        WheelStopCase{"KillWhilePaidWithDiamonds", "press DialWindow/BuyCallBack\nframes 30\n", "kill", 10, 0, 1},
        // The video plays 6 s, then the wheel turns.
        WheelStopCase{"KillWhilePaidWithAStoredSpin", "ads ready\npress DialWindow/ShowRewardAdsCallBack\nframes 211\n",
                      "kill", 0, 1, 7},
        WheelStopCase{"QuitWhilePaidWithDiamonds", "press DialWindow/BuyCallBack\nframes 30\n", "restart", 10, 0, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// [SECTION] The online counter

TEST(OnlineCounter, TwoDaysInTheForegroundAgreeWithTheClockAndTheNextStartOwesNothing) {
    Profile p;
    // Two days of play at 30 frames a second; the scripted clock moves with the frames.
    auto r = RunScript(p, std::string(kStart) + kBuy + "frames 2\ndump\nwait 86400\nwait 86400\ndump\nkill\n" + kBoot +
                              "dump\nrestart\n" + kBoot + "dump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 4u);
    const Json& start = r.dumps[0];
    const Json& end = r.dumps[1];
    // Counted from the clock to the millisecond: a sum of frame times in a float ran minutes
    // ahead or behind by now.
    EXPECT_NEAR(end["onlineTime"].num - start["onlineTime"].num, 2 * 86400.0, 0.002);
    EXPECT_NEAR(end["time"].num - start["time"].num, 2 * 86400.0, 0.002);
    // A crash and a restart at once: no time away, so no offline window and nothing paid.
    for (size_t i : {2u, 3u}) {
        EXPECT_FALSE(WindowShown(r.dumps[i], "OfflineWindow")) << "dump " << i;
        EXPECT_NEAR(Amount(r.dumps[i]["coins"]), Amount(end["coins"]), 10 * Amount(end["incomeSecond"]))
            << "dump " << i;
    }
}

}  // namespace
