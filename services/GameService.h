#pragma once
// The platform's game service: the signed-in player and the leaderboard's scores. Answers
// come back later through the callbacks, on the main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct LeaderboardScore {
    int rank = 0;
    std::string userId;
    int64_t value = 0;
};

struct GameUserProfile {
    std::string userName;
    /// Sprite name of the avatar ("" when none).
    std::string avatar;
    /// The service knows no such user (the entry is left out of the list).
    bool missing = false;
};

class GameService {
public:
    virtual ~GameService() = default;
    /// The signed-in player's name; "" when nobody is signed in.
    virtual std::string LocalUserName() = 0;
    virtual void ReportScore(const std::string& board, int64_t value) = 0;
    virtual void LoadPlayerScore(const std::string& board, std::function<void(const LeaderboardScore&)> done) = 0;
    virtual void LoadTopScores(const std::string& board, std::function<void(const std::vector<LeaderboardScore>&)> done) = 0;
    virtual void LoadProfiles(const std::vector<std::string>& userIds,
                              std::function<void(const std::vector<GameUserProfile>&)> done) = 0;
};

/// No game service: nobody is signed in and no request is ever answered.
class NullGameService : public GameService {
public:
    std::string LocalUserName() override { return ""; }
    void ReportScore(const std::string&, int64_t) override {}
    void LoadPlayerScore(const std::string&, std::function<void(const LeaderboardScore&)>) override {}
    void LoadTopScores(const std::string&, std::function<void(const std::vector<LeaderboardScore>&)>) override {}
    void LoadProfiles(const std::vector<std::string>&, std::function<void(const std::vector<GameUserProfile>&)>) override {}
};
