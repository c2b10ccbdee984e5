// The statistics page's counters follow what the player did, over restarts and time away.
#include <gtest/gtest.h>

#include <string>

#include "ScenarioHarness.h"

namespace {

using scenario::kBuy;
using scenario::kStart;
using scenario::Profile;
using scenario::RunScript;

TEST(Statistics, CountWhatThePlayerDidAndKeepItOverRestartsAndTimeAway) {
    Profile p;
    auto r = RunScript(p, std::string(kStart) + "set Coins 900\nset CoinsUnit 1\nrestart\nframes 5\n" + kBuy + kBuy +
                              kBuy + "wait 1\ndrag 0 1\npress buildingUnlock/ShowLevUp\nwait 1\ndrag-trash 2\nwait 1\n"
                              "wait 30\ndump\nrestart\nwait 1\ndump\nclock +600\nrestart\nwait 2\npress OfflineWindow/GetReward\n"
                              "wait 1\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 3u);
    const auto& played = r.dumps[0]["stats"];
    EXPECT_EQ(played["StatBought"].num, 3);
    EXPECT_EQ(played["StatMerges"].num, 1);
    EXPECT_EQ(played["StatSold"].num, 1);
    EXPECT_GE(played["secondsPlayed"].num, 30);
    // A restart keeps the counts and the time played (the session's stretch joins the total).
    const auto& restarted = r.dumps[1]["stats"];
    EXPECT_EQ(restarted["StatBought"].num, 3);
    EXPECT_EQ(restarted["StatMerges"].num, 1);
    EXPECT_GE(restarted["secondsPlayed"].num, played["secondsPlayed"].num);
    // Ten minutes away, paid when the offline window is collected.
    const auto& back = r.dumps[2]["stats"];
    // (The restart's own frames move the scripted clock on by a second or so.)
    EXPECT_GE(back["StatAwaySecondsPaid"].num, 600) << r.output;
    EXPECT_LE(back["StatAwaySecondsPaid"].num, 605) << r.output;
    EXPECT_GE(back["secondsPlayed"].num, restarted["secondsPlayed"].num);
}

}  // namespace
