// The engagement features in the real game: the first-run guide from the first bubble to the
// end, the opening story's place at the first start, and the rating window.
#include <ostream>
#include <string>
#include <vector>

#include "ScenarioHarness.h"
#include "ui/CanvasManager.h"

using scenario::Json;
using scenario::kStart;
using scenario::Profile;
using scenario::RunScript;
using scenario::WindowShown;

namespace {

std::vector<int> Bubbles(const Json& dump) {
    std::vector<int> out;
    for (const Json& b : dump["guide.bubbles"].items) out.push_back(static_cast<int>(b.num));
    return out;
}

int Step(const Json& dump, int n) { return static_cast<int>(dump["guide.steps"].at(static_cast<size_t>(n - 1)).num); }

int Buildings(const Json& dump) {
    int n = 0;
    for (const Json& p : dump["plots"].items) n += p["BuildLv"].num > 0 ? 1 : 0;
    return n;
}

// Taps a bubble once its entry has played (a bubble takes no taps while it pops up).
std::string Tap(int bubble) { return "wait 0.5\npress GuideNpc" + std::to_string(bubble) + "/NpcBtn\n"; }

}  // namespace

// [SECTION] The guide

TEST(Guide, LeadsANewPlayerFromTheFirstBubbleToTheEndAndStaysDoneAfterARestart) {
    Profile p;
    // The story is read first (its pages move on by themselves): the city is then uncovered.
    const std::string script = std::string("frames 5\nwait 100\ndump\n") +           // 0: the guide begins
                               Tap(0) + Tap(1) + "wait 1\ndump\n" +                  // 1: hand on the panel
                               "press showBuild/GetBuildByCoin\nframes 2\ndump\n" +  // 2: first purchase
                               Tap(2) + "wait 1\ndump\n" +                           // 3: merge hint wanted
                               "press showBuild/GetBuildByCoin\nframes 2\ndump\n" +  // 4: second purchase
                               "drag 0 1\nframes 5\ndump\n" +                        // 5: a new building level
                               "press buildingUnlock/ShowLevUp\nframes 2\ndump\n" +  // 6: unlock closed
                               Tap(3) + "frames 2\ndump\n" +                         // 7: merge explanation read
                               Tap(5) + "wait 1\ndump\n" +                           // 8: guide finished
                               "restart\nframes 5\nwait 1\ndump\n";                  // 9: next start
    auto r = RunScript(p, script);
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 10u);
    const auto& d = r.dumps;

    EXPECT_TRUE(d[0]["isGuideStep"].b);
    EXPECT_EQ(Bubbles(d[0]), std::vector<int>{0});
    EXPECT_TRUE(d[0]["guide.mask"].b);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(Step(d[0], s), 0) << s;

    EXPECT_TRUE(Bubbles(d[1]).empty());
    EXPECT_TRUE(d[1]["guide.hand"].b) << "the hand points at the purchase panel";
    EXPECT_EQ(d[1]["guide.panelOrder"].num, 2) << "the panel is raised above the mask";
    EXPECT_EQ(Buildings(d[1]), 0);

    // The step is stored, and the guide moved on, by the purchase that bought the hut.
    EXPECT_EQ(Step(d[2], 1), 1);
    EXPECT_EQ(Buildings(d[2]), 1);
    EXPECT_EQ(Bubbles(d[2]), std::vector<int>{2});
    EXPECT_FALSE(d[2]["guide.hand"].b);
    EXPECT_EQ(d[2]["guide.panelOrder"].num, 0);

    EXPECT_FALSE(d[3]["guide.mask"].b) << "the player is free to buy and merge";
    EXPECT_TRUE(Bubbles(d[3]).empty());
    // A second purchase does not run the first step again (bubble 2 stays gone).
    EXPECT_EQ(Buildings(d[4]), 2);
    EXPECT_TRUE(Bubbles(d[4]).empty());

    EXPECT_EQ(d[5]["maxBuildLv"].num, 2);
    EXPECT_TRUE(WindowShown(d[5], "buildingUnlock"));
    EXPECT_TRUE(d[5]["isGuideStep"].b);

    EXPECT_EQ(Step(d[6], 2), 1);
    EXPECT_FALSE(d[6]["isGuideStep"].b) << "gift boxes may come from here on";
    EXPECT_TRUE(d[6]["guide.mask"].b);
    EXPECT_EQ(Bubbles(d[6]), std::vector<int>{3});

    EXPECT_EQ(Step(d[7], 3), 1);
    EXPECT_EQ(Bubbles(d[7]), std::vector<int>{5});

    EXPECT_EQ(Step(d[8], 4), 1);
    EXPECT_EQ(d[8]["guide.newPlayer"].num, 1);
    EXPECT_TRUE(Bubbles(d[8]).empty());
    EXPECT_FALSE(d[8]["guide.mask"].b);
    EXPECT_TRUE(d[8]["prize.timerEnabled"].b) << "random prizes start with the end of the guide";

    EXPECT_TRUE(Bubbles(d[9]).empty());
    EXPECT_FALSE(WindowShown(d[9], "GuideLayer"));
    EXPECT_FALSE(d[9]["isGuideStep"].b);
    EXPECT_FALSE(d[9]["story.shown"].b);
    EXPECT_FALSE(d[9]["prize.timerEnabled"].b) << "the prize timer lives in the session that ended the guide";
}

