#pragma once
// LocalGameService: the game service of this build, kept in the profile's settings database.
// The local player is signed in under the player's name; the boards hold only what was
// really reported on this profile (no invented players). Answers come on the next frame.
#include "services/GameService.h"

class LocalGameService : public GameService {
public:
    static constexpr const char* kLocalUserId = "local";

    std::string LocalUserName() override;
    void ReportScore(const std::string& board, int64_t value) override;
    void LoadPlayerScore(const std::string& board, std::function<void(const LeaderboardScore&)> done) override;
    void LoadTopScores(const std::string& board,
                       std::function<void(const std::vector<LeaderboardScore>&)> done) override;
    void LoadProfiles(const std::vector<std::string>& userIds,
                      std::function<void(const std::vector<GameUserProfile>&)> done) override;

    /// The settings key of a board's local entry.
    static std::string ScoreKey(const std::string& board);
};
