// The leaderboard: rows from the game service's answers, the player's own row, the loading
// overlay, and the local board that holds only what was really reported.
#include <ostream>
#include <string>
#include <vector>

#include "FeatureTestSupport.h"
#include "engine/ui/Image.h"
#include "features/LocalGameService.h"
#include "features/RankItemView.h"
#include "features/RankView.h"
#include "scenes/FeaturesLayout.h"

using featuretest::FeatureTest;

namespace {

/// A game service that keeps the requests and answers when the test says so.
class ScriptedGameService : public GameService {
public:
    std::string user;
    std::vector<std::string> requests;
    // The three callbacks wait here until the test calls them, which lets it choose the order and
    // delay of the answers. A newer request of the same kind replaces the one kept.
    std::function<void(const LeaderboardScore&)> playerScore;
    std::function<void(const std::vector<LeaderboardScore>&)> topScores;
    std::function<void(const std::vector<GameUserProfile>&)> profiles;
    std::vector<std::string> askedIds;
    // -1 means that nothing has been reported yet.
    int64_t reported = -1;

    std::string LocalUserName() override { return user; }
    void ReportScore(const std::string&, int64_t v) override { reported = v; }
    void LoadPlayerScore(const std::string&, std::function<void(const LeaderboardScore&)> done) override {
        requests.push_back("player");
        playerScore = std::move(done);
    }
    void LoadTopScores(const std::string&, std::function<void(const std::vector<LeaderboardScore>&)> done) override {
        requests.push_back("top");
        topScores = std::move(done);
    }
    void LoadProfiles(const std::vector<std::string>& ids,
                      std::function<void(const std::vector<GameUserProfile>&)> done) override {
        // Profile requests leave their ids here and add nothing to `requests`, which therefore
        // lists player and top requests alone.
        askedIds = ids;
        profiles = std::move(done);
    }
};

// Ranks start at 1 and values fall with them: Scores(3) gives user1 with 999, user2 with 998 and
// user3 with 997.
std::vector<LeaderboardScore> Scores(int n) {
    std::vector<LeaderboardScore> out;
    for (int i = 1; i <= n; ++i) out.push_back({i, "user" + std::to_string(i), 1000 - i});
    return out;
}

// The names differ from the ids in Scores ("Player 1" against "user1"), so a test can tell whether
// a row took its name from the profile.
std::vector<GameUserProfile> Profiles(int n) {
    std::vector<GameUserProfile> out;
    for (int i = 1; i <= n; ++i) out.push_back({"Player " + std::to_string(i), "Sprites/UI/PlayerHead"});
    return out;
}

class LeaderboardTest : public FeatureTest {
protected:
    // Builds the window hidden. The prefabs must be registered before RankItem can be
    // instantiated, and the scripted service must be in place before a test activates the window,
    // because showing it sends the requests.
    RankView& Window() {
        borough::RegisterFeaturePrefabs(engine);
        // This replaces the services from SetUp, so the recording analytics has to be passed
        // again.
        Services::Install({.analytics = analytics, .scores = service});
        eng::GameObject* root = eng::RectTransform::Create(canvasRoot(), "RankWindow")->gameObject();
        // Made inactive before the view is added, so showing the window later finds content,
        // rankText and userItem already set.
        root->SetActive(false);
        auto* view = root->AddComponent<RankView>();
        view->content = eng::RectTransform::Create(root, "RankContent", eng::AnchorPreset::StretchTop)->gameObject();
        view->rankText = eng::RectTransform::Create(root, "RankNumber")->gameObject()->AddComponent<eng::Text>();
        view->userItem = eng::Instantiate("Prefabs/UI/RankItem", root)->GetComponent<RankItemView>();
        return *view;
    }
    std::shared_ptr<ScriptedGameService> service = std::make_shared<ScriptedGameService>();
};

// One row of the medal test. `text` is compared when no medal is expected, and PrintTo makes the
// test framework print a failing case as its rank.
struct RankCase {
    int rank;
    bool medal;
    const char* text;
    friend void PrintTo(const RankCase& c, std::ostream* os) { *os << "rank " << c.rank; }
};

class RankRow : public LeaderboardTest, public ::testing::WithParamInterface<RankCase> {};

}  // namespace

// The icon and the number exclude each other: ranks 1 to 3 show a medal sprite named after the
// rank, other ranks show text. The test reads both objects' active state, so a row showing the two
// at once fails.
TEST_P(RankRow, ShowsAMedalForTheFirstThreeAndTheNumberOtherwise) {
    const RankCase c = GetParam();
    borough::RegisterFeaturePrefabs(engine);
    auto* row = eng::Instantiate("Prefabs/UI/RankItem", canvasRoot())->GetComponent<RankItemView>();
    row->InitView(c.rank, "Ann", BigValue(12.5, 1));
    EXPECT_EQ(row->rankIcon->gameObject()->activeSelf(), c.medal);
    EXPECT_EQ(row->rankText->gameObject()->activeSelf(), !c.medal);
    if (c.medal)
        EXPECT_EQ(row->rankIcon->sprite, "Sprites/medal" + std::to_string(c.rank));
    else
        EXPECT_EQ(row->rankText->text, c.text);
    EXPECT_EQ(row->nameText->text, "Ann");
    EXPECT_EQ(row->assertText->text, BigValue(12.5, 1).ToString());
    row->SetName("");
    EXPECT_EQ(row->nameText->text, "Ann") << "an empty name leaves the row's name";
}

