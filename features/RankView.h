#pragma once
// RankView: the leaderboard window. Shown, it reports and asks for the player's own score
// (total coins earned) and a page of top scores, and keeps the loading overlay up until the
// answers are in; the rows are built from the scores and the players' profiles. The player
// appears once: their row in the list is lit, and the row pinned under the list shows only
// while the player is not on the page.
#include <memory>
#include <string>
#include <vector>

#include "core/OrvaneHelper.h"
#include "services/GameService.h"

class RankItemView;
namespace eng {
class Text;
}

class RankView : public OrvaneHelper {
public:
    static constexpr const char* kBoard = "TotalEarned";
    static constexpr int kProfilesAsked = 25;

    eng::GameObject* content = nullptr;
    RankItemView* userItem = nullptr;
    eng::Text* rankText = nullptr;
    std::vector<eng::GameObject*> rankItemList;
    std::vector<LeaderboardScore> scores;
    bool isLoadRank = false;
    /// User ids of the last profile request (for tests).
    std::vector<std::string> askedProfiles;
    /// The player's own id on the board (from the answer about their score).
    std::string playerId;
    /// Rows that show the player: the list's and the pinned one, counted where shown.
    int PlayerRowsShown() const;

    void OnEnable() override;
    void OnDisable() override;

    void OnPlayerScore(const std::string& board, const LeaderboardScore& score);
    void OnTopScores(const std::string& board, const std::vector<LeaderboardScore>& page);
    void OnProfiles(const std::vector<GameUserProfile>& profiles);
    /// List container: (0, 0) below 7 rows, (500, 0) at 7, (0, rows x 60 + 80) above.
    static eng::Vec2 ContentSize(int rows);

private:
    void LayoutRows();
    /// Lights the player's row in the list, or shows the pinned row when the page lacks it.
    void ShowPlayerOnce();
    eng::GameObject* playerRow_ = nullptr;
    /// Answers of an earlier showing are ignored.
    std::shared_ptr<int> showing_ = std::make_shared<int>(0);
};
