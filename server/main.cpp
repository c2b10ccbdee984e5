// borough-scores: the shared leaderboard's HTTP/JSON service. Stateless: every instance finds
// the Redis primary through the Sentinels and keeps nothing between requests, so any number
// run behind a load balancer.
//
//   borough-scores --port N --sentinels host:port,... [--primary NAME] [--boards A,B] [--table BuildInfo.xml]
//                  [--max-per-second X] [--replicas N] [--wait-ms N] [--player-limit N]
//                  [--address-limit N] [--register-limit N] [--limit-window SECONDS] [--threads N]
//                  [--trust-proxy] [--bind ADDRESS]
//
// The log has one line per request (method, path, status, time); never a header or a body,
// so no token reaches it.
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include "server/RedisLink.h"
#include "server/ScoreRules.h"
#include "server/ScoreService.h"

namespace {

using scores::Answer;

// Zero marks a value as not given: a zero port ends in the usage message, and a zero maxPerSecond
// means the ceiling is worked out from the table.
struct Options {
    std::string bind = "127.0.0.1";
    int port = 0;
    int threads = 8;
    bool trustProxy = false;
    std::string table = "assets/config/BuildInfo.xml";
    double maxPerSecond = 0;
    scores::RedisOptions redis;
    scores::ServiceOptions service;
};

// Ends the process with status 2. Callers rely on it not returning: IntArg has no return value
// after it, and ParseArgs carries on as if the input were good.
[[noreturn]] void Usage(const std::string& problem) {
    std::cerr << "borough-scores: " << problem << "\n"
              << "usage: borough-scores --port N --sentinels host:port,... [--primary NAME] [--boards A,B]\n"
              << "       [--table FILE] [--max-per-second X] [--replicas N] [--wait-ms N]\n"
              << "       [--player-limit N] [--address-limit N] [--register-limit N] [--limit-window S]\n"
              << "       [--threads N] [--trust-proxy] [--bind ADDRESS]\n";
    std::exit(2);
}

int IntArg(const std::string& flag, const std::string& value, int low, int high) {
    try {
        // stol stops at the first character it cannot use, so "12x" gives 12 with `used` at 2 of
        // 3; comparing the two refuses it. Text without a number, or one too large for a long,
        // throws and reaches the same usage message.
        size_t used = 0;
        const long v = std::stol(value, &used);
        if (used == value.size() && v >= low && v <= high) return static_cast<int>(v);
    } catch (const std::exception&) {}
    Usage(flag + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high) + ", not \"" +
          value + "\"");
}

// "A,B": board names of letters, digits and '_'.
std::set<std::string> Boards(const std::string& text) {
    std::set<std::string> out;
    size_t start = 0;
    // The comparison includes the end of the text so that a trailing comma yields an empty last
    // name, which is refused. For "A,B" start goes 0, 2, 4 and the loop ends. An empty text is
    // refused the same way, so the set is never empty.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string b = text.substr(start, end - start);
        if (b.empty() || b.size() > 32 ||
            b.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
            Usage("--boards: \"" + b + "\" is not a board name (1 to 32 letters, digits or '_')");
        out.insert(b);
        start = end + 1;
    }
    return out;
}