// 3 and 4 sit on either side of the medal limit, and -1 stands for a player without a rank, shown
// as "--".
INSTANTIATE_TEST_SUITE_P(Ranks, RankRow,
                         ::testing::Values(RankCase{1, true, ""}, RankCase{3, true, ""}, RankCase{4, false, "4"},
                                           RankCase{-1, false, "--"}),
                         [](const auto& info) {
                             // Test names may hold letters, digits and underscores, so the minus
                             // sign of -1 cannot go into one.
                             return info.param.rank < 0 ? std::string("Unknown")
                                                        : "Rank" + std::to_string(info.param.rank);
                         });

// Follows the whole exchange. Showing reports the score and asks for the player and the top list,
// the top list leads to a request for profiles, and the profiles lead to rows. The overlay has to
// outlast the first two answers, or the player would see an empty list.
TEST_F(LeaderboardTest, ShowingAsksForBothAnswersAndKeepsTheOverlayUntilTheRowsAreBuilt) {
    // Set before the window is shown, since that is when the score is reported. BigValue(3, 1)
    // arrives as 3000, so the second number counts factors of a thousand.
    PlayerState::incomeAll = BigValue(3, 1);
    RankView& v = Window();
    v.gameObject()->SetActive(true);
    EXPECT_EQ(service->requests, (std::vector<std::string>{"player", "top"}));
    EXPECT_EQ(service->reported, 3000) << "the player's score is the total earned";
    EXPECT_TRUE(Canvas().Loading->activeSelf());

    // One answer feeds four places: the player's own row, the window's rank text, the HUD's
    // ranking text and the saved UserRank.
    service->playerScore({4, "me", 3000});
    EXPECT_TRUE(v.isLoadRank);
    EXPECT_EQ(v.userItem->nameText->text, "--") << "nobody signed in";
    EXPECT_EQ(v.rankText->text, "4");
    EXPECT_EQ(Canvas().rankingText->text, "4");
    EXPECT_EQ(SaveStore::GetInt("UserRank"), 4);

    // Thirty scores come in, but profiles are requested for the first 25.
    service->topScores(Scores(30));
    EXPECT_EQ(service->askedIds.size(), 25u);
    EXPECT_EQ(service->askedIds.front(), "user1");
    EXPECT_TRUE(Canvas().Loading->activeSelf());

    std::vector<GameUserProfile> profiles = Profiles(11);
    // The fifth profile is marked missing and gets no row, which leaves 11 - 1 = 10. The content
    // height is that of ten rows, so the gap takes up no space.
    profiles[4].missing = true;
    service->profiles(profiles);
    EXPECT_EQ(v.rankItemList.size(), 10u) << "eleven profiles, one unknown";
    EXPECT_EQ(v.content->GetComponent<eng::RectTransform>()->sizeDelta.y, 680);
    EXPECT_FALSE(Canvas().Loading->activeSelf());
    auto* first = v.rankItemList[0]->GetComponent<RankItemView>();
    EXPECT_EQ(first->nameText->text, "Player 1");
    EXPECT_EQ(first->rankIcon->sprite, "Sprites/medal1");
}

TEST_F(LeaderboardTest, ASignedInPlayerSeesTheirNameAndHidingDropsLateAnswers) {
    service->user = "Mia";
    RankView& v = Window();
    v.gameObject()->SetActive(true);
    service->playerScore({2, "me", 10});
    EXPECT_EQ(v.userItem->nameText->text, "Mia");
    // Copied before hiding, so the test still holds the answer even if the window asks again or
    // lets go of its own state.
    auto late = service->topScores;
    v.gameObject()->SetActive(false);
    EXPECT_FALSE(Canvas().Loading->activeSelf());
    late(Scores(3));
    EXPECT_TRUE(service->askedIds.empty()) << "an answer after hiding is ignored";
}

// The size changes in steps, not evenly: up to the tested 6 rows both numbers are 0, 7 rows set
// the first one, and 10 rows set the second one and leave the first at 0.
TEST_F(LeaderboardTest, ContainerSizeFollowsTheRowCount) {
    EXPECT_EQ(RankView::ContentSize(6), eng::Vec2(0, 0));
    EXPECT_EQ(RankView::ContentSize(7), eng::Vec2(500, 0));
    EXPECT_EQ(RankView::ContentSize(10), eng::Vec2(0, 680));
}

TEST_F(LeaderboardTest, LocalBoardHoldsOnlyWhatWasReportedHere) {
    LocalGameService local;
    // Starts with a made-up row, so an untouched page can be told from one that was answered with
    // an empty list.
    std::vector<LeaderboardScore> page{{9, "x", 9}};
    LeaderboardScore mine;
    std::vector<GameUserProfile> profiles;
    local.LoadTopScores("TotalEarned", [&](const std::vector<LeaderboardScore>& p) { page = p; });
    local.LoadPlayerScore("TotalEarned", [&](const LeaderboardScore& s) { mine = s; });
    EXPECT_EQ(page.size(), 1u) << "answers come on the next frame";
    // The step delivers the waiting answers. The callbacks write to this test's local variables,
    // so it has to happen while those are in scope.
    engine.Step(featuretest::kFrame);
    EXPECT_TRUE(page.empty()) << "no invented players";
    EXPECT_LT(mine.rank, 0);

    // After one report the board has a single row, with rank 1 and the reported value.
    local.ReportScore("TotalEarned", 4200);
    local.LoadTopScores("TotalEarned", [&](const std::vector<LeaderboardScore>& p) { page = p; });
    // Profiles come back in the order of the ids asked for. An unknown id keeps its place and is
    // marked missing, so callers can match the two lists by index.
    local.LoadProfiles({LocalGameService::kLocalUserId, "someone"},
                       [&](const std::vector<GameUserProfile>& p) { profiles = p; });
    engine.Step(featuretest::kFrame);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].rank, 1);
    EXPECT_EQ(page[0].value, 4200);
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[0].userName, local.LocalUserName());
    EXPECT_FALSE(profiles[0].missing);
    EXPECT_TRUE(profiles[1].missing);
}
