/*
 * Answers the leaderboard's operations by turning validated requests into Redis commands and the
 * replies into HTTP statuses with JSON bodies. Input is checked before the store is touched, so a
 * malformed request is refused without costing a command here. Submitting is the long path: token
 * check, player limit, climb check, then a script that writes the score and rank together, then a
 * wait for replicas. The paged reads take ids from a board's sorted set and pass them to one
 * shared row builder. State between requests lives in Redis; a failed command ends as a 503 with a
 * retry time.
 */
#include "server/ScoreService.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <chrono>
#include <limits>

#include "server/ScoreRules.h"

namespace scores {

namespace {

using nlohmann::json;

// Applies an accepted score only when the stored one is still the one the checks read (two
// submissions of one player racing through two instances cannot both pass the climb check),
// and answers the new rank (0-based), or -1 when the stored score changed meanwhile.
constexpr const char* kAcceptScript = R"lua(
local cur = redis.call('HGET', KEYS[1], ARGV[1]) or ''
if cur ~= ARGV[2] then return -1 end
redis.call('HSET', KEYS[1], ARGV[1], ARGV[3], ARGV[4], ARGV[5])
redis.call('ZADD', KEYS[2], ARGV[3], ARGV[6])
return redis.call('ZREVRANK', KEYS[2], ARGV[6])
)lua";

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The result is twice as long as `bytes`, one hex digit for each half byte: 0xAF gives "af". A
// failing generator throws, so no predictable id or token is handed out.
std::string RandomHex(size_t bytes) {
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("no random bytes from OpenSSL");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : raw) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

// Matches exactly what RandomHex(16) produces: 32 lower-case hex digits. Ids are joined into Redis
// keys, so the callers check this before building one; upper-case hex is refused.
bool IsId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Used wherever Redis gives no reply or one of the wrong shape. The 503 and the two-second retry
// time tell the client that the same request may work later.
Answer Unavailable(const std::string& error) {
    Answer a = Error(503, "the board's store does not answer (" + error + "); try again shortly");
    a.retryAfter = 2;
    return a;
}

std::optional<json> ParseObject(const std::string& body, Answer& bad) {
    // With exceptions turned off, broken JSON comes back as a discarded value, so it gets the same
    // 400 as an array or a bare number. `bad` is written only when nothing is returned.
    json j = json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        bad = Error(400, "the request body is not a JSON object");
        return std::nullopt;
    }
    return j;
}

// A whole number 0..int64 max, or none.
std::optional<int64_t> ParseCount(const std::string& text, int64_t fallback) {
    if (text.empty()) return fallback;
    // Eighteen digits always fit in an int64, whose maximum has nineteen, so stoll cannot overflow
    // here. Signs, spaces and decimals fail the digit test, which means a parsed value is never
    // negative.
    if (text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoll(text);
}

}  // namespace

Answer Error(int status, const std::string& message) {
    Answer a;
    a.status = status;
    a.body = json{{"error", message}};
    return a;
}

