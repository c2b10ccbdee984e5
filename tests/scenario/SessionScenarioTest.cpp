// The game session and its HUD, driven through the headless scenario driver.
#include <time.h>

#include <ostream>
#include <string>

#include "ScenarioHarness.h"

using scenario::Json;
using scenario::WindowShown;
using scenario::kStart;
using scenario::Profile;
using scenario::RunScript;

namespace {

// The reference points into `r.dumps`, so `r` must be a named result that outlives it. With no
// dumps it refers to a static default Json instead, since `back()` on an empty vector is
// undefined.
const Json& Last(const scenario::RunResult& r) {
    static const Json kNull;
    return r.dumps.empty() ? kNull : r.dumps.back();
}

// Tests that use plots or the quick-buy offer assert this first, so that a dump lacking that
// section is reported as such and not as a wrong price or coin count.
bool HasWorld(const Json& dump) { return dump.Has("world"); }

}  // namespace

// Levels 1 for player and building are the base state here; the tests further down stage their own
// values before or after `kStart` and look at what changes.
TEST(Session, FreshStartShowsTheNewPlayersHud) {
    Profile p;
    auto r = RunScript(p, std::string(kStart) + "dump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const Json& d = Last(r);
    ASSERT_EQ(d["scene"].str, "mainScene");
    EXPECT_EQ(d["hud.coinText"].str, "20,000");
    EXPECT_EQ(d["hud.diamondText"].str, "0");
    EXPECT_EQ(d["hud.pathCoinText"].str, "0");
    EXPECT_EQ(d["hud.playerLvText"].str, "1");
    EXPECT_EQ(d["hud.rankingText"].str, "--");
    EXPECT_EQ(d["hud.playerBuffText"].str, "Coins x1");
    EXPECT_EQ(d["hud.incomeSecText"].str, "0/s");
    EXPECT_EQ(d["hud.buffSpeedText"].str, "Speed x1");
    EXPECT_EQ(d["hud.m_showAnimalLevelText"].str, "1");
    // The HUD text is compared with the offer in the same dump, not with a literal, so this line
    // holds for whatever price the table gives.
    EXPECT_EQ(d["hud.showBuildPriceText"].str, d["quickBuy.price.text"].str);
    EXPECT_EQ(d["quickBuy.level"].num, 1);
    EXPECT_EQ(d["quickBuy.icon"].str, "Sprites/Build/Build1");
    EXPECT_EQ(d["level"].num, 1);
    EXPECT_EQ(d["maxBuildLv"].num, 1);
    EXPECT_TRUE(d["buttons.speedBtn"].b);
    for (const char* hidden : {"shopBtn", "m_skillUpBtn", "m_taskBtn", "m_mergeBoxBtn"})
        EXPECT_FALSE(d["buttons"][hidden].b) << hidden;
    EXPECT_FALSE(d["markers.newTipObj"].b);
    EXPECT_FALSE(d["markers.questsNewObj"].b);
    for (const char* flag : {"isUILayer", "isOnShop", "isOtherLayerOpen", "isShowOfflinewView", "isAd", "isSpeedUp",
                             "isIncomeUp", "isGuideStep"})
        EXPECT_FALSE(d[flag].b) << flag;
    EXPECT_TRUE(d["windows"].items.empty());
    EXPECT_TRUE(d["warning"].isNull());
}

// What a brand-new profile holds, before any set-up of the test.
TEST(Session, NewProfileStartsWithTheDefaultPurse) {
    Profile p;
    auto r = RunScript(p, "frames 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const Json& d = Last(r);
    EXPECT_DOUBLE_EQ(scenario::Amount(d["coins"]), 20000);
    EXPECT_EQ(d["level"].num, 1);
    EXPECT_EQ(d["maxBuildLv"].num, 1);
    EXPECT_EQ(d["plots"].items.size(), 6u);  // four default plots, two bought at the first start
    for (const char* m : {"incomeBuffNum", "speedBuffNum", "offLineIncomeBuffNum"})
        EXPECT_EQ(d["multipliers"][m].num, 1) << m;
    // Unlike the three multipliers above, which are neutral at 1, this value starts at 0.
    EXPECT_EQ(d["multipliers.cutPriceBuffNum"].num, 0);
    EXPECT_EQ(d["offlineCapHours"].num, 2);
}

// Again no `kStart`: after it, the fresh-start test above expects `isGuideStep` to be false, so
// the tutorial can only be seen on an unprepared profile.
TEST(Session, FirstRunStartsTheTutorial) {
    Profile p;
    auto r = RunScript(p, "frames 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(Last(r)["isGuideStep"].b);
    EXPECT_TRUE(WindowShown(Last(r), "GuideLayer"));
}

// One row of the unlock table: the highest building level and the buttons expected with it.
// GoogleTest finds `PrintTo` by argument-dependent lookup and uses it to describe the row in a
// failure; without it the struct would be printed as raw bytes.
struct ButtonCase {
    int maxBuildLv;
    bool shopAndSkills, quests, mergeBox;
    friend void PrintTo(const ButtonCase& c, std::ostream* os) {
        *os << "building level " << c.maxBuildLv << ": shop and skills " << c.shopAndSkills << ", quests " << c.quests
            << ", merge box " << c.mergeBox;
    }
};

class ButtonsByBuildingLevel : public ::testing::TestWithParam<ButtonCase> {};

// The level is staged before `kStart`, so the buttons are judged after a whole start at that
// level. The speed button is expected in each row, whatever the level.
TEST_P(ButtonsByBuildingLevel, ShowExactlyTheUnlockedButtons) {
    const ButtonCase c = GetParam();
    Profile p;
    auto r = RunScript(p, "set GetMaxBuildLv " + std::to_string(c.maxBuildLv) + "\n" + kStart + "dump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const Json& d = Last(r);
    // Confirms that the staged level took effect; otherwise the button checks would be judging
    // another level.
    EXPECT_EQ(d["maxBuildLv"].num, c.maxBuildLv);
    EXPECT_TRUE(d["buttons.speedBtn"].b);
    EXPECT_EQ(d["buttons.shopBtn"].b, c.shopAndSkills);
    EXPECT_EQ(d["buttons.m_skillUpBtn"].b, c.shopAndSkills);
    EXPECT_EQ(d["buttons.m_taskBtn"].b, c.quests);
    EXPECT_EQ(d["buttons.m_mergeBoxBtn"].b, c.mergeBox);
}

// The rows sit on both sides of each threshold: 2 and 3 for shop and skills, 5 and 6 for quests, 7
// and 8 for the merge box. A threshold that moves by one level fails at least one row. The last
// argument names the tests, for example "BuildingLevel6", and these names must be unique.
INSTANTIATE_TEST_SUITE_P(Levels, ButtonsByBuildingLevel,
                         ::testing::Values(ButtonCase{1, false, false, false}, ButtonCase{2, false, false, false},
                                           ButtonCase{3, true, false, false}, ButtonCase{5, true, false, false},
                                           ButtonCase{6, true, true, false}, ButtonCase{7, true, true, false},
                                           ButtonCase{8, true, true, true}),
                         [](const auto& info) { return "BuildingLevel" + std::to_string(info.param.maxBuildLv); });

// `coins` stays text because it is pasted into the script as written, which lets a row hold a
// fraction such as "100.5".
struct FillCase {
    const char* coins;  // staged "Coins" (price of the level-1 offer is 100)
    double fill;
    friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.coins << " coins -> fill " << c.fill; }
};

class QuickBuyFill : public ::testing::TestWithParam<FillCase> {};

// The expected values fit 0.1 + 0.9 * coins / price, held at 0.96 until the coins exceed the
// price. With a price of 100, 50 coins give 0.1 + 0.45 = 0.55, and 99 coins would give 0.991 but
// stop at 0.96. Exactly 100 coins also stay at 0.96, while 100.5 fill the bar.
TEST_P(QuickBuyFill, IsFullOnlyWhenCoinsExceedThePrice) {
    const FillCase c = GetParam();
    Profile p;
    auto r = RunScript(p, std::string("set Coins ") + c.coins + "\n" + kStart + "dump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const Json& d = Last(r);
    // The fills in the table are worked out for a price of 100, so another price ends the test
    // here.
    ASSERT_EQ(d["quickBuy.price.text"].str, "100");
    EXPECT_NEAR(d["quickBuy.fill"].num, c.fill, 1e-6) << "coins " << c.coins;
    // The tolerance above would let 0.9600005 pass; this holds the unfilled bar to the ceiling
    // itself.
    if (c.fill < 1) {
        EXPECT_LE(d["quickBuy.fill"].num, 0.96);
    }
}

INSTANTIATE_TEST_SUITE_P(Coins, QuickBuyFill,
                         ::testing::Values(FillCase{"101", 1.0}, FillCase{"100.5", 1.0}, FillCase{"100", 0.96},
                                           FillCase{"99", 0.96}, FillCase{"50", 0.55}, FillCase{"0", 0.1}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter name, so "100.5" becomes "Coins100_5".
                             std::string n = std::string("Coins") + info.param.coins;
                             for (char& ch : n)
                                 if (ch == '.') ch = '_';
                             return n;
                         });

// The dumps fall 0.5 s and 1.2 s after the praise, on either side of the one-second delay. The
// third, after a restart, shows that the 30 diamonds were stored and not just displayed.
TEST(Session, RatingRewardAddsDiamondsThatSurviveARestart) {
    Profile p;
    auto r = RunScript(p, std::string(kStart) +
                        "show commentWindowView\npress commentWindowView/OnBtn_Praise\nwait 0.5\ndump\nwait 0.7\ndump\n"
                        "restart\nframes 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 3u);
    EXPECT_EQ(r.dumps[0]["diamonds.text"].str, "0");  // granted 1 s after the praise
    EXPECT_EQ(r.dumps[1]["diamonds.text"].str, "30");
    EXPECT_EQ(r.dumps[1]["hud.diamondText"].str, "30");
    EXPECT_EQ(r.dumps[2]["diamonds.text"].str, "30");
}

TEST(Session, CoinsAndTotalEarnedComeBackAfterRestart) {
    Profile p;
    auto r = RunScript(p, "set Coins 1234567\nset IncomeAll 2.5\nset IncomeAllUnit 2\n" + std::string(kStart) + "dump\nrestart\nframes 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    for (const Json& d : r.dumps) {
        EXPECT_EQ(d["coins.text"].str, "1.23M");
        EXPECT_EQ(d["hud.coinText"].str, "1.23M");
        // The unit is a whole number and is compared exactly; only the mantissa gets a tolerance.
        EXPECT_EQ(d["incomeAll.e"].num, 2);
        EXPECT_NEAR(d["incomeAll.m"].num, 2.5, 1e-9);
    }
}

// Three dumps: before the purchase, two frames after it, and after a restart. With a `Price` of
// 100 for Build1, the 20,000 coins of a fresh start become 19,900.
TEST(Session, QuickBuySpendsCoinsOnlyAndTheyStaySpent) {
    Profile p;
    auto r = RunScript(p, std::string(kStart) + "dump\npress showBuild/GetBuildByCoin\nframes 2\ndump\nrestart\nframes 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_TRUE(HasWorld(r.dumps[0])) << "the dump has no plots";
    ASSERT_EQ(r.dumps[0]["quickBuy.level"].num, 1);
    // The first building of a level costs its "Price" (level 1 is priced in plain coins).
    const double price = scenario::TableNumber("BuildInfo", "Build1", "Price");
    // A unit of 0 means `Price` is already in plain coins; with any other unit the subtraction
    // below would mix scales.
    ASSERT_EQ(scenario::TableNumber("BuildInfo", "Build1", "PriceUnit"), 0);
    EXPECT_NEAR(scenario::Amount(r.dumps[1]["coins"]), 20000 - price, 1e-6);
    EXPECT_EQ(r.dumps[1]["incomeAll.text"].str, "0");  // spending never counts as earning
    // Formatted texts are compared, so the check is as fine as what the player sees.
    EXPECT_EQ(r.dumps[2]["coins.text"].str, r.dumps[1]["coins.text"].str);
}

// The clock jumps 600 s between `pause` and `resume`, far beyond the 60 s of the boost, and just
// one frame runs before the dump. An expiry handled any later than that frame would still show
// "Speed x2". The restart then checks that the ended boost does not come back from the save.
TEST(Session, SpeedBoostThatRanOutInTheBackgroundEndsOnTheFirstFrameBack) {
    Profile p;
    auto r = RunScript(p, "set SpeedBuffTime 60\n" + std::string(kStart) +
                        "dump\npause\nclock +600\nresume\nframes 1\ndump\nrestart\nframes 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 3u);
    EXPECT_TRUE(r.dumps[0]["isSpeedUp"].b);
    EXPECT_EQ(r.dumps[0]["boosts.speedMultiplier"].num, 2);
    EXPECT_EQ(r.dumps[0]["hud.buffSpeedText"].str, "Speed x2");
    EXPECT_FALSE(r.dumps[1]["isSpeedUp"].b);
    EXPECT_EQ(r.dumps[1]["boosts.speedBuffTime"].num, 0);
    EXPECT_EQ(r.dumps[1]["boosts.speedMultiplier"].num, 1);
    EXPECT_EQ(r.dumps[1]["hud.buffSpeedText"].str, "Speed x1");
    EXPECT_FALSE(r.dumps[2]["isSpeedUp"].b);  // stored as 0
    EXPECT_EQ(r.dumps[2]["boosts.speedBuffTime"].num, 0);
}

// One second of boost is staged and the second dump comes after 1.5 s, so the timer runs out in
// ordinary play, without a pause or a restart. The remaining time must read exactly 0, not a small
// negative rest.
TEST(Session, IncomeBoostMultipliesFiveFoldUntilItRunsOut) {
    Profile p;
    auto r = RunScript(p, "set BuffIncomeTime 1\n" + std::string(kStart) + "dump\nwait 1.5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(r.dumps[0]["isIncomeUp"].b);
    EXPECT_EQ(r.dumps[0]["boosts.incomeBuffNum"].num, 5);
    EXPECT_EQ(r.dumps[0]["hud.buffIncomeText"].str, "Income x5");
    EXPECT_FALSE(r.dumps[1]["isIncomeUp"].b);
    EXPECT_EQ(r.dumps[1]["boosts.incomeBuffNum"].num, 1);
    EXPECT_EQ(r.dumps[1]["boosts.buffIncomeTime"].num, 0);
    EXPECT_EQ(r.dumps[1]["hud.buffIncomeText"].str, "Income x1");
}

// Counting from the starting day D, the clock visits D, D+1, D+1 again, D-1 and D+1. The counter
// is set to 4 after the reset, because a counter left at 0 could not show whether a later reset
// took place.
TEST(Session, DailyCountersResetOncePerCalendarDayAndNotWhenTheClockGoesBack) {
    Profile p;
    const std::string restart = "restart\nframes 5\n";
    auto r = RunScript(p, std::string(kStart) + "set offlineTimes2 3\n" + restart + "dump\n" +  // same day: kept
                        "clock +86400\n" + restart + "dump\n" +                               // next day: reset
                        "set offlineTimes2 4\n" + restart + "dump\n" +                       // same day again: kept
                        "clock -172800\n" + restart + "dump\n" +                             // clock back: kept
                        "clock +172800\n" + restart + "dump\n");                             // back to the stamp's day: kept
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 5u);
    const double expected[] = {3, 0, 4, 4, 4};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(r.dumps[i]["offlineTimes.2"].num, expected[i]) << "dump " << i;
    EXPECT_GT(r.dumps[1]["loginTime"].num, r.dumps[0]["loginTime"].num);
    // The step back must leave the stored stamp at D+1. If it were rewritten to D-1, the return to
    // D+1 would look like a new day and clear the 4 in the last dump.
    EXPECT_EQ(r.dumps[3]["loginTime"].num, r.dumps[2]["loginTime"].num);
}

// The day turns at local midnight. The scripted clock starts at 2026-01-01 00:00 UTC; a zone
// east of UTC is already in the day there, a zone west of it still in the day before. In both,
// local midnight comes before the UTC date changes, and the UTC midnight that follows is no
// new day.
struct ZoneCase {
    const char* name;
    const char* zone;
    int offsetHours;  // on 2026-01-01
    friend void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.zone << " (UTC" << std::showpos << c.offsetHours << ")"; }
};

class DailyResetInZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(DailyResetInZone, ComesAtLocalMidnightAndNotAtUtcMidnight) {
    const ZoneCase& c = GetParam();
    scenario::TimeZone zone(c.zone);
    // 2026-01-01 00:00 UTC in seconds, the moment the scripted clock starts from.
    const time_t start = 1767225600;
    struct tm parts {};
    ASSERT_NE(localtime_r(&start, &parts), nullptr);
    // When the zone data is not installed, the C library commonly falls back to UTC. The offset
    // would then be 0 and the test would examine the wrong midnight, so it stops here.
    ASSERT_EQ(parts.tm_gmtoff, c.offsetHours * 3600) << "no time zone data for " << c.zone << " (package tzdata)";
    // In C++ the remainder keeps the sign, so a day is added and the remainder taken again to get
    // a time from 0 to 86399. An offset of -8 gives -28800, then 57600, which is 16:00 on the day
    // before; +9 gives 32400, which is 09:00.
    const int local = ((c.offsetHours * 3600) % 86400 + 86400) % 86400;  // local time at the start
    // For +9 this is 54000 s (15 hours), for -8 it is 28800 s (8 hours).
    const int toMidnight = 86400 - local;
    const std::string restart = "restart\nframes 5\n";
    Profile p;
    // The clock steps add up to one hour before local midnight, one minute after it, and 86460 s
    // from the start, one minute into the next UTC date. In Tokyo that last moment is 09:01 and in
    // Los Angeles 16:01, both on the local day that began at the reset or, seen from UTC, after
    // its own midnight. The counter is set to 5 before the last step so that a second reset would
    // show.
    auto r = RunScript(p, std::string(kStart) + "set offlineTimes2 3\n" + restart + "dump\n" +
                                "clock +" + std::to_string(toMidnight - 3600) + "\n" + restart + "dump\n" +  // 23:00
                                "clock +3660\n" + restart + "dump\n" +                      // 00:01, the same UTC date
                                "set offlineTimes2 5\nclock +" + std::to_string(86400 - toMidnight) + "\n" +
                                restart + "dump\n");                                         // the next UTC date
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 4u);
    EXPECT_EQ(r.dumps[0]["offlineTimes.2"].num, 3) << "a restart on the day of the start";
    EXPECT_EQ(r.dumps[1]["offlineTimes.2"].num, 3) << "an hour before local midnight";
    EXPECT_EQ(r.dumps[2]["offlineTimes.2"].num, 0) << "just after local midnight";
    EXPECT_EQ(r.dumps[3]["offlineTimes.2"].num, 5) << "after the UTC date changed, on the same local day";
}

INSTANTIATE_TEST_SUITE_P(Zones, DailyResetInZone,
                         ::testing::Values(ZoneCase{"EastOfUtc", "Asia/Tokyo", 9},
                                           ZoneCase{"WestOfUtc", "America/Los_Angeles", -8}),
                         [](const auto& info) { return std::string(info.param.name); });

// Level 60 is staged with far more experience than a fresh player has, and both the running game
// and the restarted one are checked, since a level-up could also be triggered by loading.
TEST(Session, AtTheLevelCapExperienceIsKeptAndNoLevelUpHappens) {
    Profile p;
    auto r = RunScript(p, "set Level 60\nset Exp 999999\n" + std::string(kStart) + "dump\nrestart\nframes 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    for (const Json& d : r.dumps) {
        // Ties the staged 60 to the game's own level count. If the table grew, 60 would no longer
        // be the cap and the checks below would lose their meaning.
        ASSERT_EQ(d["levelCount"].num, 60);
        EXPECT_EQ(d["level"].num, 60);
        EXPECT_EQ(d["exp"].num, 999999);
        EXPECT_EQ(d["hud.playerLvText"].str, "60");
        // The bar must stay within 122 however large the stored experience is.
        EXPECT_LE(d["expBarWidth"].num, 122);
        EXPECT_FALSE(WindowShown(d, "lvUpView"));
    }
}

// Each pair opens two windows and closes the upper one first. A single flag cleared by whichever
// window closes would already be false in the first dump, though the lower window is still up. The
// second dump checks the opposite mistake, a cover that stays after both are gone.
TEST(Session, ClosingTheTopOfTwoWindowsLeavesTheCityCoveredByTheOther) {
    const struct {
        const char* under;
        const char* over;
    } cases[] = {
        {"SpeedUpWindow", "OfflineWindow"},
        {"SpeedUpWindow", "MenuInfoWindow"},
        {"DialWindow", "MenuCurrencyExchangeWindow"},
        {"OfflineWindow", "congratulationView"},
    };
    for (const auto& c : cases) {
        // Adds the pair to each failure message, as the assertions below are the same for all the
        // pairs.
        SCOPED_TRACE(std::string(c.over) + " over " + c.under);
        // A new profile for each pair keeps anything saved by one run out of the next.
        Profile p;
        const std::string under = c.under, over = c.over;
        auto r = RunScript(p, std::string(kStart) + "show " + under + "\nshow " + over + "\nframes 2\nhide " + over +
                                  "\nframes 2\ndump\nhide " + under + "\nframes 2\ndump\n");
        ASSERT_EQ(r.status, 0) << r.output;
        ASSERT_EQ(r.dumps.size(), 2u);
        EXPECT_TRUE(WindowShown(r.dumps[0], c.under));
        EXPECT_TRUE(r.dumps[0]["isUILayer"].b) << "the window still open covers the city";
        EXPECT_FALSE(r.dumps[1]["isUILayer"].b);
    }
}

// The four dumps show the starting state, music off, music on again, and the window closed. Both
// the playing state and the stored setting (`soundMusic` 0 or 1) are checked after each press, so
// one cannot change without the other.
TEST(Session, MusicSwitchedTwiceReturnsToPlaying) {
    Profile p;
    auto r = RunScript(p, std::string(kStart) +
                        "show MenuInfoWindow\npress MenuInfoWindow/ChangeTabBtnState2\nframes 1\ndump\n"
                        "press MenuInfoWindow/SetSoundMusic\nframes 1\ndump\n"
                        "press MenuInfoWindow/SetSoundMusic\nframes 1\ndump\n"
                        "press MenuInfoWindow/CloseCallBack\nframes 1\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 4u);
    EXPECT_TRUE(r.dumps[0]["music"].b);
    EXPECT_TRUE(r.dumps[0]["isUILayer"].b);
    EXPECT_FALSE(r.dumps[1]["music"].b);
    EXPECT_EQ(r.dumps[1]["soundMusic"].num, 0);
    EXPECT_TRUE(r.dumps[2]["music"].b);
    EXPECT_EQ(r.dumps[2]["soundMusic"].num, 1);
    EXPECT_FALSE(r.dumps[3]["isUILayer"].b);
    EXPECT_FALSE(WindowShown(r.dumps[3], "MenuInfoWindow"));
}

// The second warning comes 1 s after the first, and the dumps fall at 1, 2.5 and 2.7 s. A timer
// left from the first warning would hide the text at 1.6 s and fail the middle dump. At 2.7 s the
// second warning is 1.7 s old and must be gone.
TEST(Session, TwoWarningsOneSecondApartStayUpUntil1Point6SecondsAfterTheSecond) {
    Profile p;
    // Each quick-buy with no coins is refused with a warning.
    auto r = RunScript(p, "set Coins 0\n" + std::string(kStart) +
                        "press showBuild/GetBuildByCoin\nwait 1\ndump\npress showBuild/GetBuildByCoin\n"
                        "wait 1.5\ndump\nwait 0.2\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_TRUE(HasWorld(r.dumps[0])) << "the dump has no plots";
    ASSERT_EQ(r.dumps.size(), 3u);
    EXPECT_FALSE(r.dumps[0]["warning"].isNull());
    EXPECT_FALSE(r.dumps[1]["warning"].isNull()) << "2.5 s after the first, 1.5 s after the second";
    EXPECT_TRUE(r.dumps[2]["warning"].isNull());
}

// Windows are opened one after another, each hidden before the next, so a flag left over from an
// earlier window shows up in a later dump. The last window is closed by its own button instead of
// `hide`, and after it the flags must all be down.
TEST(Session, WindowFlagsFollowTheWindows) {
    Profile p;
    auto r = RunScript(p, std::string(kStart) +
                        "show store\ndump\nhide store\nshow DialWindow\ndump\nhide DialWindow\nshow OfflineWindow\ndump\n"
                        "press OfflineWindow/CloseCallBack\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 4u);
    EXPECT_TRUE(r.dumps[0]["isUILayer"].b);
    EXPECT_TRUE(r.dumps[0]["isOnShop"].b);
    EXPECT_TRUE(r.dumps[0]["someWindowOpen"].b);
    EXPECT_TRUE(r.dumps[1]["isOtherLayerOpen"].b);
    // The shop was hidden before this window opened, so its own flag must have fallen even though
    // another window is up.
    EXPECT_FALSE(r.dumps[1]["isOnShop"].b);
    EXPECT_TRUE(r.dumps[2]["isShowOfflinewView"].b);
    for (const char* flag : {"isUILayer", "isOnShop", "isOtherLayerOpen", "isShowOfflinewView", "someWindowOpen"})
        EXPECT_FALSE(r.dumps[3][flag].b) << flag;
}

// Both mistakes end the run with status 2, so a script cannot go on past a press that did nothing.
// The messages differ: an unknown button is named, while a button that exists in a window not open
// at the time is reported as "not shown".
TEST(Session, PressingAMissingOrHiddenButtonStopsTheScript) {
    Profile p;
    auto missing = RunScript(p, std::string(kStart) + "press store/NoSuchButton\n");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("NoSuchButton"), std::string::npos) << missing.output;
    auto hidden = RunScript(p, std::string(kStart) + "press store/CloseCallBack\n");
    EXPECT_EQ(hidden.status, 2);
    EXPECT_NE(hidden.output.find("not shown"), std::string::npos) << hidden.output;
}

// Buys one building, drags it to the trash and restarts. With a price of 100 the coins go from
// 20,000 to 19,900 and back, while the total earned rises from 0 to 100.
TEST(Session, SellingRaisesCoinsAndTotalEarnedAndBothSurviveARestart) {
    Profile p;
    auto r = RunScript(p, std::string(kStart) + "dump\npress showBuild/GetBuildByCoin\nframes 2\ndrag-trash 0\nframes 5\ndump\n"
                                                "restart\nframes 5\ndump\n");
    // Checked before `dumps[0]` is read, as the run may have ended without a dump.
    ASSERT_FALSE(r.dumps.empty());
    ASSERT_TRUE(HasWorld(r.dumps[0])) << "the dump has no plots";
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 3u);
    // The sale refunds the level's base price: coins come back to the start and the refund
    // counts as earned.
    EXPECT_EQ(r.dumps[1]["coins.text"].str, "20,000");
    // The price is taken from the dump made before the purchase, because buying a building raises
    // the price of the next one: 100 becomes 125 for level 1.
    EXPECT_EQ(r.dumps[1]["incomeAll.text"].str, r.dumps[0]["quickBuy.price.text"].str);
    EXPECT_EQ(r.dumps[2]["coins.text"].str, r.dumps[1]["coins.text"].str);
    EXPECT_EQ(r.dumps[2]["incomeAll.text"].str, r.dumps[1]["incomeAll.text"].str);
}
