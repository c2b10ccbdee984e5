// The world through the headless scenario driver: plots, purchases, drag, merge and trash,
// production, gift boxes, the balloon, level-up milestones, the merge box and the next-animal bar.
#include <cmath>
#include <string>
#include <vector>

#include "ScenarioHarness.h"
#include "core/BlockSaveFile.h"
#include "core/ConfigTables.h"
#include "core/SaveStore.h"
#include "engine/Application.h"

using scenario::Amount;
using scenario::Json;
using scenario::WindowShown;
using scenario::kCloseCongratulation;
using scenario::kBuy;
using scenario::kStart;
using scenario::Profile;
using scenario::RunResult;
using scenario::RunScript;

namespace {


std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

const Json& Last(const RunResult& r) {
    static const Json kNull;
    return r.dumps.empty() ? kNull : r.dumps.back();
}

/// The amount of a {"m","e"} dump value as one double.

/// The occupant levels of the plots ("" empty, "b3" building of level 3, "x2" box of level 2).
std::vector<std::string> Grid(const Json& dump) {
    std::vector<std::string> out;
    for (const Json& p : dump["plots"].items) {
        const std::string& o = p["occupant"].str;
        const int lv = static_cast<int>(p["BuildLv"].num);
        out.push_back(o == "building" ? "b" + std::to_string(lv) : o == "box" ? "x" + std::to_string(lv) : "");
    }
    return out;
}

/// Writes plot records straight into the profile's plot file (the game is not running).
void WritePlots(const Profile& p, const std::vector<BlockRecord>& records) {
    eng::Application::SetPersistentDataPath(p.dir().string());
    BlockSaveFile::Close();
    BlockSaveFile::Open(static_cast<int>(records.size()));
    BlockSaveFile::SaveAll(records);
    SaveStore::Save();
    BlockSaveFile::Close();
}

/// `n` empty plot records in the profile's plot file.
std::vector<BlockRecord> EmptyPlots(int n) {
    std::vector<BlockRecord> out;
    for (int i = 0; i < n; ++i) out.push_back({i, "0", 0, 0});
    return out;
}

}  // namespace

// [SECTION] Plots and placement

struct GridCase {
    int records;  // empty plot records in the saved plot file
    int plots;
    std::vector<std::pair<int, std::pair<double, double>>> places;  // plot -> (x, z)
    friend void PrintTo(const GridCase& c, std::ostream* os) {
        *os << c.records << " records -> " << c.plots << " plots";
    }
};

class WorldGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(WorldGrid, LaysThePlotsOutInRows) {
    const GridCase& c = GetParam();
    Profile p;
    WritePlots(p, EmptyPlots(c.records));
    auto r = RunScript(p, "frames 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const Json& d = Last(r);
    ASSERT_EQ(d["plots"].items.size(), static_cast<size_t>(c.plots));
    for (const auto& [plot, xz] : c.places) {
        const Json& pl = d["plots"].at(static_cast<size_t>(plot));
        EXPECT_NEAR(pl["x"].num, xz.first, 1e-3) << "plot " << plot;
        EXPECT_NEAR(pl["y"].num, 1.8, 1e-3) << "plot " << plot;
        EXPECT_NEAR(pl["z"].num, xz.second, 1e-3) << "plot " << plot;
        EXPECT_EQ(pl["BlockId"].num, plot);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, WorldGrid,
    ::testing::Values(
        // Two rows, the third plot on the left.
        GridCase{3, 3, {{0, {1.2, -0.8}}, {1, {20.8, -0.8}}, {2, {1.2, -19.2}}}},
        // Three rows, the fifth plot centred under the row above.
        GridCase{5, 5, {{0, {1.2, 8.4}}, {1, {20.8, 8.4}}, {2, {1.2, -10}}, {3, {20.8, -10}}, {4, {11, -28.4}}}},
        // A third, middle column opens in the top row.
        GridCase{11, 11, {{0, {-8.6, 26.8}}, {10, {11, 26.8}}, {1, {30.6, 26.8}}, {8, {1.2, -46.8}}, {9, {20.8, -46.8}}}},
        // Never more than 15 plots, however many records the file holds.
        GridCase{20, 15, {{14, {11, -46.8}}, {8, {-8.6, -46.8}}, {9, {30.6, -46.8}}}}),
    [](const auto& info) { return std::to_string(info.param.records) + "Records"; });

TEST(WorldPlots, PurchaseLandsOnTheLowestFreePlot) {
    Profile p;
    // Buy two, move the first down to plot 2, buy again: the freed plot 0 is the lowest free one.
    auto r = RunScript(p, std::string(kStart) + Repeat(kBuy, 2) + "frames 2\ndump\ndrag 0 2\ndump\n" + kBuy + "frames 2\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 3u);
    EXPECT_EQ(Grid(r.dumps[0]), (std::vector<std::string>{"b1", "b1", "", "", "", ""}));
    EXPECT_EQ(Grid(r.dumps[1]), (std::vector<std::string>{"", "b1", "b1", "", "", ""}));
    EXPECT_EQ(Grid(r.dumps[2]), (std::vector<std::string>{"b1", "b1", "b1", "", "", ""}));
}

// Each quick-buy of a level costs "Price" x "PriceX"^n, n the buildings of that level bought
// with coins before; the cut-price boost takes its share from the second purchase on.
struct PriceCase {
    const char* name;
    double cut;  // staged "CutPriceBuffNum"
    friend void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name << " (cut " << c.cut << ")"; }
};

class WorldQuickBuyPrice : public ::testing::TestWithParam<PriceCase> {};

TEST_P(WorldQuickBuyPrice, FollowsTheTableForEachPurchase) {
    const PriceCase& c = GetParam();
    const double price = scenario::TableNumber("BuildInfo", "Build1", "Price");
    const double priceX = scenario::TableNumber("BuildInfo", "Build1", "PriceX");
    const double unit = std::pow(1000.0, scenario::TableNumber("BuildInfo", "Build1", "PriceUnit"));
    ASSERT_GT(priceX, 1.0) << "the table no longer raises the price: this test would not see the exponent";
    Profile p;
    auto r = RunScript(p, "set CutPriceBuffNum " + std::to_string(c.cut) + "\n" + kStart + "dump\n" +
                              Repeat(std::string(kBuy) + "frames 2\ndump\n", 3));
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 4u);
    ASSERT_NEAR(r.dumps[0]["multipliers.cutPriceBuffNum"].num, c.cut, 1e-6);
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE("purchase " + std::to_string(n + 1));
        const Json& before = r.dumps[static_cast<size_t>(n)];
        const Json& after = r.dumps[static_cast<size_t>(n) + 1];
        ASSERT_EQ(before["quickBuy.level"].num, 1);
        const double expected = price * std::pow(priceX, n) * (n == 0 ? 1.0 : 1.0 - c.cut) * unit;
        EXPECT_NEAR(Amount(before["coins"]) - Amount(after["coins"]), expected, 1e-6 * expected);
        EXPECT_NEAR(Amount(before["quickBuy.price"]), expected, 1e-6 * expected) << "the price shown";
    }
}

