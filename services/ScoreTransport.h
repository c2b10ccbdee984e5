#pragma once
// The leaderboard service's wire: HTTP requests sent without blocking the frame, answers run
// on the game loop. The desktop sends them on a worker thread (platform/net), the page with
// the browser's fetch (platform/web); tests script the answers.
#include <functional>
#include <string>

struct ScoreRequest {
    std::string method;  // "GET" or "POST"
    /// Path and query under the server's address ("/api/boards/TotalEarned/top?count=25").
    std::string path;
    std::string body;  // JSON, for POST
    /// The player's secret ("" = none): sent as "Authorization: Bearer ...", never logged.
    std::string token;
};

struct ScoreAnswer {
    /// The HTTP status; 0 when no answer came (no network, refused, timed out).
    int status = 0;
    std::string body;
    /// Why no answer came (status 0), for the log.
    std::string error;
};

class ScoreTransport {
public:
    virtual ~ScoreTransport() = default;
    /// Sends `request`; `done` runs later from Poll, on the game loop, exactly once (the
    /// service sends one request at a time, so no order is promised between two).
    virtual void Send(ScoreRequest request, std::function<void(const ScoreAnswer&)> done) = 0;
    /// Runs the callbacks of the answers that have arrived (once a frame).
    virtual void Poll() = 0;
};
