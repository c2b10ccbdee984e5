// Landmarks bought through the landmarks window's buttons as a player would, read back through
// the dump: what they cost, what they make of the road, and that a purchase is saved whole or
// not at all when the game is killed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ScenarioHarness.h"

using namespace scenario;

namespace {

std::vector<int> Ids(const Json& list) {
    std::vector<int> ids;
    for (const Json& v : list.items) ids.push_back(static_cast<int>(v.num));
    return ids;
}

double Price(int id) {
    const std::string row = "Landmark" + std::to_string(id);
    return TableNumber("LandmarkInfo", row, "Price") * std::pow(1000.0, TableNumber("LandmarkInfo", row, "PriceUnit"));
}

TEST(LandmarksScenario, BuyingTakesPathCoinsAndRaisesTheRoadUntilTheCoinsRunShort) {
    const double first = Price(1), second = Price(2);
    ASSERT_LT(first, second);
    Profile p;
    // Path coins for the first two landmarks and a little over, not for the third.
    const double held = first + second + 1;
    ASSERT_LT(held - first - second, Price(3));
    RunResult r = RunScript(p, std::string(kStart) + "set PathCoins " + std::to_string(static_cast<int>(held)) +
                                   "\nrestart\nframes 5\ndump\n"
                                   "press PathCoinChip/ShowPathCoinExchange\nframes 1\npress MenuCurrencyExchangeWindow/OpenLandmarks\nframes 1\n"
                                   "press LandmarksWindow/Buy1\nframes 1\ndump\n"
                                   "press LandmarksWindow/Buy2\nframes 1\ndump\n"
                                   "press LandmarksWindow/Buy3\nframes 1\ndump\n"
                                   "restart\nframes 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 5u) << r.output;
    const Json& before = r.dumps[0];
    EXPECT_TRUE(Ids(before["world.road.landmarks"]).empty());
    EXPECT_EQ(before["world.road.payFactor"].num, 1);
    const double capacity = before["world.road.capacity"].num;

    // The first adds citizens, the second the pay, each for its price in path coins.
    const double citizens1 = TableNumber("LandmarkInfo", "Landmark1", "ExtraCitizens");
    const double bonus2 = TableNumber("LandmarkInfo", "Landmark2", "PayBonus");
    ASSERT_GT(citizens1, 0);
    ASSERT_GT(bonus2, 0);
    EXPECT_EQ(Amount(r.dumps[1]["pathCoins"]), held - first);
    EXPECT_EQ(r.dumps[1]["warning"].str, "Ice-cream Cart now stands by the road");
    EXPECT_EQ(Ids(r.dumps[1]["world.road.landmarks"]), std::vector<int>{1});
    EXPECT_EQ(Ids(r.dumps[1]["world.road.landmarksShown"]), std::vector<int>{1});
    EXPECT_EQ(r.dumps[1]["world.road.capacity"].num, capacity + citizens1);
    EXPECT_EQ(Amount(r.dumps[2]["pathCoins"]), held - first - second);
    EXPECT_DOUBLE_EQ(r.dumps[2]["world.road.payFactor"].num, 1 + bonus2);

    // Short of the third: refused, nothing taken, and the player is told why.
    const Json& refused = r.dumps[3];
    EXPECT_EQ(Amount(refused["pathCoins"]), held - first - second);
    EXPECT_EQ(Ids(refused["world.road.landmarks"]), (std::vector<int>{1, 2}));
    EXPECT_EQ(refused["warning"].str, "Not enough path coins");

    // A restart keeps both, and both stand beside the road again.
    const Json& again = r.dumps[4];
    EXPECT_EQ(Ids(again["world.road.landmarks"]), (std::vector<int>{1, 2}));
    EXPECT_EQ(Ids(again["world.road.landmarksShown"]), (std::vector<int>{1, 2}));
    EXPECT_EQ(Amount(again["pathCoins"]), held - first - second);
    EXPECT_EQ(again["world.road.capacity"].num, capacity + citizens1);
}

TEST(LandmarksScenario, AKillKeepsAPurchaseWholeOrNotAtAll) {
    const double price = Price(1);
    Profile p;
    const std::string held = std::to_string(static_cast<int>(price * 3));
    // Killed in the frame of the press (before its save point), then one frame after it.
    RunResult r = RunScript(p, std::string(kStart) + "set PathCoins " + held + "\nrestart\nframes 5\n" +
                                   "press PathCoinChip/ShowPathCoinExchange\nframes 1\npress MenuCurrencyExchangeWindow/OpenLandmarks\nframes 1\n"
                                   "press LandmarksWindow/Buy1\nkill\nframes 5\ndump\n"
                                   "press PathCoinChip/ShowPathCoinExchange\nframes 1\npress MenuCurrencyExchangeWindow/OpenLandmarks\nframes 1\n"
                                   "press LandmarksWindow/Buy1\nframes 1\nkill\nframes 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u) << r.output;
    for (const Json& d : r.dumps) {
        // Owned exactly when its path coins are gone: never one without the other.
        const bool owned = Ids(d["world.road.landmarks"]) == std::vector<int>{1};
        EXPECT_EQ(Amount(d["pathCoins"]), owned ? price * 2 : price * 3);
    }
    EXPECT_EQ(Ids(r.dumps[1]["world.road.landmarks"]), std::vector<int>{1}) << "a purchase a frame old was lost";
}

}  // namespace
