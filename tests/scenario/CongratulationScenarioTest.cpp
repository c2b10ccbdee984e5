// A reward says what it gave: the congratulation window opens over the window that paid it,
// with the reward's icon and amount; closing it lets play go on and asks for a rating while the
// player has not said never.
#include <ostream>
#include <string>
#include <vector>

#include "ScenarioHarness.h"
#include "core/BigValue.h"

using scenario::Amount;
using scenario::Json;
using scenario::kBuy;
using scenario::kStart;
using scenario::Profile;
using scenario::RunScript;
using scenario::TableNumber;
using scenario::WindowShown;

namespace {

std::string Repeat(const std::string& line, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line;
    return out;
}

struct RewardCase {
    const char* name;
    std::string setup;  // after kStart: ends with the reward granted
    const char* icon;
    std::string (*text)();  // what the window says (from the tables where they set the amount)
    const char* under;      // the window the congratulation opens over ("" for none)
    const char* after;      // a press the congratulation covered: play goes on once it is closed
    friend void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }
};

std::string Coins(double plain) { return "You won " + BigValue(plain, 0).ToString() + " coins!"; }

// The coins of a quest's "Award" ("1|amount").
double QuestCoins(const char* row) {
    TableNumber("TaskInfo", row, "NeedAchieveNum");  // sets the tables' folder and checks the row
    const std::string award = ConfigTables::RowText(ConfigTables::GetRow("TaskInfo", row), "Award");
    EXPECT_EQ(award.rfind("1|", 0), 0u) << award;
    return std::stod(award.substr(2));
}

// The income when the merge that fills the merge box is counted: the two level-1 buildings it
// merges (the grid recounts its income after).
double FillingIncome() { return 2 * TableNumber("BuildInfo", "Build1", "ProfitSec"); }

// The box fills with the merge of two level-1 buildings (as the twentieth merge); the button
// shows from building level 8.
const std::string kFillMergeBox = "set MergeCount 19\nset GetMaxBuildLv 2\nrestart\nframes 5\n" + Repeat(kBuy, 2) +
                                  "frames 2\ndrag 0 1\nframes 2\nset GetMaxBuildLv 8\nrestart\nframes 5\n"
                                  "press m_mergeBoxBtn/ClickBox\nframes 1\n";

// The seed makes the wheel land on its gift-box segment and the day's draw 5 diamonds.
const RewardCase kCases[] = {
    {"Wheel",
     "set DialAdsCount 2\nrestart\nframes 5\nseed 7\nshow DialWindow\nframes 2\nads ready\n"
     "press DialWindow/ShowRewardAdsCallBack\nwait 6.5\nwait 3.2\n",
     "Sprites/UI/Gift", [] { return std::string("You won 4 gift boxes!"); }, "DialWindow",
     "press DialWindow/CloseCallBack\n"},
    {"LevelUpTile",
     "set Level 13\nset Exp 1495\nset GetMaxBuildLv 3\nrestart\nframes 5\n" + Repeat(kBuy, 2) +
         "frames 2\ndrag 0 1\npress lvUpView/GetReward1\n",
     "Sprites/UI/Diamond", [] { return std::string("You won 3 diamonds!"); }, "lvUpView",
     "press lvUpView/CloseCallBack\n"},
    {"Quest",
     "set GetMaxBuildLv 6\nrestart\nframes 5\n" + Repeat(kBuy, 5) +
         "frames 2\npress m_taskBtn/ShowquestsView\nframes 2\npress QuestItem1001/Btn\n",
     "Sprites/UI/Coin", [] { return Coins(QuestCoins("Task1001")); }, "questsView", "press questsView/CloseCallBack\n"},
    // The day's draw, for its video.
    {"DailyReward",
     "seed 7\nshow DailyRewardWindow1\nads ready\nframes 2\npress DailyRewardWindow1/BtnAdCallBack\nwait 6.5\n",
     "Sprites/UI/Diamond", [] { return std::string("You won 5 diamonds!"); }, "", kBuy},
    // 210 seconds of the income at the merge that filled it; five times that for a video.
    {"MergeBox", kFillMergeBox + "press m_boxInfo/ClickReward\n", "Sprites/UI/Coin",
     [] { return Coins(FillingIncome() * 210); }, "", kBuy},
    {"MergeBoxVideo", "ads ready\n" + kFillMergeBox + "press m_boxInfo/ClickRewardAd\nwait 6.5\n", "Sprites/UI/Coin",
     [] { return Coins(FillingIncome() * 210 * 5); }, "", kBuy},
};

