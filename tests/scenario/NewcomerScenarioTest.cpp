// A new player in the real game, everything pressed through the pointer: time away during
// the guide, and presses that something else covers.
#include <ostream>
#include <string>
#include <vector>

#include "ScenarioHarness.h"

using scenario::Amount;
using scenario::Json;
using scenario::Profile;
using scenario::RunScript;
using scenario::WindowShown;

namespace {

// Taps a bubble once its entry has played (a bubble takes no taps while it pops up).
std::string Tap(int bubble) { return "wait 0.5\npress GuideNpc" + std::to_string(bubble) + "/NpcBtn\n"; }

const std::string kReadTheStory = "wait 100\n";  // its pages move on by themselves
const std::string kToTheHand = Tap(0) + Tap(1) + "wait 1\n";
const std::string kBuy = "press showBuild/GetBuildByCoin\nframes 2\n";
// From the hand on the purchase panel to the guide's last bubble: two purchases, the merge, the
// unlock window, the merge explanation.
const std::string kToTheEnd = kBuy + Tap(2) + "wait 1\n" + kBuy + "drag 0 1\nframes 5\n" +
                              "press buildingUnlock/ShowLevUp\nframes 2\n" + Tap(3) + "frames 2\n" + Tap(5) +
                              "wait 1\n";

struct AwayRoute {
    const char* name;
    std::string beforeTheGuide;  // up to the moment the player is back
    std::string toTheEnd;        // from there to the guide's end
    bool owed;                   // the city earned something meanwhile
};

}  // namespace

// Whenever the player is away long enough for offline earnings while the guide runs, the
// guide goes on to its end and then the earnings are offered, none of them lost.
TEST(NewPlayerAway, TheGuideGoesOnAndTheOfflineEarningsWaitForItsEnd) {
    const AwayRoute routes[] = {
        {"quit after the first purchase, back 10 minutes later",
         "frames 5\n" + kReadTheStory + kToTheHand + kBuy + "restart\nclock +600\nframes 5\n", kToTheHand + kToTheEnd,
         true},
        {"4 minutes in the background at the hand, back in a later session",
         "frames 5\n" + kReadTheStory + kToTheHand + kBuy + "restart\nframes 5\n" + kToTheHand +
             "pause\nwait 240\nresume\nframes 2\n",
         kToTheEnd, true},
        // Nothing built yet: nothing earned, and no window at all.
        {"4 minutes in the background at the first hand",
         "frames 5\n" + kReadTheStory + kToTheHand + "pause\nwait 240\nresume\nframes 2\n", kToTheEnd, false},
        {"quit during the story, back 5 minutes later", "frames 5\nwait 2\nrestart\nclock +300\nframes 5\n",
         kReadTheStory + kToTheHand + kToTheEnd, false},
    };
    for (const AwayRoute& route : routes) {
        SCOPED_TRACE(route.name);
        Profile p;
        auto r = RunScript(p, route.beforeTheGuide + "dump\n" + route.toTheEnd + "dump\n" +
                                  (route.owed ? "press OfflineWindow/GetReward\nframes 2\ndump\n" : ""));
        ASSERT_EQ(r.status, 0) << r.output;
        ASSERT_EQ(r.dumps.size(), route.owed ? 3u : 2u);
        const Json& back = r.dumps[0];
        const Json& end = r.dumps[1];
        EXPECT_FALSE(WindowShown(back, "OfflineWindow")) << "opened under the guide";
        EXPECT_EQ(end["guide.newPlayer"].num, 1) << "the guide did not end";
        if (!route.owed) {
            EXPECT_FALSE(WindowShown(end, "OfflineWindow")) << "a window paying nothing";
            continue;
        }
        const Json& paid = r.dumps[2];
        ASSERT_TRUE(WindowShown(end, "OfflineWindow")) << "the earnings were not offered at the guide's end";
        EXPECT_GE(end["world.offline.offlineSeconds"].num, 180);
        const double amount = Amount(end["world.offline.amount"]);
        EXPECT_GT(amount, 0);
        EXPECT_FALSE(WindowShown(paid, "OfflineWindow"));
        EXPECT_NEAR(Amount(paid["coins"]) - Amount(end["coins"]), amount, 1.0) << "the payout was not made";
    }
}