// Flags may come in any order and a repeated one overrides the earlier value. Settings that depend
// on others are therefore worked out after the loop.
Options ParseArgs(int argc, char** argv) {
    Options o;
    std::string sentinels;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // The one flag without a value, so it is handled before the next argument is taken as one.
        if (flag == "--trust-proxy") {
            o.trustProxy = true;
            continue;
        }
        if (i + 1 >= argc) Usage(flag + " needs a value");
        const std::string value = argv[++i];
        if (flag == "--port")
            o.port = IntArg(flag, value, 1, 65535);
        else if (flag == "--bind")
            o.bind = value;
        else if (flag == "--sentinels")
            sentinels = value;
        else if (flag == "--primary")
            o.redis.primaryName = value;
        else if (flag == "--boards")
            o.service.boards = Boards(value);
        else if (flag == "--table")
            o.table = value;
        else if (flag == "--max-per-second") {
            // `end` must reach the end of the text, which refuses "5x". The negated comparison
            // refuses zero, negative numbers and NaN; an empty value parses as zero and fails too.
            char* end = nullptr;
            o.maxPerSecond = std::strtod(value.c_str(), &end);
            if (!end || *end || !(o.maxPerSecond > 0))
                Usage("--max-per-second takes a positive number, not \"" + value + "\"");
        } else if (flag == "--replicas")
            o.service.replicas = IntArg(flag, value, 0, 16);
        else if (flag == "--wait-ms")
            o.service.waitMs = IntArg(flag, value, 1, 60000);
        else if (flag == "--player-limit")
            o.service.playerLimit = IntArg(flag, value, 1, 1000000);
        else if (flag == "--address-limit")
            o.service.addressLimit = IntArg(flag, value, 1, 100000000);
        else if (flag == "--register-limit")
            o.service.registerLimit = IntArg(flag, value, 1, 100000000);
        else if (flag == "--limit-window")
            o.service.limitWindowSeconds = IntArg(flag, value, 1, 86400);
        else if (flag == "--threads")
            o.threads = IntArg(flag, value, 1, 512);
        else
            Usage("unknown option " + flag);
    }
    if (!o.port) Usage("--port is missing");
    // Redis answers a WAIT itself when its time is up: the socket waits a second longer.
    o.redis.commandTimeout = std::chrono::milliseconds(o.service.waitMs + 1000);
    std::string error;
    // A missing --sentinels flag arrives here as empty text, which yields no addresses and a
    // message in `error`.
    o.redis.sentinels = scores::ParseHostPorts(sentinels, error);
    if (o.redis.sentinels.empty()) Usage("--sentinels: " + error);
    // A ceiling given on the command line wins, and the table file is then not read at all.
    // Otherwise the service does not start without a usable table, because the climb check needs a
    // ceiling.
    if (o.maxPerSecond > 0) {
        o.service.maxPerSecond = o.maxPerSecond;
    } else {
        const double top = scores::TopIncomeFromTable(o.table, error);
        if (top <= 0) Usage("--table: " + error);
        o.service.maxPerSecond = scores::MaxEarnedPerSecond(top);
    }
    return o;
}

// Points at main's own Options, set before the server starts listening and only read by the
// request threads afterwards.
const Options* g_options = nullptr;

// The calling thread's connection: every request thread keeps its own.
scores::RedisLink& Redis() {
    // Built on a thread's first call, so g_options must be set by then. The reference belongs to
    // the calling thread and must not be handed to another.
    thread_local scores::RedisLink link(g_options->redis);
    return link;
}

std::string ClientAddress(const httplib::Request& req) {
    // Behind the balancer every peer is the balancer: its X-Real-IP names the player's address.
    if (g_options->trustProxy && (req.remote_addr == "127.0.0.1" || req.remote_addr == "::1")) {
        const std::string real = req.get_header_value("X-Real-IP");
        // An empty or overlong header falls back to the peer's address. The cap also bounds the
        // Redis key that is built from this address.
        if (!real.empty() && real.size() <= 64) return real;
    }
    return req.remote_addr;
}

// The prefix must match exactly, including case and the single space. Anything else gives an empty
// string, which Submit answers with 401.
std::string Bearer(const httplib::Request& req) {
    const std::string h = req.get_header_value("Authorization");
    static const std::string kPrefix = "Bearer ";
    return h.rfind(kPrefix, 0) == 0 ? h.substr(kPrefix.size()) : std::string();
}

// Caching is turned off because ranks change between requests and a registration's answer carries
// the token.
void Send(httplib::Response& res, const Answer& a) {
    res.status = a.status;
    if (a.retryAfter > 0) res.set_header("Retry-After", std::to_string(a.retryAfter));
    res.set_header("Cache-Control", "no-store");
    res.set_content(a.body.dump(), "application/json");
}

