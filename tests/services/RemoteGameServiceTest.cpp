// The shared leaderboard's client: what it sends and in which order, and what the window gets
// when the service answers, refuses or stays silent. The wire is scripted: each request is
// answered by the test's function, delivered at the next Poll as the real wire would.
#include "services/RemoteGameService.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/SaveStore.h"

namespace {

// The answer is worked out in Send but handed over only in Poll, so changing server later does not
// alter answers already queued. A server must be set before the first Send, as calling an empty
// std::function throws.
class ScriptedWire : public ScoreTransport {
public:
    std::vector<ScoreRequest> sent;
    /// Answers the request; status 0 = no answer.
    std::function<ScoreAnswer(const ScoreRequest&)> server;

    void Send(ScoreRequest r, std::function<void(const ScoreAnswer&)> done) override {
        sent.push_back(r);
        pending_.emplace_back(server(r), std::move(done));
    }
    void Poll() override {
        // The queue is emptied before the callbacks run, because a callback may send the next
        // request. Adding to the deque while walking it would invalidate the iterators; this way
        // the new answer waits for the next Poll, and a chain of four requests takes four Polls.
        auto now = std::move(pending_);
        pending_.clear();
        for (auto& [a, done] : now) done(a);
    }

private:
    std::deque<std::pair<ScoreAnswer, std::function<void(const ScoreAnswer&)>>> pending_;
};

/// The local board: one entry, its own id.
class LocalBoard : public GameService {
public:
    int64_t reported = -1;
    std::string LocalUserName() override { return "Ada"; }
    void ReportScore(const std::string&, int64_t v) override { reported = v; }
    void LoadPlayerScore(const std::string&, std::function<void(const LeaderboardScore&)> done) override {
        // Answers within the call, without a Poll, and always with rank 1 and the id "local".
        // Tests use these values to tell a local answer from the service's, which gives the player
        // rank 3.
        done({1, "local", reported});
    }
    void LoadTopScores(const std::string&, std::function<void(const std::vector<LeaderboardScore>&)> done) override {
        done({{1, "local", reported}});
    }
    void LoadProfiles(const std::vector<std::string>& ids,
                      std::function<void(const std::vector<GameUserProfile>&)> done) override {
        std::vector<GameUserProfile> out;
        // An id other than "local" comes back nameless and marked missing, so a name such as "Cy"
        // in a test can only have come from the service's page.
        for (const std::string& id : ids) out.push_back({id == "local" ? "Ada (here)" : "", "", id != "local"});
        done(out);
    }
};

ScoreAnswer Http(int status, const std::string& body) { return {status, body, ""}; }
// Status 0 stands for no answer at all, unlike an HTTP error, which is an answer with a refusal in
// it.
ScoreAnswer Silence() { return {0, "", "Connection"}; }

const std::string kId = std::string(32, 'a');

/// A service that knows the board: two neighbours above the player.
ScoreAnswer Board(const ScoreRequest& r) {
    if (r.path == "/api/players") return Http(201, R"({"id":")" + kId + R"(","token":"secret"})");
    if (r.path == "/api/boards/TotalEarned/scores") {
        // Accepted: the answer repeats the score sent.
        const size_t at = r.body.find("\"score\":") + 8;
        // The offset skips the 8 characters of "score": with its quotes and colon, so at points to
        // the first digit. In a body ending in "score":300} the digits stop at the brace and the
        // result is 300.
        const std::string score = r.body.substr(at, r.body.find_first_not_of("0123456789", at) - at);
        return Http(200, R"({"id":")" + kId + R"(","score":)" + score + R"(,"rank":3})");
    }
    // The rank and its score are fixed, whatever was submitted; a test that sends 310 still reads
    // 300 here.
    if (r.path == "/api/boards/TotalEarned/players/" + kId) return Http(200, R"({"rank":3,"score":300,"name":"Ada"})");
    // Matched by prefix because the request carries a query, ?count=25, after the path.
    if (r.path.rfind("/api/boards/TotalEarned/top", 0) == 0)
        return Http(200, R"({"scores":[{"rank":1,"id":"b","name":"Bo","score":900},)"
                         R"({"rank":2,"id":"c","name":"Cy","score":500},{"rank":3,"id":")" +
                             kId + R"(","name":"Ada","score":300}]})");
    return Http(404, R"({"error":"no such operation"})");
}

