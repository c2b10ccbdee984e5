/*
 * Sends command batches to a Redis primary and resends them when the connection or the primary
 * changes. Pipeline drives the loop: it reuses the open connection or has Connect find one, hands
 * the batch to Send, and drops the connection when Send asks for a retry. The connection and the
 * primary's address are shared state, which Connect sets together once the server has confirmed
 * its role. Dropping the connection leaves the address in place, so error texts and callers can
 * still name the last primary.
 */
#include "server/RedisLink.h"

#include <thread>

namespace scores {

namespace {

using Clock = std::chrono::steady_clock;

// Splits into whole seconds and the rest in microseconds: 1500 ms gives 1 s and 500000 us.
timeval ToTimeval(std::chrono::milliseconds ms) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(ms.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((ms.count() % 1000) * 1000);
    return tv;
}

std::unique_ptr<redisContext, void (*)(redisContext*)> Open(const HostPort& at, std::chrono::milliseconds timeout,
                                                            std::chrono::milliseconds answerTimeout,
                                                            std::string& error) {
    std::unique_ptr<redisContext, void (*)(redisContext*)> c(
        redisConnectWithTimeout(at.host.c_str(), at.port, ToTimeval(timeout)), redisFree);
    // hiredis reports most failures in a context that is not null but has err set, so both are
    // tested. The text is copied out before the return frees that context.
    if (!c || c->err) {
        error = at.host + ":" + std::to_string(at.port) + ": " + (c ? c->errstr : "cannot allocate a connection");
        return {nullptr, redisFree};
    }
    // The connect timeout covers only connecting; this one bounds each later wait on the socket.
    redisSetTimeout(c.get(), ToTimeval(answerTimeout));
    return c;
}

Reply Run(redisContext* c, const std::vector<std::string>& argv) {
    std::vector<const char*> args;
    std::vector<size_t> lens;
    for (const std::string& a : argv) {
        // These pointers borrow from argv, and the explicit lengths let an argument hold spaces or
        // zero bytes.
        args.push_back(a.data());
        lens.push_back(a.size());
    }
    Reply out;
    out.r.reset(static_cast<redisReply*>(redisCommandArgv(c, static_cast<int>(args.size()), args.data(), lens.data())));
    return out;
}

// A reply that means "ask the Sentinels again": this server stopped being the primary.
bool IsFailoverError(const Reply& r) {
    if (!r.IsError()) return false;
    const std::string s = r.Str();
    // Searching backwards from position 0 can match only at the start, so an error that merely
    // mentions one of these words later on goes back to the caller.
    return s.rfind("READONLY", 0) == 0 || s.rfind("LOADING", 0) == 0 || s.rfind("MASTERDOWN", 0) == 0;
}

}  // namespace

std::vector<HostPort> ParseHostPorts(const std::string& text, std::string& error) {
    std::vector<HostPort> out;
    size_t start = 0;
    // With <= a trailing comma or an empty text still yields one last empty item, which is then
    // rejected as not host:port.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(start, end - start);
        // The last colon splits the item, so a host may hold colons itself: "::1:6379" gives "::1"
        // and 6379.
        const size_t colon = item.rfind(':');
        int port = 0;
        if (colon == std::string::npos || colon == 0) {
            error = "\"" + item + "\" is not host:port";
            return {};
        }
        try {
            size_t used = 0;
            port = std::stoi(item.substr(colon + 1), &used);
            // Comparing used with the digits' length refuses trailing text such as "6379x". The
            // throw shares the handler with stoi's own exceptions.
            if (used != item.size() - colon - 1 || port < 1 || port > 65535) throw std::out_of_range("port");
        } catch (const std::exception&) {
            error = "\"" + item + "\" has no port from 1 to 65535";
            return {};
        }
        out.push_back({item.substr(0, colon), port});
        start = end + 1;
    }
    if (out.empty()) error = "no addresses";
    return out;
}

std::string RedisLink::PrimaryAddress() const {
    return primary_.port ? primary_.host + ":" + std::to_string(primary_.port) : "";
}