TEST(Guide, APlayerWhoLeavesEarlyStartsAgainFromTheFirstBubble) {
    Profile p;
    // The story is read first: until it ends it covers the guide's bubbles.
    auto r = RunScript(p, std::string("frames 5\nwait 100\n") + Tap(0) + Tap(1) +
                              "wait 1\npress showBuild/GetBuildByCoin\nframes 2\n" + "restart\nframes 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const Json& d = r.dumps.back();
    EXPECT_EQ(Bubbles(d), std::vector<int>{0});
    EXPECT_EQ(Step(d, 1), 0);
    EXPECT_TRUE(d["isGuideStep"].b);
}

// [SECTION] The opening story

TEST(OpeningStory, GreetsANewPlayerAtTheFirstStartAboveTheGuide) {
    Profile p;
    auto r = RunScript(p, "frames 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const Json& d = r.dumps.back();
    EXPECT_TRUE(d["story.shown"].b);
    EXPECT_EQ(d["story.page"].num, 0);
    EXPECT_TRUE(d["isUILayer"].b);
    EXPECT_TRUE(d["isOnShop"].b);
    EXPECT_TRUE(WindowShown(d, "GuideLayer")) << "the guide waits under the story";
}

TEST(OpeningStory, IsNotShownToAPlayerWhoFinishedTheGuide) {
    Profile p;
    auto r = RunScript(p, std::string(kStart) + "dump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(r.dumps.back()["story.shown"].b);
}

TEST(OpeningStory, ReadToItsEndHandsOverToTheGuideAndIsNotShownAgain) {
    Profile p;
    // Each page completes by itself and moves on 5 s later; the last one ends the story.
    auto r = RunScript(p, "frames 5\nwait 120\ndump\nrestart\nframes 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u);
    EXPECT_FALSE(r.dumps[0]["story.shown"].b);
    EXPECT_FALSE(r.dumps[0]["isOnShop"].b);
    EXPECT_TRUE(WindowShown(r.dumps[0], "GuideLayer"));
    EXPECT_EQ(Bubbles(r.dumps[0]), std::vector<int>{0});
    EXPECT_FALSE(r.dumps[1]["story.shown"].b);
    EXPECT_EQ(Bubbles(r.dumps[1]), std::vector<int>{0}) << "the guide itself starts again until it is finished";
}

// [SECTION] The rating window

TEST(RatingWindow, PraisePaysThirtyDiamondsOnceAndTheWindowIsNotOfferedAgain) {
    Profile p;
    auto r = RunScript(
        p, "set GetMaxBuildLv 6\n" + std::string(kStart) +
               "show commentWindowView\npress commentWindowView/OnBtn_Praise\nwait 0.9\ndump\nwait 0.2\ndump\n"
               "wait 3\ndump\nshow buildingUnlock\nhide buildingUnlock\nframes 2\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 4u);
    EXPECT_EQ(r.dumps[0]["diamonds.text"].str, "0");
    EXPECT_EQ(r.dumps[1]["diamonds.text"].str, "30");
    EXPECT_EQ(r.dumps[2]["diamonds.text"].str, "30");
    EXPECT_FALSE(WindowShown(r.dumps[1], "commentWindowView"));
    ASSERT_EQ(r.dumps[1]["urls"].items.size(), 1u);
    EXPECT_EQ(r.dumps[1]["urls"].at(0).str.rfind("market://details?id=", 0), 0u) << "the store page opens";
    EXPECT_FALSE(WindowShown(r.dumps[3], "commentWindowView"));
}

TEST(RatingWindow, NeverAskingAgainIsKeptAcrossARestart) {
    Profile p;
    auto r = RunScript(p, "set GetMaxBuildLv 8\n" + std::string(kStart) +
                              "show commentWindowView\npress commentWindowView/OnBtn_DontAskAgain\nrestart\nframes 5\n"
                              "show buildingUnlock\nhide buildingUnlock\nframes 2\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(WindowShown(r.dumps.back(), "commentWindowView"));
    EXPECT_EQ(r.dumps.back()["diamonds.text"].str, "0");
}

// The system-style dialog: asked for when a reward's congratulation closes, while requests are
// allowed; a postponed one comes again after some rewards (or a day), one never to be asked
// stays away.
TEST(RatingDialog, AppearsWhenTheCongratulationClosesUntilThePlayerSaysNever) {
    const std::string congratulate =
        "show congratulationView\nframes 2\npress congratulationView/CloseCallBack\nframes 2\n";
    std::string waiting;  // the rewards after "Later" that close without asking
    for (int i = 1; i < CanvasManager::kRateLaterRewards; ++i) waiting += congratulate + "dump\n";
    Profile p;
    auto r =
        RunScript(p, std::string(kStart) + congratulate + "press SystemRatingDialog/SysLater\nframes 2\n" + waiting +
                         congratulate + "press SystemRatingDialog/SysNever\nframes 2\n" + congratulate + "dump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(WindowShown(r.dumps.back(), "congratulationView"));
    ASSERT_EQ(r.dumps.size(), static_cast<size_t>(CanvasManager::kRateLaterRewards));
    for (size_t i = 0; i + 1 < r.dumps.size(); ++i)
        EXPECT_FALSE(WindowShown(r.dumps[i], "congratulationView")) << "reward " << i + 1 << " after later";

    // A day after "Later" the next reward asks again.
    Profile d;
    auto day = RunScript(d, std::string(kStart) + congratulate + "press SystemRatingDialog/SysLater\nframes 2\n" +
                                "clock +86400\n" + congratulate + "press SystemRatingDialog/SysLater\n");
    EXPECT_EQ(day.status, 0) << "not asked a day after later: " << day.output;
    auto never = RunScript(p, "frames 5\n" + congratulate + "press SystemRatingDialog/SysLater\n");
    EXPECT_EQ(never.status, 2) << "asked again after never";
    EXPECT_NE(never.output.find("'SystemRatingDialog'"), std::string::npos) << never.output;

    Profile q;  // never, said in the game's own window
    auto own =
        RunScript(q, std::string(kStart) + "show commentWindowView\npress commentWindowView/OnBtn_DontAskAgain\n" +
                         congratulate + "press SystemRatingDialog/SysLater\n");
    EXPECT_EQ(own.status, 2) << "asked after never in the game's window";
}

struct OfferCase {
    int maxBuildLv;
    bool offered;
    friend void PrintTo(const OfferCase& c, std::ostream* os) {
        *os << "building level " << c.maxBuildLv << (c.offered ? ": offered" : ": not offered");
    }
};

class RatingOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(RatingOffer, FollowsTheHighestBuildingLevelWhenTheUnlockWindowCloses) {
    const OfferCase c = GetParam();
    Profile p;
    auto r = RunScript(p, "set GetMaxBuildLv " + std::to_string(c.maxBuildLv) + "\n" + kStart +
                              "show buildingUnlock\nhide buildingUnlock\nframes 2\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(WindowShown(r.dumps.back(), "commentWindowView"), c.offered);
}

INSTANTIATE_TEST_SUITE_P(Levels, RatingOffer,
                         ::testing::Values(OfferCase{5, false}, OfferCase{6, true}, OfferCase{7, false},
                                           OfferCase{8, true}, OfferCase{13, false}, OfferCase{14, true},
                                           OfferCase{15, false}, OfferCase{16, true}, OfferCase{17, true},
                                           OfferCase{18, true}),
                         [](const auto& info) { return "BuildingLevel" + std::to_string(info.param.maxBuildLv); });