TEST(NewPlayerAway, EarningsOwedAtAQuitDuringTheGuideAreOfferedAtItsEndInALaterSession) {
    Profile p;
    // Away twice: the first return's earnings wait through a whole session that quits mid-guide.
    auto r = RunScript(p, "frames 5\n" + kReadTheStory + kToTheHand + kBuy + "restart\nclock +600\nframes 5\n" +
                              Tap(0) + "restart\nclock +400\nframes 5\ndump\n" + kToTheHand + kToTheEnd + "dump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u);
    EXPECT_FALSE(WindowShown(r.dumps[0], "OfflineWindow"));
    ASSERT_TRUE(WindowShown(r.dumps[1], "OfflineWindow"));
    // 600 s and 400 s away (the last second of each may not count whole).
    EXPECT_EQ(r.dumps[1]["world.offline.timeTip"].str.rfind("00 : 16 : ", 0), 0u) << "one return's time was lost";
}

// [SECTION] Presses go through the pointer

TEST(Press, ACoveredButtonIsRefusedNamingWhatCoversItAndPressDirectStillCallsIt) {
    struct Case {
        const char* name;
        std::string script;
        const char* cover;  // in the message; nullptr: the press goes through
    };
    const Case cases[] = {
        {"the story covers the quick-buy", "frames 5\npress showBuild/GetBuildByCoin\n", "blackGuideView"},
        {"the guide covers the daily reward button",
         "frames 5\n" + kReadTheStory + "press dailyBtn/ShowDailyRewardWindow1\n", "GuideLayer"},
        {"an open window covers the HUD",
         "set NewPlayer 1\nrestart\nframes 5\nshow store\nframes 10\n"
         "press showBuild/GetBuildByCoin\n",
         "store"},
        {"the same button called directly", "frames 5\npress-direct showBuild/GetBuildByCoin\nframes 2\ndump\n",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile p;
        auto r = RunScript(p, c.script);
        if (!c.cover) {
            ASSERT_EQ(r.status, 0) << r.output;
            ASSERT_FALSE(r.dumps.empty());
            EXPECT_EQ(r.dumps.back()["plots"].at(0)["BuildLv"].num, 1) << "nothing bought";
            continue;
        }
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("is covered by"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.cover), std::string::npos) << r.output;
    }
}

// [SECTION] The merge hint

TEST(MergeHint, PointsWithTheHandPictureWhileItShows) {
    Profile p;
    auto r = RunScript(p, std::string(scenario::kStart) + kBuy + kBuy + "dump\nwait 31\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u);
    EXPECT_TRUE(r.dumps[0]["guide.mergeHand"].isNull()) << "shown before the hint";
    EXPECT_EQ(r.dumps[1]["guide.mergeHand"].str, "Sprites/UI/Hand");
}

// [SECTION] What the guide says

TEST(GuideBubbles, TheMergeBubbleSaysToBuyASecondHutWhenThereIsOnlyOne) {
    struct Case {
        const char* name;
        std::string script;
        const char* says;
    };
    const Case cases[] = {
        {"one hut", "frames 5\n" + kReadTheStory + kToTheHand + kBuy + "wait 1\n",
         "Great! Buy one more hut, then drag one onto the other to merge them."},
        // Back after the first purchase: the guide starts over, and its purchase is the second hut.
        {"two huts",
         "frames 5\n" + kReadTheStory + kToTheHand + kBuy + "restart\nframes 5\n" + kToTheHand + kBuy + "wait 1\n",
         "Great! Now drag one hut onto the other to merge them."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile p;
        auto r = RunScript(p, c.script + "dump\n");
        ASSERT_EQ(r.status, 0) << r.output;
        const Json& d = r.dumps.back();
        ASSERT_EQ(d["guide.texts"].items.size(), 1u);
        EXPECT_EQ(d["guide.texts"].at(0).str, c.says);
    }
}

TEST(GuideBubbles, TheHeadBubbleKeepsQuietWhileTheGuideSpeaks) {
    Profile p;
    // Its cycle: hidden 20 s, shown 5 s. The guide waits at its first bubble all along.
    auto r = RunScript(p, "frames 5\n" + kReadTheStory + "wait 22\ndump\n" + Tap(0) + Tap(1) + "wait 1\n" + kToTheEnd +
                              "wait 22\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u);
    EXPECT_FALSE(r.dumps[0]["headBubble.shown"].b) << "it talked over the guide";
    EXPECT_TRUE(r.dumps[1]["headBubble.shown"].b) << "silent after the guide";
}
