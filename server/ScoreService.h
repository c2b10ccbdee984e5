#pragma once
// The leaderboard's operations over Redis: a player's id and secret token, submitting a
// score, the player's rank, a page of the top scores and the scores around a player. Holds no
// state of its own between requests (every instance behind the balancer answers alike); the
// connection it is handed is the calling thread's.
//
// Redis keys: "player:<id>" a hash (name, token = SHA-256 of the token in hex, since = when
// registered, score:<board> and at:<board> = the last accepted score and when, in ms);
// "board:<board>" a sorted set of ids by score; "rate:<who>:<window>" counters that expire.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "server/RedisLink.h"

namespace scores {

struct ServiceOptions {
    std::set<std::string> boards{"TotalEarned"};
    /// The most coins a town can earn per second (ScoreRules' MaxEarnedPerSecond).
    double maxPerSecond = 0;
    /// Replicas that must hold a score before it is acknowledged, and how long to wait.
    int replicas = 1;
    int waitMs = 2000;
    /// In each window of limitWindowSeconds (fixed windows, counted in Redis so that every
    /// instance shares them): submissions of one player; requests from one address;
    /// registrations from one address.
    int limitWindowSeconds = 60;
    int playerLimit = 30;
    int addressLimit = 600;
    int registerLimit = 20;
    int64_t pageMax = 100;
};

struct Answer {
    int status = 200;
    nlohmann::json body = nlohmann::json::object();
    /// Seconds for the Retry-After header (0 = none).
    int retryAfter = 0;
};

Answer Error(int status, const std::string& message);

/// SHA-256 of `text` as lower-case hex.
std::string Sha256Hex(const std::string& text);

class ScoreService {
public:
    explicit ScoreService(ServiceOptions options) : options_(std::move(options)) {}

    /// Every request's address limit first; a 429 answer when it is used up.
    std::optional<Answer> LimitAddress(RedisLink& redis, const std::string& address, bool registering);

    Answer Register(RedisLink& redis, const std::string& body);
    Answer Submit(RedisLink& redis, const std::string& board, const std::string& bearer, const std::string& body);
    Answer PlayerRank(RedisLink& redis, const std::string& board, const std::string& id);
    Answer Top(RedisLink& redis, const std::string& board, const std::string& start, const std::string& count);
    Answer Around(RedisLink& redis, const std::string& board, const std::string& id, const std::string& count);

    const ServiceOptions& options() const { return options_; }

private:
    std::optional<Answer> CheckBoard(const std::string& board) const;
    /// Counts one use of `key` in this window; a 429 answer over `limit`.
    std::optional<Answer> Limit(RedisLink& redis, const std::string& key, int limit, const std::string& what);
    /// The rows of ids in `ids` (ranks from `firstRank`), names and exact scores from their hashes.
    Answer Rows(RedisLink& redis, const std::string& board, const Reply& range, int64_t firstRank);

    ServiceOptions options_;
};

}  // namespace scores
