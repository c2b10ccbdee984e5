#pragma once
// RemoteGameService: the leaderboard shared with other players, on the borough-scores
// service. The player joins on first contact (id and secret token kept in the profile's
// settings, "ScoresPlayerId" and "ScoresToken"); a score goes up with a submission; the
// window's rank, top page and names come back from the service. Every request waits for the
// ones before it, so the rank asked right after a submission counts it.
//
// Without an answer (no network, the service down or refusing) the local board answers
// instead and the notice is shown once; the latest score stays due ("ScoresDue_<board>") and
// is sent with the next request, or again a minute later while the game runs.
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "services/GameService.h"
#include "services/ScoreTransport.h"

class RemoteGameService : public GameService, public std::enable_shared_from_this<RemoteGameService> {
public:
    /// `local` answers when the service does not; `notice` tells the player that the board
    /// shown is the local one (at most once every kNoticeSeconds).
    RemoteGameService(std::shared_ptr<ScoreTransport> transport, std::shared_ptr<GameService> local,
                      std::function<void()> notice);

    static constexpr int kTopCount = 25;
    static constexpr double kNoticeSeconds = 30;
    /// A score that found no service is sent again this long after (while the scene polls).
    static constexpr double kRetrySeconds = 60;

    /// Seconds of a steady clock (tests move it).
    std::function<double()> clock;

    std::string LocalUserName() override;
    void ReportScore(const std::string& board, int64_t value) override;
    void LoadPlayerScore(const std::string& board, std::function<void(const LeaderboardScore&)> done) override;
    void LoadTopScores(const std::string& board,
                       std::function<void(const std::vector<LeaderboardScore>&)> done) override;
    void LoadProfiles(const std::vector<std::string>& userIds,
                      std::function<void(const std::vector<GameUserProfile>&)> done) override;

    /// Runs the answers that came in and starts the next request (the scene's pump calls it
    /// every frame; tests call it themselves).
    void Poll();

    /// Requests sent and not yet answered, over every instance (the scenario driver's
    /// `settle` waits for none).
    static int Waiting() { return waiting_; }

private:
    struct Step {
        /// The request to send; false when it cannot be sent (no player id yet).
        std::function<bool(ScoreRequest&)> make;
        std::function<void(const ScoreAnswer&)> answered;
    };
    void Enqueue(Step step);
    void StartNext();
    /// A step that joins the board when the profile holds no id yet.
    void EnsureJoined();
    /// Joins under `name`; when refused for the name and `plainNext`, tries the plain name.
    Step JoinStep(const std::string& name, bool plainNext);
    /// Sends the due score of `board`, if any.
    void SendDue(const std::string& board);
    /// Tries the due score of `board` again kRetrySeconds from now.
    void Retry(const std::string& board);
    void Unanswered(const ScoreAnswer& a, const std::string& what);
    void EnsurePump();

    std::shared_ptr<ScoreTransport> transport_;
    std::shared_ptr<GameService> local_;
    std::function<void()> notice_;
    std::deque<Step> steps_;
    bool busy_ = false;
    bool joinQueued_ = false;
    double lastNotice_ = -1e9;
    /// Names of the players in the last top page (for LoadProfiles).
    std::map<std::string, std::string> names_;
    /// Callbacks to run on the next Poll (answers given without the service).
    std::vector<std::function<void()>> later_;
    /// The board whose due score waits for the next try, and when that is.
    std::string retryBoard_;
    double retryAt_ = 0;
    static inline int waiting_ = 0;
};
