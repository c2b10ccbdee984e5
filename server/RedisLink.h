#pragma once
// One connection to the Redis primary, found through the Sentinels. Each request thread of the
// service owns one (the service keeps no other state). A command that fails because the
// connection broke or the server is no longer the primary (a failover) drops the connection,
// asks the Sentinels again and retries until the deadline.
#include <hiredis.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace scores {

struct HostPort {
    std::string host;
    int port = 0;
};

/// "host:port,host:port" -> the list; empty with `error` set on a bad entry.
std::vector<HostPort> ParseHostPorts(const std::string& text, std::string& error);

struct RedisOptions {
    std::vector<HostPort> sentinels;
    std::string primaryName = "borough";
    /// How long one command may keep retrying through a failover.
    std::chrono::milliseconds retryFor{8000};
    std::chrono::milliseconds connectTimeout{500};
    /// Longest wait for one answer (above the service's WAIT timeout, which Redis answers itself).
    std::chrono::milliseconds commandTimeout{3000};
};

/// A reply, owned.
struct Reply {
    std::unique_ptr<redisReply, void (*)(void*)> r{nullptr, freeReplyObject};
    const redisReply* operator->() const { return r.get(); }
    explicit operator bool() const { return r != nullptr; }
    bool IsError() const { return r && r->type == REDIS_REPLY_ERROR; }
    std::string Str() const { return r && r->str ? std::string(r->str, r->len) : std::string(); }
};

class RedisLink {
public:
    explicit RedisLink(RedisOptions options) : options_(std::move(options)) {}

    /// Runs one command (argv form: no quoting, nothing an argument holds changes the command).
    /// Retries through failovers; an empty reply with `error` set when none answered in time.
    /// A Redis error reply (other than a failover's) is returned as is.
    Reply Command(const std::vector<std::string>& argv, std::string& error);
    /// Several commands sent together, answers in order (same retry rules, all or none).
    std::vector<Reply> Pipeline(const std::vector<std::vector<std::string>>& commands, std::string& error);

    /// The primary's address last found ("" before the first).
    std::string PrimaryAddress() const;

private:
    bool Connect(std::string& error);
    void Drop() { ctx_.reset(); }
    std::vector<Reply> Send(const std::vector<std::vector<std::string>>& commands, bool& retry, std::string& error);

    RedisOptions options_;
    std::unique_ptr<redisContext, void (*)(redisContext*)> ctx_{nullptr, redisFree};
    HostPort primary_;
};

}  // namespace scores