std::string Sha256Hex(const std::string& text) {
    // The buffer has room for OpenSSL's largest digest; `len` is set to the 32 bytes SHA-256
    // gives, so the text has 64 digits.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &len, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

// Board names become parts of Redis keys and hash fields, so only configured ones pass. An empty
// result means the board exists; callers return the answer otherwise.
std::optional<Answer> ScoreService::CheckBoard(const std::string& board) const {
    if (!options_.boards.count(board)) return Error(404, "there is no board \"" + board.substr(0, 40) + "\"");
    return std::nullopt;
}

// Counts first and compares afterwards, so refused requests use up the window as well. With a
// limit of 30 the 30th request passes and the 31st gets the 429.
std::optional<Answer> ScoreService::Limit(RedisLink& redis, const std::string& key, int limit,
                                          const std::string& what) {
    const int64_t seconds = options_.limitWindowSeconds;
    // Every instance derives the same window number from the clock, so they share one counter.
    // With 60-second windows, 1000000000 ms falls in window 16666, and the next window starts a
    // fresh key.
    const int64_t window = NowMs() / (1000 * seconds);
    const std::string k = "rate:" + key + ":" + std::to_string(window);
    std::string error;
    // The expiry is twice the window, so a counter outlasts the window it counts and then
    // disappears by itself. Both commands travel together to save a round trip.
    std::vector<Reply> r = redis.Pipeline({{"INCR", k}, {"EXPIRE", k, std::to_string(2 * seconds)}}, error);
    if (r.empty()) return Unavailable(error);
    if (r[0]->type == REDIS_REPLY_INTEGER && r[0]->integer > limit) {
        Answer a = Error(429, "too many " + what + " (at most " + std::to_string(limit) + " in " +
                                  std::to_string(seconds) + " s); wait a moment");
        // Seconds left until the next window, from 1 to the full length: at second 1000000 with
        // 60-second windows, 40 have passed, so the client is told 20.
        a.retryAfter = static_cast<int>(seconds - (NowMs() / 1000) % seconds);
        return a;
    }
    return std::nullopt;
}

// A registration is charged to both counters. The general one comes first, so a request it refuses
// does not use up the registration allowance.
std::optional<Answer> ScoreService::LimitAddress(RedisLink& redis, const std::string& address, bool registering) {
    if (auto a = Limit(redis, "addr:" + address, options_.addressLimit, "requests from this address")) return a;
    if (registering)
        if (auto a = Limit(redis, "join:" + address, options_.registerLimit, "new players from this address")) return a;
    return std::nullopt;
}

// Creates the player's hash and answers 201 with the token. Only the token's hash is stored, so
// this answer is the one place the plain token appears and it cannot be read back later.
Answer ScoreService::Register(RedisLink& redis, const std::string& body) {
    Answer bad;
    std::optional<json> j = ParseObject(body, bad);
    if (!j) return bad;
    if (!j->contains("name") || !(*j)["name"].is_string()) return Error(400, "\"name\" (text) is missing");
    const std::string name = (*j)["name"];
    if (std::string problem = NameProblem(name); !problem.empty()) return Error(422, problem);
    const std::string id = RandomHex(16);
    const std::string token = RandomHex(32);
    std::string error;
    // "since" starts the clock for the player's first score on a board, when there is no earlier
    // submission time to measure from.
    Reply r = redis.Command(
        {"HSET", "player:" + id, "name", name, "token", Sha256Hex(token), "since", std::to_string(NowMs())}, error);
    if (!r || r.IsError()) return Unavailable(r ? r.Str() : error);
    Answer a;
    a.status = 201;
    a.body = json{{"id", id}, {"token", token}, {"name", name}};
    return a;
}

Answer ScoreService::Submit(RedisLink& redis, const std::string& board, const std::string& bearer,
                            const std::string& body) {
    if (auto a = CheckBoard(board)) return *a;
    Answer bad;
    std::optional<json> j = ParseObject(body, bad);
    if (!j) return bad;
    if (!j->contains("id") || !(*j)["id"].is_string()) return Error(400, "\"id\" (text) is missing");
    const std::string id = (*j)["id"];
    if (!IsId(id)) return Error(400, "\"id\" is not a player id");
    if (bearer.empty()) return Error(401, "the request has no token (Authorization: Bearer ...)");
    // The order of these tests matters. The JSON library holds large positive numbers as unsigned,
    // so 9223372036854775808 must be caught before the conversion to int64 would turn it negative.
    // A value such as 5.0 is a float to the library and is refused too.
    if (!j->contains("score") || !(*j)["score"].is_number_integer() ||
        ((*j)["score"].is_number_unsigned() &&
         (*j)["score"].get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) ||
        (*j)["score"].get<int64_t>() < 0)
        return Error(400, "\"score\" must be a whole number from 0 to 9223372036854775807");
    const int64_t score = (*j)["score"].get<int64_t>();
    std::string newName;
    // The name is optional here and renames the player. It is checked now but written only after
    // the token and the climb have passed.
    if (j->contains("name")) {
        if (!(*j)["name"].is_string()) return Error(400, "\"name\" must be text");
        newName = (*j)["name"];
        if (std::string problem = NameProblem(newName); !problem.empty()) return Error(422, problem);
    }

    const std::string key = "player:" + id;
    const std::string scoreField = "score:" + board;
    const std::string atField = "at:" + board;
    std::string error;
    // The field order fixes the indexes used below: 0 token, 1 score, 2 time of that score, 3
    // registration time, 4 name. Redis returns five elements even for an unknown player, with nil
    // for each missing field.
    Reply stored = redis.Command({"HMGET", key, "token", scoreField, atField, "since", "name"}, error);
    if (!stored || stored->type != REDIS_REPLY_ARRAY || stored->elements != 5)
        return Unavailable(stored ? stored.Str() : error);
    const auto field = [&](size_t i) -> std::optional<std::string> {
        const redisReply* e = stored->element[i];
        if (e->type != REDIS_REPLY_STRING) return std::nullopt;
        return std::string(e->str, e->len);
    };
    const std::optional<std::string> tokenHash = field(0);
    // The bearer token is hashed for comparison with the stored hash. CRYPTO_memcmp takes the same
    // time wherever the bytes differ, but it needs equal lengths, hence the size test before it.
    const std::string given = Sha256Hex(bearer);
    // Unknown players and wrong tokens get the same answer: an id alone tells nothing.
    if (!tokenHash || tokenHash->size() != given.size() ||
        CRYPTO_memcmp(tokenHash->data(), given.data(), given.size()) != 0)
        return Error(403, "the token does not belong to this player");
    // Counted only after the token matched, so requests with a wrong token cannot use up this
    // player's allowance.
    if (auto a = Limit(redis, "player:" + id, options_.playerLimit, "submissions from this player")) return *a;

    // Kept as text because the accept script compares it with the stored field as a string. A
    // missing score is the empty string on both sides, so a first submission matches too.
    const std::string lastText = field(1).value_or("");
    const int64_t last = lastText.empty() ? 0 : std::stoll(lastText);
    // Time is measured from the last accepted score on this board, or from registration if there
    // is none. A score accepted at 1000000 ms and checked at 1060000 ms has 60000 ms to account
    // for its gain.
    const int64_t since = std::stoll(field(2).value_or(field(3).value_or("0")));
    const int64_t now = NowMs();
    switch (CheckClimb(last, score, now - since, options_.maxPerSecond)) {
        case Climb::Lower:
            return Error(409, "the score " + std::to_string(score) + " is lower than the last accepted " + lastText);
        case Climb::TooHigh:
            return Error(422,
                         "the score " + std::to_string(score) + " is more than a town can earn since the last one");
        case Climb::Ok: break;
    }
    // Written after the climb check, so a refused score leaves the name alone, and before the WAIT
    // below, which also covers earlier writes on the same connection. The new name stays even if
    // the script then declines the score.
    if (!newName.empty() && newName != field(4).value_or("")) {
        Reply renamed = redis.Command({"HSET", key, "name", newName}, error);
        if (!renamed || renamed.IsError()) return Unavailable(renamed ? renamed.Str() : error);
    }
    const std::string scoreText = std::to_string(score);
    // The script's ARGV values are, in order, the score field, the text read earlier, the new
    // score, the time field, the time and the id. WAIT counts replicas that hold this connection's
    // writes, so it has to follow the script on the same connection.
    std::vector<Reply> r =
        redis.Pipeline({{"EVAL", kAcceptScript, "2", key, "board:" + board, scoreField, lastText, scoreText, atField,
                         std::to_string(now), id},
                        {"WAIT", std::to_string(options_.replicas), std::to_string(options_.waitMs)}},
                       error);
    if (r.empty()) return Unavailable(error);
    if (r[0].IsError()) return Unavailable(r[0].Str());
    if (r[0]->type != REDIS_REPLY_INTEGER) return Unavailable("the accept script answered " + r[0].Str());
    int64_t rank = r[0]->integer;
    int64_t confirmed = r[1]->type == REDIS_REPLY_INTEGER ? r[1]->integer : 0;
    if (rank < 0) {
        // The stored score moved since it was read: another submission of this player, or this
        // very one applied before the connection broke and was sent again.
        Reply again = redis.Command({"HGET", key, scoreField}, error);
        // If the stored score equals the submitted one, the work is already done and only the
        // confirmation and the rank remain to be fetched. Any other value belongs to a competing
        // submission, and the client has to try again.
        if (!again || again->type != REDIS_REPLY_STRING || again.Str() != scoreText)
            return Error(409, "another score of this player arrived at the same time; send it again");
        Reply waited =
            redis.Command({"WAIT", std::to_string(options_.replicas), std::to_string(options_.waitMs)}, error);
        confirmed = waited && waited->type == REDIS_REPLY_INTEGER ? waited->integer : 0;
        Reply at = redis.Command({"ZREVRANK", "board:" + board, id}, error);
        rank = at && at->type == REDIS_REPLY_INTEGER ? at->integer : -1;
    }
    // The primary already holds the score at this point; only the acknowledgement is withheld.
    // Sending the same score again works because the climb check accepts an equal one.
    if (confirmed < options_.replicas) {
        Answer a = Error(503, "the score is not yet safe on a replica; send it again");
        a.retryAfter = 1;
        return a;
    }
    Answer a;
    // Redis ranks start at 0 and answers start at 1. A rank of -1, when the lookup above found
    // none, goes out as 0.
    a.body = json{{"id", id}, {"score", score}, {"rank", rank + 1}};
    return a;
}

Answer ScoreService::PlayerRank(RedisLink& redis, const std::string& board, const std::string& id) {
    if (auto a = CheckBoard(board)) return *a;
    if (!IsId(id)) return Error(400, "\"" + id.substr(0, 40) + "\" is not a player id");
    std::string error;
    std::vector<Reply> r = redis.Pipeline(
        {{"ZREVRANK", "board:" + board, id}, {"HMGET", "player:" + id, "name", "score:" + board}}, error);
    if (r.empty()) return Unavailable(error);
    if (r[1]->type != REDIS_REPLY_ARRAY || r[1]->elements != 2) return Unavailable(r[1].Str());
    const redisReply* name = r[1]->element[0];
    // The name decides whether the player exists, since registration always writes it. A
    // registered player without a score on this board is no error and gets rank 0 and score 0.
    if (name->type != REDIS_REPLY_STRING) return Error(404, "there is no player " + id);
    const redisReply* score = r[1]->element[1];
    Answer a;
    a.body = json{{"id", id},
                  {"name", std::string(name->str, name->len)},
                  {"rank", r[0]->type == REDIS_REPLY_INTEGER ? r[0]->integer + 1 : 0},
                  {"score", score->type == REDIS_REPLY_STRING ? std::stoll(std::string(score->str, score->len)) : 0}};
    return a;
}

// Scores come from the player hashes because a sorted set keeps them as doubles, which are exact
// only up to 2^53. The hashes are fetched in one pipeline, in the order of the range, so reply i
// belongs to id i.
Answer ScoreService::Rows(RedisLink& redis, const std::string& board, const Reply& range, int64_t firstRank) {
    std::vector<std::vector<std::string>> asks;
    std::vector<std::string> ids;
    for (size_t i = 0; i < range->elements; ++i) {
        ids.emplace_back(range->element[i]->str, range->element[i]->len);
        asks.push_back({"HMGET", "player:" + ids.back(), "name", "score:" + board});
    }
    json rows = json::array();
    if (!asks.empty()) {
        std::string error;
        std::vector<Reply> r = redis.Pipeline(asks, error);
        if (r.empty()) return Unavailable(error);
        for (size_t i = 0; i < ids.size(); ++i) {
            if (r[i]->type != REDIS_REPLY_ARRAY || r[i]->elements != 2) return Unavailable(r[i].Str());
            const redisReply* name = r[i]->element[0];
            const redisReply* score = r[i]->element[1];
            // The rank comes from the position in the range, so a player without a name still gets
            // a row, with empty text. Dropping the row would leave a gap in the ranks.
            rows.push_back(
                {{"rank", firstRank + static_cast<int64_t>(i)},
                 {"id", ids[i]},
                 {"name", name->type == REDIS_REPLY_STRING ? std::string(name->str, name->len) : ""},
                 {"score", score->type == REDIS_REPLY_STRING ? std::stoll(std::string(score->str, score->len)) : 0}});
        }
    }
    Answer a;
    a.body = json{{"scores", rows}};
    return a;
}

Answer ScoreService::Top(RedisLink& redis, const std::string& board, const std::string& startText,
                         const std::string& countText) {
    if (auto a = CheckBoard(board)) return *a;
    const std::optional<int64_t> start = ParseCount(startText, 0);
    const std::optional<int64_t> count = ParseCount(countText, 25);
    if (!start || !count || *count < 1 || *count > options_.pageMax)
        return Error(
            400, "\"start\" must be a whole number and \"count\" one from 1 to " + std::to_string(options_.pageMax));
    std::string error;
    // Both ends of ZREVRANGE are inclusive, hence the minus one: start 25 and count 25 ask for 25
    // to 49, shown as ranks 26 to 50. A start past the end gives an empty list.
    Reply range = redis.Command(
        {"ZREVRANGE", "board:" + board, std::to_string(*start), std::to_string(*start + *count - 1)}, error);
    if (!range || range->type != REDIS_REPLY_ARRAY) return Unavailable(range ? range.Str() : error);
    return Rows(redis, board, range, *start + 1);
}

// `count` is the number of rows wanted on each side of the player, so a full answer has 2 * count
// + 1 rows.
Answer ScoreService::Around(RedisLink& redis, const std::string& board, const std::string& id,
                            const std::string& countText) {
    if (auto a = CheckBoard(board)) return *a;
    if (!IsId(id)) return Error(400, "\"" + id.substr(0, 40) + "\" is not a player id");
    const std::optional<int64_t> count = ParseCount(countText, 5);
    if (!count || *count < 1 || *count > options_.pageMax / 2)
        return Error(400, "\"count\" must be a whole number from 1 to " + std::to_string(options_.pageMax / 2));
    std::string error;
    Reply at = redis.Command({"ZREVRANK", "board:" + board, id}, error);
    if (!at || at.IsError()) return Unavailable(at ? at.Str() : error);
    if (at->type != REDIS_REPLY_INTEGER) return Error(404, "the player " + id + " has no score on this board");
    // Without the clamp a negative index would make Redis count from the end of the board. At
    // index 2 with count 5 the range is 0 to 7; at index 10 it is 5 to 15, so the first rank shown
    // is 6.
    const int64_t first = std::max<int64_t>(0, at->integer - *count);
    Reply range = redis.Command(
        {"ZREVRANGE", "board:" + board, std::to_string(first), std::to_string(at->integer + *count)}, error);
    if (!range || range->type != REDIS_REPLY_ARRAY) return Unavailable(range ? range.Str() : error);
    return Rows(redis, board, range, first + 1);
}

}  // namespace scores