// Runs one API call after the address's limit.
template <class F>
httplib::Server::Handler Api(scores::ScoreService& service, bool registering, F call) {
    // The service is captured by reference and must outlive the handlers; main declares it before
    // the server, so it is destroyed after it. The call itself is copied into the handler.
    return [&service, registering, call](const httplib::Request& req, httplib::Response& res) {
        // The limit runs before the call looks at the request, so malformed requests count as
        // well.
        if (auto limited = service.LimitAddress(Redis(), ClientAddress(req), registering)) return Send(res, *limited);
        Send(res, call(req));
    };
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseArgs(argc, argv);
    g_options = &options;
    // A write to a connection the other side has closed would otherwise end the whole process; now
    // it fails as an ordinary error on that one socket.
    std::signal(SIGPIPE, SIG_IGN);
    scores::ScoreService service(options.service);
    httplib::Server server;
    const int threads = options.threads;
    // httplib takes ownership of the pool. A submission holds its thread while Redis waits for
    // replicas, so the thread count bounds how many can be in progress at once.
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // Requests here are small JSON objects. A larger body is refused with 413 before a handler
    // sees it, and the error handler below supplies the message.
    server.set_payload_max_length(16 * 1024);
    // Headers and body go out in two writes: without this, each answer waits for a delayed ACK.
    server.set_tcp_nodelay(true);
    // A client that stalls while sending or receiving gives its thread back after five seconds.
    server.set_read_timeout(5, 0);
    server.set_write_timeout(5, 0);

    // Registered without the Api wrapper, so frequent probes use up no address limit. It asks
    // Redis as well, so an instance that cannot reach the primary reports 503 even though it is
    // running.
    server.Get("/api/health", [](const httplib::Request&, httplib::Response& res) {
        std::string error;
        scores::Reply pong = Redis().Command({"PING"}, error);
        Answer a;
        if (!pong || pong.IsError())
            a = scores::Error(503, "no Redis primary: " + (pong ? pong.Str() : error));
        else
            a.body = {{"ok", true}, {"primary", Redis().PrimaryAddress()}};
        Send(res, a);
    });
    server.Post("/api/players",
                Api(service, true, [&](const httplib::Request& req) { return service.Register(Redis(), req.body); }));
    // matches[0] is the whole path, so the captured parts start at 1. The patterns exclude
    // slashes, which keeps a board name or an id to one path segment.
    server.Post(R"(/api/boards/([^/]+)/scores)", Api(service, false, [&](const httplib::Request& req) {
                    return service.Submit(Redis(), req.matches[1], Bearer(req), req.body);
                }));
    server.Get(R"(/api/boards/([^/]+)/players/([^/]+))", Api(service, false, [&](const httplib::Request& req) {
                   return service.PlayerRank(Redis(), req.matches[1], req.matches[2]);
               }));
    // A query parameter that is absent arrives as empty text, and the service then uses its
    // default.
    server.Get(R"(/api/boards/([^/]+)/top)", Api(service, false, [&](const httplib::Request& req) {
                   return service.Top(Redis(), req.matches[1], req.get_param_value("start"),
                                      req.get_param_value("count"));
               }));
    server.Get(R"(/api/boards/([^/]+)/around/([^/]+))", Api(service, false, [&](const httplib::Request& req) {
                   return service.Around(Redis(), req.matches[1], req.matches[2], req.get_param_value("count"));
               }));

    // Catches what a handler throws, such as a failing random generator. The detail goes to the
    // log, while the client gets only a general 500.
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
        std::string what = "unknown";
        try {
            // An exception_ptr can be looked into only by throwing it again. Types not derived
            // from std::exception keep the text "unknown".
            std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {}
        std::fprintf(stderr, "borough-scores: request failed: %s\n", what.c_str());
        Send(res, scores::Error(500, "the service failed on this request"));
    });
    // httplib calls this for error statuses set by the handlers too, not only for its own. Without
    // the body test, a 409 or 422 from the service would lose its message.
    server.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        if (!res.body.empty()) return;  // an answer of ours
        if (res.status == 404)
            Send(res, scores::Error(404, "no such operation: " + req.method + " " + req.path.substr(0, 80)));
        else if (res.status == 413)
            Send(res, scores::Error(413, "the request body is too large"));
        else
            Send(res, scores::Error(res.status, "the request was refused"));
    });
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        // Paths hold ids and board names only; the token travels in a header, never logged.
        std::fprintf(stderr, "%s %s %d\n", req.method.c_str(), req.path.c_str(), res.status);
    });

    // Leaves at once, without destructors, and cuts off requests in progress. Scores and counters
    // live in Redis, so there is nothing to write out, and _Exit is among the few calls allowed in
    // a signal handler.
    std::signal(SIGTERM, [](int) { std::_Exit(0); });
    std::fprintf(stderr, "borough-scores: listening on %s:%d, at most %.3g coins a second\n", options.bind.c_str(),
                 options.port, options.service.maxPerSecond);
    // Blocks for as long as the server runs; false means that listening failed, for instance
    // because the port is taken.
    if (!server.listen(options.bind.c_str(), options.port)) {
        std::fprintf(stderr, "borough-scores: cannot listen on %s:%d\n", options.bind.c_str(), options.port);
        return 1;
    }
    return 0;
}