class RemoteGameServiceTest : public ::testing::Test {
protected:
    // Clears the saved id, token and waiting score, so each service begins as a newcomer. The
    // table tests call this again for each case; it rebuilds the wire, the local board and the
    // service, but leaves now, notices, rank, top and profiles as they were.
    void SetUp() override {
        for (const char* k : {"ScoresPlayerId", "ScoresToken", "ScoresDue_TotalEarned"}) SaveStore::DeleteKey(k);
        wire = std::make_shared<ScriptedWire>();
        wire->server = Board;
        local = std::make_shared<LocalBoard>();
        service = std::make_shared<RemoteGameService>(wire, local, [this] { ++notices; });
        // The service reads the test's own time, so the wait before a retry passes by adding to
        // now.
        service->clock = [this] { return now; };
    }
    void TearDown() override {
        for (const char* k : {"ScoresPlayerId", "ScoresToken", "ScoresDue_TotalEarned"}) SaveStore::DeleteKey(k);
    }
    /// What the window does when shown: report, ask the rank and the top page, then names.
    void ShowWindow(int64_t score) {
        service->ReportScore("TotalEarned", score);
        service->LoadPlayerScore("TotalEarned", [this](const LeaderboardScore& s) { rank = s; });
        // The names are asked for inside this callback because the ids are known only once the
        // page has arrived.
        service->LoadTopScores("TotalEarned", [this](const std::vector<LeaderboardScore>& p) {
            top = p;
            std::vector<std::string> ids;
            for (const auto& s : p) ids.push_back(s.userId);
            service->LoadProfiles(ids, [this](const std::vector<GameUserProfile>& got) { profiles = got; });
        });
        // Each Poll delivers only what was queued before it. A first visit makes four requests, so
        // ten rounds are enough even if each waits for the one before.
        for (int i = 0; i < 10; ++i) service->Poll();
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (const auto& r : wire->sent) out.push_back(r.method + " " + r.path);
        return out;
    }

    std::shared_ptr<ScriptedWire> wire;
    std::shared_ptr<LocalBoard> local;
    std::shared_ptr<RemoteGameService> service;
    int notices = 0;
    double now = 1000;
    LeaderboardScore rank;
    std::vector<LeaderboardScore> top;
    std::vector<GameUserProfile> profiles;
};

TEST_F(RemoteGameServiceTest, FirstContactJoinsThenSubmitsBeforeAskingTheRank) {
    ShowWindow(300);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"POST /api/players", "POST /api/boards/TotalEarned/scores",
                                                 "GET /api/boards/TotalEarned/players/" + kId,
                                                 "GET /api/boards/TotalEarned/top?count=25"}));
    EXPECT_EQ(wire->sent[0].body, R"({"name":"Ada"})");
    // Nobody has a token before joining, so the join goes without one; the token in its answer
    // must then accompany the score.
    EXPECT_EQ(wire->sent[0].token, "");
    EXPECT_EQ(wire->sent[1].token, "secret");
    EXPECT_EQ(wire->sent[1].body, R"({"id":")" + kId + R"(","score":300})");
    EXPECT_EQ(SaveStore::GetString("ScoresPlayerId"), kId);
    EXPECT_FALSE(SaveStore::HasKey("ScoresDue_TotalEarned")) << "accepted: nothing left to send";
    EXPECT_EQ(rank.rank, 3);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].value, 900);
    ASSERT_EQ(profiles.size(), 3u);
    EXPECT_EQ(profiles[1].userName, "Cy");
    EXPECT_FALSE(profiles[1].missing);
    EXPECT_EQ(local->reported, 300) << "the local board stays current for when the service is away";
    EXPECT_EQ(notices, 0);

    // The same service is used again, so the first request is now the score, with no second join.
    wire->sent.clear();
    ShowWindow(310);
    EXPECT_EQ(Paths().front(), "POST /api/boards/TotalEarned/scores") << "joined once, for good";
}

TEST_F(RemoteGameServiceTest, WithoutAnAnswerTheLocalBoardAnswersAndTheScoreWaits) {
    wire->server = [](const ScoreRequest&) { return Silence(); };
    ShowWindow(300);
    // Every request fails here, so rank, page and names must all come from the local board.
    EXPECT_EQ(rank.userId, "local");
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].userId, "local");
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].userName, "Ada (here)");
    EXPECT_EQ(notices, 1) << "one notice for the window, not one per request";
    ShowWindow(350);
    EXPECT_EQ(notices, 1) << "not again at once";
    // One waiting score is kept for the board, and 350 has replaced the earlier 300.
    EXPECT_EQ(SaveStore::GetLong("ScoresDue_TotalEarned"), 350);

    // Back online: a minute after the last try the latest score goes up by itself.
    wire->server = Board;
    wire->sent.clear();
    // The clock has stood at 1000 since the last try. This step leaves it one second short of the
    // retry, and the step of 2 further down takes it one second past.
    now += RemoteGameService::kRetrySeconds - 1;
    for (int i = 0; i < 10; ++i) service->Poll();
    EXPECT_TRUE(wire->sent.empty()) << "not before the minute is up";
    now += 2;
    for (int i = 0; i < 10; ++i) service->Poll();
    // The silent service never gave an id, so the retry has to join before it can submit. No rank
    // or page is fetched, since no window asked.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"POST /api/players", "POST /api/boards/TotalEarned/scores"}));
    ASSERT_EQ(wire->sent.size(), 2u);
    EXPECT_EQ(wire->sent[1].body, R"({"id":")" + kId + R"(","score":350})");
    EXPECT_FALSE(SaveStore::HasKey("ScoresDue_TotalEarned"));
    now += 2 * RemoteGameService::kRetrySeconds;
    for (int i = 0; i < 10; ++i) service->Poll();
    EXPECT_EQ(wire->sent.size(), 2u) << "nothing due, nothing sent";
}