// Said in the game's own rating window: the rating dialog is never asked for again.
const char* kSayNever = "show commentWindowView\npress commentWindowView/OnBtn_DontAskAgain\nframes 2\n";
// The text types itself out: two seconds show all of it.
const char* kRead = "wait 2\ndump\n";
const char* kClose = "press congratulationView/CloseCallBack\nframes 2\n";

class RewardCongratulation : public ::testing::TestWithParam<RewardCase> {};

TEST_P(RewardCongratulation, SaysWhatWasWonAndClosingItAsksForARatingWhileAllowed) {
    const RewardCase& c = GetParam();
    Profile p;
    auto r = RunScript(p, std::string(kStart) + c.setup + kRead + kClose + "dump\n" +
                              "press SystemRatingDialog/SysLater\nframes 2\n" + c.after + "frames 2\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 3u);
    const Json& shown = r.dumps[0];
    EXPECT_TRUE(WindowShown(shown, "congratulationView"));
    if (*c.under) {
        EXPECT_TRUE(WindowShown(shown, c.under)) << "opened over the window that paid it";
    }
    EXPECT_EQ(shown["world.congratulation.icon"].str, c.icon);
    EXPECT_EQ(shown["world.congratulation.text"].str, c.text());
    EXPECT_TRUE(shown["isUILayer"].b);
    EXPECT_FALSE(WindowShown(r.dumps[1], "congratulationView"));
    if (*c.under) {
        EXPECT_FALSE(WindowShown(r.dumps[2], c.under)) << "closed with its own button";
    }

    // Never asked again: closing the congratulation asks nothing, play goes on at once.
    Profile q;
    auto never = RunScript(q, std::string(kStart) + kSayNever + c.setup + kRead + kClose + c.after +
                                  "frames 2\ndump\npress SystemRatingDialog/SysLater\n");
    EXPECT_EQ(never.status, 2) << "the rating dialog after never";
    EXPECT_NE(never.output.find("'SystemRatingDialog"), std::string::npos) << never.output;
    ASSERT_EQ(never.dumps.size(), 2u) << never.output;
    EXPECT_TRUE(WindowShown(never.dumps[0], "congratulationView"));
    EXPECT_FALSE(WindowShown(never.dumps[1], "congratulationView"));
}

INSTANTIATE_TEST_SUITE_P(Sources, RewardCongratulation, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two tiles claimed at once (levels 13 and 15 reached; the first of the ten pays nothing) say
// their sum in one window.
TEST(RewardCongratulationOnce, ClaimAllSaysTheSumOfTheTilesInOneWindow) {
    Profile p;
    auto r = RunScript(
        p, std::string(kStart) + "set Level 15\nset Exp 99999\nset GetMaxBuildLv 3\nrestart\nframes 5\n" +
               Repeat(kBuy, 2) + "frames 2\ndrag 0 1\npress lvUpView/GetAllReward\n" + kRead + kClose + "dump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.dumps[0]["world.congratulation.text"].str, "You won 6 diamonds!");
    EXPECT_FALSE(WindowShown(r.dumps[1], "congratulationView"));
}

// The guide's mask holds every tap: a reward during it opens nothing the player could not close.
TEST(RewardCongratulationOnce, WaitsOutTheGuide) {
    Profile p;
    auto r = RunScript(p,
                       "frames 5\nwait 100\nseed 7\nshow DailyRewardWindow1\nads ready\nframes 2\n"
                       "press-direct DailyRewardWindow1/BtnAdCallBack\nwait 6.5\nwait 1\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_TRUE(r.dumps[0]["guide.mask"].b) << "the guide is not on";
    EXPECT_FALSE(WindowShown(r.dumps[0], "congratulationView"));
    EXPECT_EQ(r.dumps[0]["diamonds.text"].str, "5") << "paid all the same";
}

}  // namespace

namespace {

// A sale pays in the middle of play: the result pop-up says what it paid and lets play go on.
TEST(RewardNotice, ASaleSaysWhatItPaidWithoutStoppingPlay) {
    Profile p;
    auto r = RunScript(p, std::string(kStart) + Repeat(kBuy, 2) + "frames 2\ndrag-trash 1\nframes 1\ndump\n" + kBuy +
                              "frames 2\ndump\nwait 2.5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 3u);
    const Json& sold = r.dumps[0];
    // The refund of a level-1 building is its base price.
    const BigValue price(TableNumber("BuildInfo", "Build1", "Price"),
                         static_cast<int>(TableNumber("BuildInfo", "Build1", "PriceUnit")));
    EXPECT_EQ(sold["world.rewardNotice.text"].str, "Sold for " + price.ToString() + " coins");
    EXPECT_EQ(sold["world.rewardNotice.icon"].str, "Sprites/UI/Coin");
    EXPECT_FALSE(sold["isUILayer"].b) << "no window: play goes on";
    EXPECT_FALSE(WindowShown(sold, "congratulationView"));
    EXPECT_LT(Amount(r.dumps[1]["coins"]), Amount(sold["coins"])) << "the purchase under the pop-up went through";
    EXPECT_EQ(r.dumps[2]["world.rewardNotice.text"].str, "") << "it goes by itself";
}

// The leaderboard lists the player once, however often it is opened in one run.
TEST(Leaderboard, ListsThePlayerOnceAtEveryOpening) {
    Profile p;
    const std::string open = "press RowBg/ShowRankWindow\nframes 4\ndump\npress RankWindow/CloseCallBack\nframes 2\n";
    auto r =
        RunScript(p, std::string(kStart) + Repeat(kBuy, 2) + "wait 3\n" + open + open + "restart\nframes 5\n" + open);
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 3u);
    for (const Json& d : r.dumps) {
        EXPECT_TRUE(WindowShown(d, "RankWindow"));
        EXPECT_EQ(d["rank.rows"].num, 1) << "one entry on this profile's board";
        EXPECT_EQ(d["rank.playerRows"].num, 1) << "the player's row in the list, not again under it";
        EXPECT_EQ(d["rank.userRank"].str, "1");
    }
}

}  // namespace

namespace {

// The level-up window offers coins for a video only from level 5 and while a video can be
// watched; otherwise it closes with OK and says nothing of a video. Every tile shows its amount.
TEST(LevelUpWindow, OffersTheVideoOnlyFromLevelFiveWhileOneCanBeWatched) {
    struct Case {
        int level;  // before the merge that levels up
        const char* ads;
        bool video;
    };
    for (const Case& c : {Case{3, "ready", false}, Case{13, "ready", true}, Case{13, "none", false}}) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.ads);
        Profile p;
        auto r = RunScript(p, std::string(kStart) + "set Level " + std::to_string(c.level) + "\nset Exp 99999\n" +
                                  "set GetMaxBuildLv 3\nrestart\nads " + c.ads + "\nframes 5\n" + Repeat(kBuy, 2) +
                                  "frames 2\ndrag 0 1\nframes 2\ndump\n");
        ASSERT_EQ(r.status, 0) << r.output;
        const Json& d = r.dumps[0];
        ASSERT_TRUE(WindowShown(d, "lvUpView"));
        EXPECT_EQ(d["world.levelUp.video"].b, c.video);
        if (c.video) {
            EXPECT_GT(Amount(d["world.levelUp.reward"]), 0) << "a video offered for nothing";
        }
        std::vector<std::string> amounts;
        for (const Json& a : d["world.levelUp.amounts"].items) amounts.push_back(a.str);
        // The first tile of the ten pays nothing and says nothing; the others 3 diamonds each.
        EXPECT_EQ(amounts, (std::vector<std::string>{"", "x3", "x3", "x3"}));
    }
}

}  // namespace
