/*
 * Turns each leaderboard call into steps on a queue, where a step builds its request when its turn
 * comes and handles the answer afterwards. Enqueue starts the queue when it is idle, and each
 * answer, delivered through Poll, starts the next step. The player's id, the token and any unsent
 * score live in SaveStore, so steps read them there instead of carrying copies. The object must be
 * owned by a shared_ptr: without one, weak_from_this is empty and answers would be dropped with
 * busy_ still set.
 */
#include "services/RemoteGameService.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "core/SaveStore.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

using nlohmann::json;

constexpr const char* kIdKey = "ScoresPlayerId";
constexpr const char* kTokenKey = "ScoresToken";
/// The name joined with when the player's own is refused by the board's checks.
constexpr const char* kFallbackName = "Mayor";
/// The error of a step that could not be sent (no player id).
constexpr const char* kNotJoined = "the board has not been joined";

// One key per board. Its presence is also the flag that a score still has to be sent.
std::string DueKey(const std::string& board) { return "ScoresDue_" + board; }

// A steady clock has an arbitrary start but does not jump when the device's time is changed, so
// only differences between its readings mean anything.
double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Gives the body only for status 200 or 201 and only when it is a JSON object. Parsing runs
// without exceptions, so a broken body comes back as discarded and ends as nullopt like a refusal.
std::optional<json> ParseAnswer(const ScoreAnswer& a) {
    if (a.status != 200 && a.status != 201) return std::nullopt;
    json j = json::parse(a.body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

/// The error text of an answer, for the log (the body's "error", else what the wire said).
std::string Why(const ScoreAnswer& a) {
    if (a.status == 0) return a.error;
    json j = json::parse(a.body, nullptr, false);
    if (j.is_object() && j.contains("error") && j["error"].is_string())
        return "HTTP " + std::to_string(a.status) + ": " + j["error"].get<std::string>();
    return "HTTP " + std::to_string(a.status);
}

/// Calls the service's Poll every frame of the scene it lives in.
class ScorePump : public eng::Component {
public:
    // Weak, so that the scene's pump does not keep the service alive.
    std::weak_ptr<RemoteGameService> service;
    void Update() override {
        if (auto s = service.lock()) s->Poll();
    }
};

}  // namespace

RemoteGameService::RemoteGameService(std::shared_ptr<ScoreTransport> transport, std::shared_ptr<GameService> local,
                                     std::function<void()> notice)
    : clock(Seconds), transport_(std::move(transport)), local_(std::move(local)), notice_(std::move(notice)) {}

std::string RemoteGameService::LocalUserName() { return local_->LocalUserName(); }

// The pump lives in a scene, so each request looks for it in the current one instead of
// remembering that it was made. Without an engine nothing is created and the caller has to run
// Poll.
void RemoteGameService::EnsurePump() {
    if (!eng::Engine::Exists()) return;
    eng::Scene& scene = eng::Engine::Get().scene();
    if (scene.FindObjectOfType<ScorePump>(true)) return;
    scene.CreateObject("ScorePump")->AddComponent<ScorePump>()->service = weak_from_this();
}

void RemoteGameService::Poll() {
    std::vector<std::function<void()>> now;
    // Swapped out first because a callback may queue another one; that one waits for the next Poll
    // and the loop's iterators stay valid.
    now.swap(later_);
    for (auto& fn : now) fn();
    transport_->Poll();
    if (!retryBoard_.empty() && !busy_ && steps_.empty() && clock() >= retryAt_) {
        // The board name is taken and cleared before sending, since an empty name means no retry
        // is waiting and SendDue may call Retry again before it returns. The explicit clear is
        // needed because a moved-from string has no guaranteed content.
        const std::string board = std::move(retryBoard_);
        retryBoard_.clear();
        EnsureJoined();
        SendDue(board);
    }
}

void RemoteGameService::Enqueue(Step step) {
    EnsurePump();
    steps_.push_back(std::move(step));
    if (!busy_) StartNext();
}

// Takes steps until one can be sent. A step whose make returns false gets a local answer with
// status 0 and kNotJoined, and the loop goes on, so it cannot block those behind it.
void RemoteGameService::StartNext() {
    while (!steps_.empty()) {
        Step step = std::move(steps_.front());
        steps_.pop_front();
        ScoreRequest request;
        if (!step.make(request)) {
            ScoreAnswer none;
            none.error = kNotJoined;
            step.answered(none);
            continue;
        }
        busy_ = true;
        ++waiting_;
        std::weak_ptr<RemoteGameService> self = weak_from_this();
        // The transport may outlive the service, so the callback holds a weak pointer. The shared
        // count goes down in either case, while the step's handler, which uses a raw this, runs
        // only while the lock keeps the service alive.
        transport_->Send(std::move(request), [self, answered = std::move(step.answered)](const ScoreAnswer& a) {
            --waiting_;
            auto s = self.lock();
            if (!s) return;
            s->busy_ = false;
            answered(a);
            s->StartNext();
        });
        return;
    }
}

void RemoteGameService::Unanswered(const ScoreAnswer& a, const std::string& what) {
    eng::Log::Warning("leaderboard: " + what + " got no answer from the service (" + Why(a) +
                      "); the local board answers");
    const double now = clock();
    // With a notice at second 100, a failure at 120 is only logged and one at 130 shows the notice
    // again. The initial -1e9 lets the first failure through.
    if (now - lastNotice_ < kNoticeSeconds) return;
    lastNotice_ = now;
    if (notice_) notice_();
}

RemoteGameService::Step RemoteGameService::JoinStep(const std::string& name, bool plainNext) {
    return {[name](ScoreRequest& r) {
                if (!SaveStore::GetString(kIdKey).empty()) return false;  // joined meanwhile
                r.method = "POST";
                r.path = "/api/players";
                r.body = json{{"name", name}}.dump();
                return true;
            },
            [this, plainNext](const ScoreAnswer& a) {
                // Cleared on every outcome, so that after a failed join the next request can queue
                // another.
                joinQueued_ = false;
                if (a.status == 0 && a.error == kNotJoined) return;  // joined already
                // Indexing a missing field gives null, which fails the string check. Id and token
                // are stored together or not at all.
                if (std::optional<json> j = ParseAnswer(a); j && (*j)["id"].is_string() && (*j)["token"].is_string()) {
                    SaveStore::Set(kIdKey, (*j)["id"].get<std::string>());
                    SaveStore::Set(kTokenKey, (*j)["token"].get<std::string>());
                    eng::Log::Info("leaderboard: joined the shared board");
                    return;
                }
                eng::Log::Warning("leaderboard: joining the board failed (" + Why(a) + ")");
                // A name the board refuses: join under the plain one, before what waits for the id.
                if (a.status == 422 && plainNext) steps_.push_front(JoinStep(kFallbackName, false));
            }};
}

// joinQueued_ covers the time between queuing a join and its answer, when no id is stored yet;
// without it, several calls in that time would each queue a join.
void RemoteGameService::EnsureJoined() {
    if (joinQueued_ || !SaveStore::GetString(kIdKey).empty()) return;
    joinQueued_ = true;
    Enqueue(JoinStep(LocalUserName(), true));
}

void RemoteGameService::SendDue(const std::string& board) {
    Enqueue({[board](ScoreRequest& r) {
                 // The score is read when the step runs, not when it is queued. If 500 and then
                 // 700 are reported while a join is pending, the first step sends 700 and, once
                 // that is accepted, the second finds no key and sends nothing.
                 const std::string id = SaveStore::GetString(kIdKey);
                 if (id.empty() || !SaveStore::HasKey(DueKey(board))) return false;
                 r.method = "POST";
                 r.path = "/api/boards/" + board + "/scores";
                 r.token = SaveStore::GetString(kTokenKey);
                 r.body = json{{"id", id}, {"score", SaveStore::GetLong(DueKey(board))}}.dump();
                 return true;
             },
             [this, board](const ScoreAnswer& a) {
                 // This answer means either no id or nothing due. Retry tells them apart, as it
                 // does nothing without a due key.
                 if (a.status == 0 && a.error == kNotJoined) {
                     Retry(board);
                     return;
                 }
                 std::optional<json> j = ParseAnswer(a);
                 // Accepted, or lower than what the board holds already: nothing more to send.
                 if ((j && (*j)["score"].is_number_integer()) || a.status == 409) {
                     // After an accepted 500 the key goes only if it still holds 500. If 700 was
                     // reported meanwhile it stays, and the step queued by that report sends it. A
                     // 409 leaves j empty, so the first test must come before the dereference.
                     if (!j || SaveStore::GetLong(DueKey(board)) == (*j)["score"].get<int64_t>())
                         SaveStore::DeleteKey(DueKey(board));
                     return;
                 }
                 if (a.status == 403) {
                     // The board no longer knows this id or token: join again next time.
                     eng::Log::Warning("leaderboard: the board refused the player's token; joining again");
                     // The due key is kept, so the score goes up under the new id once a later
                     // request has joined.
                     SaveStore::DeleteKey(kIdKey);
                     SaveStore::DeleteKey(kTokenKey);
                     return;
                 }
                 eng::Log::Warning("leaderboard: the score stays due (" + Why(a) + ")");
                 Retry(board);
             }});
}

void RemoteGameService::Retry(const std::string& board) {
    if (!SaveStore::HasKey(DueKey(board))) return;
    retryBoard_ = board;
    // A failure at second 100 makes the score due again at 160, on the first Poll that finds the
    // queue idle.
    retryAt_ = clock() + kRetrySeconds;
}

void RemoteGameService::ReportScore(const std::string& board, int64_t value) {
    // The local board gets every score as well, because it answers when the service does not.
    local_->ReportScore(board, value);
    // Stored before queuing: with an idle queue SendDue builds its request within this call and
    // reads the score from the key.
    SaveStore::Set(DueKey(board), value);
    EnsureJoined();
    SendDue(board);
}

// Queues join, due score and rank in that order. The first two send nothing when the player has
// joined and no score is due.
void RemoteGameService::LoadPlayerScore(const std::string& board, std::function<void(const LeaderboardScore&)> done) {
    EnsureJoined();
    SendDue(board);
    Enqueue({[board](ScoreRequest& r) {
                 const std::string id = SaveStore::GetString(kIdKey);
                 if (id.empty()) return false;
                 r.method = "GET";
                 r.path = "/api/boards/" + board + "/players/" + id;
                 return true;
             },
             [this, board, done](const ScoreAnswer& a) {
                 std::optional<json> j = ParseAnswer(a);
                 if (!j || !(*j)["rank"].is_number_integer() || !(*j)["score"].is_number_integer()) {
                     Unanswered(a, "the player's rank");
                     local_->LoadPlayerScore(board, done);
                     return;
                 }
                 LeaderboardScore s;
                 s.userId = SaveStore::GetString(kIdKey);
                 // A rank of 0 or below is passed on as -1.
                 s.rank = (*j)["rank"].get<int>() > 0 ? (*j)["rank"].get<int>() : -1;
                 s.value = (*j)["score"].get<int64_t>();
                 if (done) done(s);
             }});
}

// Needs no player id, so it does not join the board first.
void RemoteGameService::LoadTopScores(const std::string& board,
                                      std::function<void(const std::vector<LeaderboardScore>&)> done) {
    Enqueue({[board](ScoreRequest& r) {
                 r.method = "GET";
                 r.path = "/api/boards/" + board + "/top?count=" + std::to_string(kTopCount);
                 return true;
             },
             [this, board, done](const ScoreAnswer& a) {
                 std::optional<json> j = ParseAnswer(a);
                 if (!j || !(*j)["scores"].is_array()) {
                     Unanswered(a, "the top scores");
                     local_->LoadTopScores(board, done);
                     return;
                 }
                 std::vector<LeaderboardScore> page;
                 for (const json& row : (*j)["scores"]) {
                     // (a row missing a field is left out: the service's answer is not trusted blindly)
                     const auto has = [&row](const char* k) { return row.is_object() && row.contains(k); };
                     if (!has("id") || !has("rank") || !has("score") || !row.at("id").is_string() ||
                         !row.at("rank").is_number_integer() || !row.at("score").is_number_integer())
                         continue;
                     page.push_back(
                         {row.at("rank").get<int>(), row.at("id").get<std::string>(), row.at("score").get<int64_t>()});
                     // An unusable name is stored as empty, so the id still counts as known in
                     // LoadProfiles. Names from earlier pages stay in the map.
                     names_[page.back().userId] =
                         has("name") && row.at("name").is_string() ? row.at("name").get<std::string>() : "";
                 }
                 if (done) done(page);
             }});
}

// The answer comes from one source for the whole list: a single id missing from names_ sends all
// of them to the local board.
void RemoteGameService::LoadProfiles(const std::vector<std::string>& userIds,
                                     std::function<void(const std::vector<GameUserProfile>&)> done) {
    std::vector<GameUserProfile> profiles;
    for (const std::string& id : userIds) {
        auto it = names_.find(id);
        if (it == names_.end()) {
            // Ids the service did not give (the local board answered): the local board names them.
            local_->LoadProfiles(userIds, std::move(done));
            return;
        }
        GameUserProfile p;
        p.userName = it->second;
        p.avatar = "Sprites/UI/PlayerHead";
        profiles.push_back(p);
    }
    EnsurePump();
    ++waiting_;
    // Held back until the next Poll, so done does not run inside this call. It counts as waiting
    // until then.
    later_.push_back([done = std::move(done), profiles] {
        --waiting_;
        if (done) done(profiles);
    });
}