TEST_F(RemoteGameServiceTest, AScoreLeftDueGoesUpBeforeTheNextRank) {
    wire->server = [](const ScoreRequest&) { return Silence(); };
    ShowWindow(350);
    wire->server = Board;
    wire->sent.clear();
    // No new score is reported and the clock has not moved, so this request alone must bring up
    // the waiting 350, without the retry delay holding it back. Rank 3 proves the answer came from
    // the service, as the local board gives 1.
    service->LoadPlayerScore("TotalEarned", [this](const LeaderboardScore& s) { rank = s; });
    for (int i = 0; i < 10; ++i) service->Poll();
    ASSERT_GE(wire->sent.size(), 3u);
    EXPECT_EQ(Paths()[0], "POST /api/players");
    EXPECT_EQ(wire->sent[1].body, R"({"id":")" + kId + R"(","score":350})");
    EXPECT_EQ(rank.rank, 3);
}

TEST_F(RemoteGameServiceTest, AnAnswerThatIsNotABoardIsNoAnswer) {
    struct Case {
        const char* what;
        ScoreAnswer top;
        size_t rows;  // rows the window gets
        const char* firstId;
    };
    // In the last case only "d" survives: "b" has no score, the rank of "c" is a string, and 7 is
    // not an object. The row "d" has no name either, so a missing name does not drop a row. One
    // usable row is enough to keep the service's page instead of the local one.
    const Case cases[] = {
        {"not JSON", Http(200, "<html>proxy error</html>"), 1, "local"},
        {"no list", Http(200, R"({"scores":"soon"})"), 1, "local"},
        {"a server error", Http(500, R"({"error":"the service failed"})"), 1, "local"},
        {"rows missing fields are left out",
         Http(200, R"({"scores":[{"rank":1,"id":"b"},{"rank":"2","id":"c","score":1},7,)"
                   R"({"rank":3,"id":"d","score":5}]})"),
         1, "d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case with a new service and no saved id or score from the case before.
        SetUp();
        wire->server = [&](const ScoreRequest& r) {
            // Only the top page is replaced; joining, submitting and the rank still work, so a
            // fallback here is due to the page alone.
            return r.path.rfind("/api/boards/TotalEarned/top", 0) == 0 ? c.top : Board(r);
        };
        ShowWindow(300);
        ASSERT_EQ(top.size(), c.rows);
        EXPECT_EQ(top[0].userId, c.firstId);
        EXPECT_EQ(profiles.size(), c.rows);
    }
}

TEST_F(RemoteGameServiceTest, RefusalsOfTheBoard) {
    struct Case {
        const char* what;
        ScoreAnswer join, submit;
        const char* joinedAs;  // the name of the last join sent
        bool due;              // the score still waits to be sent
        // Whether the saved player id survives the refusal; without it the next contact has to
        // join again.
        bool keepsId;
    };
    const std::string joined = R"({"id":")" + kId + R"(","token":"secret"})";
    // Any refusal but the 403 leaves the player joined. The 409 drops the score, as sending it
    // again could not help, while the 503 and the 403 keep it waiting for a later try.
    const Case cases[] = {
        {"a refused name joins under the plain one", Http(422, R"({"error":"the name holds a word"})"),
         Http(200, R"({"score":300})"), R"({"name":"Mayor"})", false, true},
        {"a lower score than the board holds is dropped", Http(201, joined), Http(409, R"({"error":"lower"})"),
         R"({"name":"Ada"})", false, true},
        {"a busy service keeps the score due", Http(201, joined), Http(503, R"({"error":"not yet safe"})"),
         R"({"name":"Ada"})", true, true},
        {"a refused token joins again next time", Http(201, joined), Http(403, R"({"error":"the token"})"),
         R"({"name":"Ada"})", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        int joins = 0;
        wire->server = [&](const ScoreRequest& r) {
            // Only the first join gets the case's answer and later ones succeed. With the 422, the
            // first join as "Ada" is refused and the second, as "Mayor", is accepted, so the score
            // still goes up.
            if (r.path == "/api/players") return ++joins == 1 ? c.join : Http(201, joined);
            if (r.path == "/api/boards/TotalEarned/scores") return c.submit;
            return Board(r);
        };
        service->ReportScore("TotalEarned", 300);
        // The clock stands still, so no timed retry runs. After the 403 the test therefore sees
        // the state between the refusal and the next join: no id, and the score still due.
        for (int i = 0; i < 10; ++i) service->Poll();
        std::string lastJoin;
        // The loop keeps overwriting lastJoin, so it ends with the newest join, which is the one
        // that shows the name finally used.
        for (const auto& r : wire->sent)
            if (r.path == "/api/players") lastJoin = r.body;
        EXPECT_EQ(lastJoin, c.joinedAs);
        EXPECT_EQ(SaveStore::HasKey("ScoresDue_TotalEarned"), c.due);
        EXPECT_EQ(!SaveStore::GetString("ScoresPlayerId").empty(), c.keepsId);
    }
}

}  // namespace