// Tries the Sentinels in their configured order and stops at the first whose primary confirms its
// role. Each failure overwrites error, so the last one is reported.
bool RedisLink::Connect(std::string& error) {
    for (const HostPort& sentinel : options_.sentinels) {
        auto s = Open(sentinel, options_.connectTimeout, options_.connectTimeout, error);
        if (!s) continue;
        Reply addr = Run(s.get(), {"SENTINEL", "get-master-addr-by-name", options_.primaryName});
        if (!addr || addr->type != REDIS_REPLY_ARRAY || addr->elements != 2) {
            error = "sentinel " + sentinel.host + ":" + std::to_string(sentinel.port) + " knows no primary \"" +
                    options_.primaryName + "\"";
            continue;
        }
        HostPort found{std::string(addr->element[0]->str, addr->element[0]->len), 0};
        found.port = std::atoi(addr->element[1]->str);
        auto c = Open(found, options_.connectTimeout, options_.commandTimeout, error);
        if (!c) continue;
        // A Sentinel may still name the old primary for a moment after a failover: ask it.
        Reply role = Run(c.get(), {"ROLE"});
        if (!role || role->type != REDIS_REPLY_ARRAY || role->elements < 1 ||
            std::string(role->element[0]->str, role->element[0]->len) != "master") {
            error = found.host + ":" + std::to_string(found.port) + " is not the primary (yet)";
            continue;
        }
        ctx_ = std::move(c);
        primary_ = found;
        return true;
    }
    if (options_.sentinels.empty()) error = "no sentinels configured";
    return false;
}

std::vector<Reply> RedisLink::Send(const std::vector<std::vector<std::string>>& commands, bool& retry,
                                   std::string& error) {
    retry = false;
    std::vector<Reply> out;
    for (const auto& argv : commands) {
        std::vector<const char*> args;
        std::vector<size_t> lens;
        for (const std::string& a : argv) {
            args.push_back(a.data());
            lens.push_back(a.size());
        }
        // This only queues the command in the context's output buffer, copying the arguments, so
        // args and lens may end with each pass.
        if (redisAppendCommandArgv(ctx_.get(), static_cast<int>(args.size()), args.data(), lens.data()) != REDIS_OK) {
            error = ctx_->errstr;
            retry = true;
            return {};
        }
    }
    for (size_t i = 0; i < commands.size(); ++i) {
        void* raw = nullptr;
        // The first call flushes the queue; replies then arrive in the order of the commands.
        if (redisGetReply(ctx_.get(), &raw) != REDIS_OK || !raw) {
            error = std::string("primary ") + PrimaryAddress() + ": " + ctx_->errstr;
            retry = true;
            return {};
        }
        Reply r;
        r.r.reset(static_cast<redisReply*>(raw));
        if (IsFailoverError(r)) {
            error = "primary " + PrimaryAddress() + ": " + r.Str();
            // The loop keeps reading after a failover error, but the whole batch is discarded
            // below, even replies that succeeded.
            retry = true;
        }
        out.push_back(std::move(r));
    }
    if (retry) return {};
    return out;
}

std::vector<Reply> RedisLink::Pipeline(const std::vector<std::vector<std::string>>& commands, std::string& error) {
    // The deadline is tested only after a failed attempt, so at least one is made, and one already
    // running may end past it.
    const auto deadline = Clock::now() + options_.retryFor;
    for (;;) {
        if (ctx_ || Connect(error)) {
            bool retry = false;
            std::vector<Reply> out = Send(commands, retry, error);
            if (!retry) {
                error.clear();
                return out;
            }
            // A retry resends the whole batch on a new connection, including commands the old
            // server may already have run.
            Drop();
        }
        if (Clock::now() >= deadline) return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

Reply RedisLink::Command(const std::vector<std::string>& argv, std::string& error) {
    std::vector<Reply> out = Pipeline({argv}, error);
    if (out.empty()) return Reply{};
    // A Reply owns its data through a unique_ptr and cannot be copied, so it is moved out of the
    // vector.
    return std::move(out.front());
}

}  // namespace scores
