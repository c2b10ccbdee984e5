// Every figure and button of the HUD does something when pressed through the pointer: it opens
// the window that explains it or where it is used. The achievements page of the player panel
// lists the achievements with their progress and claims them as the quests board does.
#include <ostream>
#include <string>

#include "ScenarioHarness.h"
#include "core/ConfigTables.h"

using scenario::Json;
using scenario::kBuy;
using scenario::kStart;
using scenario::Profile;
using scenario::RunScript;
using scenario::WindowShown;

namespace {

struct PressCase {
    const char* press;   // ROOT/BUTTON
    const char* window;  // the window it opens
    const char* title;   // the explanation's title ("" for another window)
    friend void PrintTo(const PressCase& c, std::ostream* os) { *os << c.press; }
};

const PressCase kPresses[] = {
    {"PlayerHead/ShowPlayerPanel", "MenuInfoWindow", ""},
    {"CoinChip/ShowCoinInfo", "HudInfoWindow", "Coins"},
    {"DiamondChip/ShowDiamondInfo", "HudInfoWindow", "Diamonds"},
    {"PathCoinChip/ShowPathCoinExchange", "MenuCurrencyExchangeWindow", ""},
    {"IncomeChip/ShowIncomeInfo", "HudInfoWindow", "Income"},
    {"buffIncomeIcon/ShowBoostInfo", "HudInfoWindow", "Income boost"},
    {"buffSpeedIcon/ShowSpeedUpFromChip", "SpeedUpWindow", ""},
    {"pathCapacity/ShowRoadInfo", "HudInfoWindow", "Promenade"},
    {"NewAnimalBar/ShowNextBuildingInfo", "HudInfoWindow", "Next building"},
    {"RowBg/ShowRankWindow", "RankWindow", ""},
};

// A town with every HUD button shown (building level 9) and a few buildings.
const std::string kTown =
    "set GetMaxBuildLv 9\nset Level 8\nrestart\nframes 5\n" + std::string(kBuy) + kBuy + "wait 2\n";

class HudPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(HudPress, OpensItsWindowAndItsCloseGoesBackToPlay) {
    const PressCase& c = GetParam();
    Profile p;
    const std::string root(c.window);
    auto r = RunScript(p, std::string(kStart) + kTown + "press " + c.press + "\nframes 2\ndump\npress " + root +
                              "/CloseCallBack\nframes 2\ndump\n" + kBuy);
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u);
    EXPECT_TRUE(WindowShown(r.dumps[0], root)) << c.press;
    EXPECT_TRUE(r.dumps[0]["isUILayer"].b);
    if (*c.title) {
        EXPECT_EQ(r.dumps[0]["world.hudInfo.title"].str, c.title);
        EXPECT_FALSE(r.dumps[0]["world.hudInfo.text"].str.empty());
    }
    EXPECT_FALSE(WindowShown(r.dumps[1], root));
    EXPECT_FALSE(r.dumps[1]["isUILayer"].b);
}

INSTANTIATE_TEST_SUITE_P(Figures, HudPress, ::testing::ValuesIn(kPresses), [](const auto& info) {
    std::string name = info.param.press;
    return name.substr(name.find('/') + 1);
});

// The explanations say this moment's figures, and the coins' one leads to the shop.
TEST(HudInfo, TheCoinsExplanationTellsTheFiguresAndLeadsToTheShop) {
    Profile p;
    auto r = RunScript(
        p, std::string(kStart) + "set Coins 1234\nset CoinsUnit 0\n" + kTown +
               "press CoinChip/ShowCoinInfo\nframes 1\ndump\npress HudInfoWindow/HudInfoAction\nframes 2\ndump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u);
    const Json& info = r.dumps[0];
    const std::string text = info["world.hudInfo.text"].str;
    EXPECT_NE(text.find(info["coins.text"].str), std::string::npos) << text;
    EXPECT_NE(text.find(info["hud.incomeSecText"].str), std::string::npos)
        << "the income as the HUD shows it: " << text;
    EXPECT_TRUE(info["world.hudInfo.action"].b);
    EXPECT_TRUE(WindowShown(r.dumps[1], "store"));
    EXPECT_FALSE(WindowShown(r.dumps[1], "HudInfoWindow"));
    EXPECT_TRUE(r.dumps[1]["world.shop.listFilled"].b) << "filled as from its own button";
}

TEST(Achievements, ThePlayerPanelsPageListsEveryAchievementWithItsProgress) {
    Profile p;
    const std::string open =
        "press PlayerBtn/ShowMenuInfoWindow\nframes 1\npress MenuInfoWindow/ChangeTabBtnState1\nframes 2\n";
    auto r = RunScript(p, std::string(kStart) + "set GetMaxBuildLv 9\nrestart\nframes 5\n" + open + "dump\n" +
                              "press MenuInfoWindow/CloseCallBack\nframes 2\n" + open + "dump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u);
    for (const Json& page : r.dumps) {
        const auto& rows = page["achievements.rows"].items;
        ASSERT_EQ(rows.size(), 10u) << "every achievement of the table, once at every showing";
        EXPECT_EQ(rows[0]["id"].str, "1872");
        const int need = static_cast<int>(scenario::TableNumber("TaskInfo", "Task1872", "NeedAchieveNum"));
        EXPECT_EQ(rows[0]["progress"].str, "0/" + std::to_string(need));
        EXPECT_FALSE(rows[0]["claimable"].b);
        EXPECT_EQ(page["achievements.count"].str, "0 / 10");
    }
}

}  // namespace

namespace {

// The rating window's stars are a rating: four or five open the store page as the rate button
// does (and pay its diamonds), fewer open the feedback mail; either way the window closes.
TEST(RatingStars, FourOrFiveStarsGoToTheStoreFewerToTheFeedbackMail) {
    struct Case {
        int star;  // 0-based
        const char* link;
        const char* diamonds;
    };
    for (const Case& c :
         {Case{4, "market://", "30"}, Case{3, "market://", "30"}, Case{2, "mailto:", "0"}, Case{0, "mailto:", "0"}}) {
        SCOPED_TRACE(c.star);
        Profile p;
        auto r = RunScript(p, "set GetMaxBuildLv 6\n" + std::string(kStart) + "show commentWindowView\nframes 1\n" +
                                  "press commentWindowView/Star" + std::to_string(c.star) + "\nwait 1.2\ndump\n");
        ASSERT_EQ(r.status, 0) << r.output;
        const Json& d = r.dumps[0];
        EXPECT_FALSE(WindowShown(d, "commentWindowView"));
        ASSERT_EQ(d["urls"].items.size(), 1u);
        EXPECT_EQ(d["urls"].at(0).str.rfind(c.link, 0), 0u) << d["urls"].at(0).str;
        EXPECT_EQ(d["diamonds.text"].str, c.diamonds);
    }
}

}  // namespace