INSTANTIATE_TEST_SUITE_P(Purchases, WorldQuickBuyPrice,
                         ::testing::Values(PriceCase{"FullPrice", 0.0}, PriceCase{"WithCutPrice", 0.2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WorldPlots, PurchaseOnAFullGridWarnsAndChangesNothing) {
    Profile p;
    auto r = RunScript(p, std::string(kStart) + Repeat(kBuy, 6) + "frames 2\ndump\n" + kBuy + "dump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u);
    const Json& before = r.dumps[0];
    const Json& after = r.dumps[1];
    for (const std::string& cell : Grid(before)) EXPECT_FALSE(cell.empty());
    EXPECT_EQ(after["warning"].str, "No free plot! Merge or sell a building first.");
    EXPECT_EQ(Amount(after["coins"]), Amount(before["coins"]));
    EXPECT_EQ(Amount(after["quickBuy.price"]), Amount(before["quickBuy.price"]));  // the coin-purchase count
    EXPECT_EQ(Grid(after), Grid(before));
    for (size_t i = 0; i < after["dailyTasks"].items.size(); ++i)
        EXPECT_EQ(after["dailyTasks"].at(i)["progress"].num, before["dailyTasks"].at(i)["progress"].num);
}

// [SECTION] Drag, merge and trash

TEST(WorldDrag, MergeOnTouchBeforeReleaseRaisesTheHighestLevelByOne) {
    Profile p;
    // Plot 1 is dragged down to plot 5 over plot 3, which holds the same level: they merge there.
    auto r = RunScript(p, std::string(kStart) + Repeat(kBuy, 4) + "frames 2\ndrag 1 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const Json& d = Last(r);
    EXPECT_EQ(Grid(d), (std::vector<std::string>{"b1", "", "b1", "b2", "", ""}));
    EXPECT_EQ(d["maxBuildLv"].num, 2);
    EXPECT_TRUE(WindowShown(d, "buildingUnlock"));
    EXPECT_EQ(d["world.unlockLevel"].num, 2);
    EXPECT_EQ(d["world.mergeBox.count"].num, 1);
}

TEST(WorldDrag, APressTheFrameAfterATapStillMergesAndSells) {
    // A fast double tap: the drag's press comes in the frame right after the tap's release.
    Profile p;
    auto r = RunScript(p, std::string(kStart) + Repeat(kBuy, 4) + "frames 2\ntap 1\ndrag 1 5\nframes 2\ndump\n" +
                              "hide buildingUnlock\nframes 2\ntap 2\ndrag-trash 2\nframes 2\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u);
    EXPECT_EQ(Grid(r.dumps[0]), (std::vector<std::string>{"b1", "", "b1", "b2", "", ""})) << "merged";
    EXPECT_EQ(Grid(r.dumps[1]), (std::vector<std::string>{"b1", "", "", "b2", "", ""})) << "sold";
}

// Two buildings of one level merge into the next level, up to level 50: two of level 50 stay.
struct CapCase {
    int level;
    std::vector<std::string> grid;  // after the first is dropped on the second
    int maxBuildLv;
    friend void PrintTo(const CapCase& c, std::ostream* os) { *os << "two of level " << c.level; }
};

class WorldMergeCap : public ::testing::TestWithParam<CapCase> {};

TEST_P(WorldMergeCap, TheHighestLevelMergesNoFurther) {
    const CapCase& c = GetParam();
    eng::Application::SetAssetsPath(BOROUGH_SOURCE_DIR "/assets");
    ASSERT_EQ(ConfigTables::GetTable("BuildInfo").size(), 50u) << "the shipped tables end at level 50";
    Profile p;
    auto first = RunScript(p, "set NewPlayer 1\nset GetMaxBuildLv " + std::to_string(c.level) + "\n");
    ASSERT_EQ(first.status, 0) << first.output;
    std::vector<BlockRecord> plots = EmptyPlots(6);
    plots[0] = {0, "1", c.level, 0};
    plots[1] = {1, "1", c.level, 0};
    WritePlots(p, plots);
    auto r = RunScript(p, "frames 5\ndrag 0 1\nframes 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const Json& d = Last(r);
    EXPECT_EQ(Grid(d), c.grid);
    EXPECT_EQ(d["maxBuildLv"].num, c.maxBuildLv);
    // No merge is even tried at the top level: a try would look for a level-51 model.
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Levels, WorldMergeCap,
                         ::testing::Values(CapCase{49, {"", "b50", "", "", "", ""}, 50},
                                           CapCase{50, {"b50", "b50", "", "", "", ""}, 50}),
                         [](const auto& info) { return "TwoOfLevel" + std::to_string(info.param.level); });

TEST(WorldDrag, MergeAtAKnownLevelOpensNoWindow) {
    Profile p;
    auto r = RunScript(p, std::string(kStart) + Repeat(kBuy, 4) +
                              "frames 2\ndrag 0 1\npress buildingUnlock/ShowLevUp\nframes 2\ndrag 2 3\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const Json& d = Last(r);
    EXPECT_EQ(Grid(d), (std::vector<std::string>{"", "b2", "", "b2", "", ""}));
    EXPECT_EQ(d["maxBuildLv"].num, 2);
    EXPECT_FALSE(WindowShown(d, "buildingUnlock"));
}

struct DropCase {
    const char* name;
    std::string setup;  // after three purchases on plots 0..2
    std::string drag;
    std::vector<std::string> grid;
    friend void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }
};

class WorldDrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(WorldDrop, EndsWhereTheRulesSay) {
    const DropCase& c = GetParam();
    Profile p;
    auto r = RunScript(p, std::string(kStart) + Repeat(kBuy, 3) + "frames 2\n" + c.setup + c.drag + "dump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(Grid(Last(r)), c.grid);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, WorldDrop,
    ::testing::Values(
        // A level-1 building dropped on a level-2 building: both stay where they were.
        DropCase{"OnADifferentLevel", "drag 0 1\npress buildingUnlock/ShowLevUp\nframes 2\n", "drag 2 1\n",
                 {"", "b2", "b1", "", "", ""}},
        // Across the empty plot 3 on the way to plot 5: it ends on the last one touched.
        DropCase{"AcrossEmptyPlots", "", "drag 1 5\n", {"b1", "", "b1", "", "", "b1"}},
        // Back on its own plot.
        DropCase{"OnItsOwnPlot", "", "drag 2 2\n", {"b1", "b1", "b1", "", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WorldDrag, TrashRefundsTheBasePriceOfTheLevel) {
    Profile p;
    // Two purchases raise the level-1 shop price above its base "Price" of 100.
    auto r = RunScript(p, std::string(kStart) + Repeat(kBuy, 2) + "frames 2\ndump\ndrag-trash 1\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u);
    const Json& before = r.dumps[0];
    const Json& after = r.dumps[1];
    EXPECT_GT(Amount(before["quickBuy.price"]), 100);
    EXPECT_DOUBLE_EQ(Amount(after["coins"]) - Amount(before["coins"]), 100);
    EXPECT_EQ(Grid(after), (std::vector<std::string>{"b1", "", "", "", "", ""}));
    EXPECT_DOUBLE_EQ(Amount(after["incomeSecond"]), 5);
}

TEST(WorldDrag, TrashRefundsTheBasePriceInItsUnit) {
    // Level 3 costs "Price" 5.18 at "PriceUnit" 1, i.e. 5,180 coins: the refund is that much.
    Profile p;
    auto first = RunScript(p, "set NewPlayer 1\n");
    ASSERT_EQ(first.status, 0) << first.output;
    std::vector<BlockRecord> plots = EmptyPlots(6);
    plots[1] = {1, "1", 3, 0};
    WritePlots(p, plots);
    auto r = RunScript(p, "frames 5\ndump\ndrag-trash 1\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u);
    EXPECT_DOUBLE_EQ(Amount(r.dumps[1]["coins"]) - Amount(r.dumps[0]["coins"]), 5180);
    EXPECT_EQ(Grid(r.dumps[1]), (std::vector<std::string>{"", "", "", "", "", ""}));
}

// [SECTION] Production

TEST(WorldProduction, SpeedBoostShortensTheCycleNotTheLump) {
    Profile p;
    auto first = RunScript(p, "set NewPlayer 1\nset SpeedBuffNum 2.0\n");
    ASSERT_EQ(first.status, 0) << first.output;
    // One level-46 building ("CircleTime" 5.8, "ProfitSec" 35.3, "Units" 5), not yet counted.
    std::vector<BlockRecord> plots = EmptyPlots(6);
    plots[0] = {0, "1", 46, 0};
    WritePlots(p, plots);
    auto r = RunScript(p, Repeat("frames 3\ndump\n", 100));
    ASSERT_EQ(r.status, 0) << r.output;
    const double lump = 35.3 * 5.8 * 1e15;
    std::vector<double> payTimes;
    double coins = Amount(r.dumps[0]["coins"]);
    for (const Json& d : r.dumps) {
        // Gift boxes that open meanwhile become level-1 buildings whose coins are far below a lump.
        const double now = Amount(d["coins"]);
        if ((now - coins) / lump > 0.5) {
            EXPECT_NEAR((now - coins) / lump, 1.0, 1e-6) << "at " << d["time"].num;
            payTimes.push_back(d["time"].num);
        }
        coins = now;
    }
    ASSERT_GE(payTimes.size(), 3u);
    for (size_t i = 1; i < payTimes.size(); ++i) EXPECT_NEAR(payTimes[i] - payTimes[i - 1], 2.9, 0.1 + 1e-9);
    EXPECT_NEAR(Amount(Last(r)["incomeSecond"]), 35.3e15, 1e6);
}

TEST(WorldProduction, TwoTapsInsideThePayoutAnimationPayOnce) {
    Profile p;
    // A level-1 building pays 5 x 3 s = 15 coins a cycle; the animation lasts 2 s.
    auto r = RunScript(p, std::string(kStart) + kBuy + "frames 2\ndump\ntap 0\nframes 3\ntap 0\ndump\nwait 2.1\ntap 0\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 3u);
    const double c0 = Amount(r.dumps[0]["coins"]);
    EXPECT_DOUBLE_EQ(Amount(r.dumps[1]["coins"]) - c0, 15);
    EXPECT_DOUBLE_EQ(Amount(r.dumps[2]["coins"]) - c0, 30);
}

TEST(WorldProduction, IncomeIsTheSumOfCountedBuildingsThroughMergesMovesSalesAndRestart) {
    Profile p;
    auto r = RunScript(p, std::string(kStart) + Repeat(kBuy, 3) +
                              "frames 2\ndump\n"
                              "drag 0 1\npress buildingUnlock/ShowLevUp\nframes 2\ndump\n"  // 5 + 11.2
                              "drag 1 4\ndump\n"                                            // moved
                              "drag-trash 2\ndump\n"                                        // 11.2
                              "restart\nframes 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 5u);
    const double expected[] = {15, 16.2, 16.2, 11.2, 11.2};
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(Amount(r.dumps[i]["incomeSecond"]), expected[i], 1e-9) << "dump " << i;
    // The moved building's record carries its counted state; the plot it left does not.
    const Json& moved = r.dumps[2];
    EXPECT_EQ(moved["plots"].at(4)["BuildLv"].num, 2);
    EXPECT_EQ(moved["plots"].at(4)["BuildState"].num, 1);
    EXPECT_EQ(moved["plots"].at(1)["BuildState"].num, 0);
    EXPECT_EQ(Grid(r.dumps[4]), (std::vector<std::string>{"", "", "", "", "b2", ""}));
}

// [SECTION] Gift boxes

TEST(WorldGiftBox, ATapOnLandingYieldsExactlyOneBuilding) {
    Profile p;
    // The session drops an ordinary box every 6 s on the first free plot.
    auto r = RunScript(p, std::string(kStart) + "wait 6.1\ndump\ntap 0\nwait 3\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u);
    const std::string box = Grid(r.dumps[0])[0];
    ASSERT_EQ(box.substr(0, 1), "x") << "no box landed";
    std::vector<std::string> expected(6, "");
    expected[0] = "b" + box.substr(1);
    EXPECT_EQ(Grid(r.dumps[1]), expected);
}

TEST(WorldGiftBox, AnUnopenedBoxComesBackAsABuildingAfterACrash) {
    Profile p;
    auto r = RunScript(p, std::string(kStart) + "wait 6.1\ndump\nkill\nframes 3\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u);
    const std::string box = Grid(r.dumps[0])[0];
    ASSERT_EQ(box.substr(0, 1), "x");
    EXPECT_EQ(Grid(r.dumps[1])[0], "b" + box.substr(1));
}

TEST(WorldGiftBox, AnOwedHighBoxWaitsForAFreePlot) {
    Profile p;
    auto r = RunScript(p, std::string(kStart) + Repeat(kBuy, 6) + "set BoxLevel ,3\nrestart\nframes 5\ndump\n" +
                              // the bottom-right plot lies next to the trash: nothing on the way
                              "drag-trash 5\nframes 2\ndump\nwait 2.5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 3u);
    ASSERT_EQ(r.dumps[0]["pendingBoxLevels"].items.size(), 1u);
    EXPECT_EQ(r.dumps[0]["pendingBoxLevels"].at(0).num, 3);
    EXPECT_TRUE(r.dumps[1]["pendingBoxLevels"].items.empty());
    EXPECT_EQ(Grid(r.dumps[1])[5], "x3");
    EXPECT_EQ(Grid(r.dumps[2])[5], "b3");
}

// [SECTION] Balloon

TEST(WorldBalloon, StaysHiddenBelowLevelSixAndStartsItsTimerAtSix) {
    Profile p;
    auto r = RunScript(p, std::string(kStart) + "ads none\nwait 40\ndump\n" +
                              "set GetMaxBuildLv 6\nrestart\nframes 5\ndump\nwait 31\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 3u);
    EXPECT_EQ(r.dumps[0]["world.balloon.state"].str, "Hide");
    EXPECT_FALSE(r.dumps[0]["world.balloon.shown"].b);
    EXPECT_DOUBLE_EQ(r.dumps[0]["world.balloon.timer"].num, 30);  // its timer does not run
    // From level 6 the first flight is due 30 s early; without a ready video it waits unseen.
    EXPECT_EQ(r.dumps[1]["world.balloon.state"].str, "Hide");
    EXPECT_EQ(r.dumps[2]["world.balloon.state"].str, "WaitForShow");
    EXPECT_FALSE(r.dumps[2]["world.balloon.shown"].b);
}

// [SECTION] Level up and unlocks

TEST(WorldLevelUp, LevelTwelveShowsItsMilestonesAndUnreachedOnesPayNothing) {
    Profile p;
    // Level 11 with 985 of 990 experience: one merge (10 experience) reaches level 12.
    auto r = RunScript(p, std::string(kStart) + "set Level 11\nset Exp 985\nset GetMaxBuildLv 3\nrestart\nframes 5\n" +
                              Repeat(kBuy, 2) + "frames 2\ndrag 0 1\ndump\n" +
                              "press lvUpView/GetReward0\ndump\npress lvUpView/GetReward1\ndump\n"
                              "press lvUpView/GetReward1\npress lvUpView/GetAllReward\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 4u);
    const Json& shown = r.dumps[0];
    EXPECT_EQ(shown["level"].num, 12);
    ASSERT_TRUE(WindowShown(shown, "lvUpView"));
    std::vector<std::string> milestones;
    for (const Json& m : shown["world.levelUp.milestones"].items) milestones.push_back(m.str);
    EXPECT_EQ(milestones, (std::vector<std::string>{"Lv.11", "Lv.13", "Lv.15", "Lv.20"}));
    EXPECT_EQ(Amount(r.dumps[1]["diamonds"]), 0);  // Lv.11 pays nothing
    EXPECT_EQ(Amount(r.dumps[2]["diamonds"]), 0);  // Lv.13 not reached at level 12
    EXPECT_EQ(Amount(r.dumps[3]["diamonds"]), 0);
}

TEST(WorldLevelUp, ExperienceBeyondTheNeedCarriesOverToTheNextLevel) {
    // Level 11, three short of its "Exp": one merge of level 1 ("MergeExp") reaches level 12,
    // and what it gave beyond the need is the new level's experience, also after a restart.
    const int need = static_cast<int>(scenario::TableNumber("UserInfo", "User11", "Exp"));
    const int gain = static_cast<int>(scenario::TableNumber("BuildInfo", "Build1", "MergeExp"));
    ASSERT_GT(gain, 3);
    ASSERT_LT(gain - 3, static_cast<int>(scenario::TableNumber("UserInfo", "User12", "Exp")));
    Profile p;
    auto r = RunScript(p, std::string(kStart) + "set Level 11\nset Exp " + std::to_string(need - 3) +
                              "\nset GetMaxBuildLv 3\nrestart\nframes 5\n" + Repeat(kBuy, 2) +
                              "frames 2\ndrag 0 1\ndump\nrestart\nframes 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u);
    for (const Json& d : r.dumps) {
        EXPECT_EQ(d["level"].num, 12);
        EXPECT_EQ(d["exp"].num, gain - 3);
    }
}

TEST(WorldLevelUp, AReachedMilestonePaysThreeDiamondsOnce) {
    Profile p;
    auto r = RunScript(p, std::string(kStart) + "set Level 13\nset Exp 1495\nset GetMaxBuildLv 3\nrestart\nframes 5\n" +
                              Repeat(kBuy, 2) + "frames 2\ndrag 0 1\ndump\n" +
                              "press lvUpView/GetReward1\ndump\n" + kCloseCongratulation +
                              "press lvUpView/GetReward1\npress lvUpView/GetAllReward\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 3u);
    ASSERT_EQ(r.dumps[0]["level"].num, 14) << "the merge did not level up";
    EXPECT_EQ(Amount(r.dumps[1]["diamonds"]), 3);
    EXPECT_EQ(Amount(r.dumps[2]["diamonds"]), 3);
}

TEST(WorldLevelUp, ALevelUpDuringTheUnlockWindowWaitsForItToClose) {
    Profile p;
    // The merge makes a new building level and also reaches player level 12.
    auto r = RunScript(p, std::string(kStart) + "set Level 11\nset Exp 985\nrestart\nframes 5\n" + Repeat(kBuy, 2) +
                              "frames 2\ndrag 0 1\ndump\npress buildingUnlock/ShowLevUp\nframes 2\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u);
    EXPECT_EQ(r.dumps[0]["level"].num, 12);
    EXPECT_TRUE(WindowShown(r.dumps[0], "buildingUnlock"));
    EXPECT_FALSE(WindowShown(r.dumps[0], "lvUpView"));
    EXPECT_FALSE(WindowShown(r.dumps[1], "buildingUnlock"));
    EXPECT_TRUE(WindowShown(r.dumps[1], "lvUpView"));
    EXPECT_EQ(r.dumps[1]["world.levelUpLevel"].num, 12);
}

struct UnlockCase {
    int mergedLevel;  // two buildings of this level merge into a level never made
    bool video;       // the unlock window offers the video (else the plain confirm button)
    bool adReady = true;  // a video can be watched
    friend void PrintTo(const UnlockCase& c, std::ostream* os) {
        *os << "merge of level " << c.mergedLevel << (c.video ? " -> video" : " -> confirm");
    }
};

class WorldUnlockButtons : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(WorldUnlockButtons, TheVideoButtonComesWithLevelSixWhileAVideoCanBeWatched) {
    const UnlockCase& c = GetParam();
    Profile p;
    auto first = RunScript(p, "set NewPlayer 1\nset GetMaxBuildLv " + std::to_string(c.mergedLevel) + "\n");
    ASSERT_EQ(first.status, 0) << first.output;
    std::vector<BlockRecord> plots = EmptyPlots(6);
    plots[0] = {0, "1", c.mergedLevel, 0};
    plots[1] = {1, "1", c.mergedLevel, 0};
    WritePlots(p, plots);
    auto r =
        RunScript(p, std::string(c.adReady ? "ads ready\n" : "ads none\n") + "frames 5\ndrag 0 1\nframes 1\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const Json& d = Last(r);
    EXPECT_EQ(d["maxBuildLv"].num, c.mergedLevel + 1);
    EXPECT_EQ(d["world.unlockLevel"].num, c.mergedLevel + 1);
    EXPECT_EQ(d["world.unlockButtons.video"].b, c.video);
    EXPECT_EQ(d["world.unlockButtons.confirm"].b, !c.video);
    EXPECT_EQ(d["world.unlockButtons.videoOffer"].b, c.video) << "coins for a video told without its button";
}

INSTANTIATE_TEST_SUITE_P(Levels, WorldUnlockButtons,
                         ::testing::Values(UnlockCase{1, false}, UnlockCase{4, false}, UnlockCase{5, true},
                                           UnlockCase{5, false, false}),
                         [](const auto& info) {
                             return "MergeOfLevel" + std::to_string(info.param.mergedLevel) +
                                    (info.param.adReady ? "" : "WithoutAVideo");
                         });

TEST(WorldMergeBox, FillsAtTwentyMergesWithTheRewardOfThatMergeAndKeepsItAcrossRestart) {
    Profile p;
    auto r = RunScript(p, std::string(kStart) + "set MergeCount 19\nset GetMaxBuildLv 2\nrestart\nframes 5\n" +
                              Repeat(kBuy, 2) + "frames 2\ndrag 0 1\nframes 2\ndump\n" +  // fills at 10 coins/s
                              Repeat(kBuy, 2) + "frames 2\ndrag 0 2\nframes 2\ndump\n" +  // income has changed
                              "set GetMaxBuildLv 8\nrestart\nframes 5\ndump\n"
                              "press m_mergeBoxBtn/ClickBox\npress m_boxInfo/ClickReward\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 4u);
    const Json& filled = r.dumps[0];
    EXPECT_EQ(filled["world.mergeBox.count"].num, 20);
    EXPECT_TRUE(filled["world.mergeBox.rewardReady"].b);
    EXPECT_DOUBLE_EQ(Amount(filled["world.mergeBox.reward"]), 10 * 210);
    EXPECT_EQ(r.dumps[1]["world.mergeBox.count"].num, 21);
    EXPECT_DOUBLE_EQ(Amount(r.dumps[1]["world.mergeBox.reward"]), 10 * 210);
    EXPECT_TRUE(r.dumps[2]["world.mergeBox.rewardReady"].b);
    EXPECT_DOUBLE_EQ(Amount(r.dumps[2]["world.mergeBox.reward"]), 10 * 210);
    const Json& claimed = r.dumps[3];
    EXPECT_DOUBLE_EQ(Amount(claimed["coins"]) - Amount(r.dumps[2]["coins"]), 10 * 210);
    EXPECT_EQ(claimed["world.mergeBox.count"].num, 0);
    EXPECT_FALSE(claimed["world.mergeBox.rewardReady"].b);
}

// The full box's panel closes with its own X: nothing is paid, the box stays full for later,
// and the board takes taps again.
TEST(WorldMergeBox, ItsPanelClosesWithItsXAndKeepsTheFullBox) {
    Profile p;
    auto r = RunScript(p, std::string(kStart) + "set MergeCount 20\nset GetMaxBuildLv 8\nrestart\nframes 5\n" +
                              "press m_mergeBoxBtn/ClickBox\nframes 1\ndump\npress m_boxInfo/CloseCallBack\nframes 1\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u);
    EXPECT_TRUE(r.dumps[0]["world.mergeBox.panel"].b);
    EXPECT_TRUE(r.dumps[0]["isUILayer"].b);
    const Json& closed = r.dumps[1];
    EXPECT_FALSE(closed["world.mergeBox.panel"].b);
    EXPECT_FALSE(closed["isUILayer"].b);
    EXPECT_TRUE(closed["world.mergeBox.rewardReady"].b) << "closing emptied the box";
    EXPECT_DOUBLE_EQ(Amount(closed["coins"]), Amount(r.dumps[0]["coins"]));
}

TEST(WorldNextAnimal, BarCountsBuildingsTowardTheNextLevel) {
    Profile p;
    auto r = RunScript(p, std::string(kStart) + Repeat(kBuy, 4) + "frames 2\ndump\n" +
                              "drag-trash 3\ndrag 0 2\npress buildingUnlock/ShowLevUp\nframes 2\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u);
    // Four at the top level: capped at 100 %, the effect on.
    EXPECT_EQ(r.dumps[0]["world.nextAnimal.text"].str, "100.00%");
    EXPECT_TRUE(r.dumps[0]["world.nextAnimal.effect"].b);
    // One at the top level (2) and one just below: 75 %.
    EXPECT_EQ(Grid(r.dumps[1]), (std::vector<std::string>{"", "b1", "b2", "", "", ""}));
    EXPECT_EQ(r.dumps[1]["world.nextAnimal.text"].str, "75.00%");
    EXPECT_FALSE(r.dumps[1]["world.nextAnimal.effect"].b);
}

// [SECTION] Citizens on the road

TEST(WorldRoad, PayoutsSendCitizensUpToTheLevelsCapacityAndEachPaysAtTheEnd) {
    Profile p;
    // Six level-1 buildings pay every 3 s; a new player's road holds three citizens.
    auto r = RunScript(p, std::string(kStart) + "dump\n" + Repeat(kBuy, 6) + "wait 4\ndump\nwait 30\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 3u);
    const Json& start = r.dumps[0];
    EXPECT_EQ(start["world.road.onRoad"].num, 0);
    EXPECT_EQ(start["hud.pathContent"].str, "0 / 3");
    const Json& walking = r.dumps[1];
    EXPECT_EQ(walking["world.road.capacity"].num, 3);
    EXPECT_EQ(walking["world.road.onRoad"].num, 3) << "more payouts than room: the road is full, never over";
    EXPECT_EQ(walking["hud.pathContent"].str, "3 / 3");
    EXPECT_EQ(walking["world.road.arrived"].num, 0);
    const Json& later = r.dumps[2];
    EXPECT_LE(later["world.road.onRoad"].num, 3);
    EXPECT_GE(later["world.road.arrived"].num, 3);
}
