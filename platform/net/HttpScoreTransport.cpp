// The desktop's wire to the score service: one worker thread sends the requests in order with
// cpp-httplib's client (keep-alive, short time limits) and hands the answers back; Poll runs
// their callbacks on the game loop. The thread and its queue outlive the transport, so quitting
// never waits for a slow network: the thread ends after its current request.
#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Log.h"
#include "platform/net/ScoreTransports.h"

namespace {

using Done = std::function<void(const ScoreAnswer&)>;

// Owned jointly by the transport and the detached worker, so whichever ends last frees it. The
// mutex guards the queue, the answers and the stop flag alike.
struct Shared {
    std::mutex m;
    std::condition_variable wake;
    std::deque<std::pair<ScoreRequest, Done>> queue;
    std::vector<std::pair<ScoreAnswer, Done>> answers;
    bool stop = false;
};

// Any HTTP response counts as an answer, so a 404 comes back as its status and body. Only when no
// response arrived is the error text filled in, and the status then keeps its default.
ScoreAnswer Exchange(httplib::Client& client, const ScoreRequest& r) {
    httplib::Headers headers;
    if (!r.token.empty()) headers.emplace("Authorization", "Bearer " + r.token);
    httplib::Result res = r.method == "POST" ? client.Post(r.path.c_str(), headers, r.body, "application/json")
                                             : client.Get(r.path.c_str(), headers);
    ScoreAnswer a;
    if (!res) {
        a.error = httplib::to_string(res.error());
        return a;
    }
    a.status = res->status;
    a.body = res->body;
    return a;
}

void Work(std::shared_ptr<Shared> shared, std::string address) {
    httplib::Client client(address);
    client.set_connection_timeout(2, 0);
    client.set_read_timeout(5, 0);
    client.set_write_timeout(5, 0);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    for (;;) {
        std::pair<ScoreRequest, Done> job;
        {
            std::unique_lock<std::mutex> lock(shared->m);
            // The condition is tested before sleeping and after each wake-up, so a request queued
            // while the worker was busy is not missed.
            shared->wake.wait(lock, [&] { return shared->stop || !shared->queue.empty(); });
            // Stop is looked at before the queue: requests still waiting at that moment are
            // dropped and their callbacks never run.
            if (shared->stop) return;
            job = std::move(shared->queue.front());
            shared->queue.pop_front();
        }
        // The lock is released here, so Send and Poll do not wait while the network is slow.
        ScoreAnswer a = Exchange(client, job.first);
        std::lock_guard<std::mutex> lock(shared->m);
        shared->answers.emplace_back(std::move(a), std::move(job.second));
    }
}

class HttpScoreTransport : public ScoreTransport {
public:
    explicit HttpScoreTransport(const std::string& address) : shared_(std::make_shared<Shared>()) {
        const bool known = address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
        if (!known) {
            bad_ = "the score server's address \"" + address + "\" is not http://host:port or https://host";
            eng::Log::Error("leaderboard: " + bad_);
            return;
        }
        // With a bad address the constructor has already returned, so no worker runs and Send
        // answers by itself.
        std::thread(Work, shared_, address).detach();
    }
    ~HttpScoreTransport() override {
        std::lock_guard<std::mutex> lock(shared_->m);
        shared_->stop = true;
        shared_->wake.notify_all();
    }

    void Send(ScoreRequest request, Done done) override {
        std::lock_guard<std::mutex> lock(shared_->m);
        if (!bad_.empty()) {
            ScoreAnswer a;
            a.error = bad_;
            // Queued instead of called here, so that callbacks run from Poll for a bad address
            // too.
            shared_->answers.emplace_back(std::move(a), std::move(done));
            return;
        }
        shared_->queue.emplace_back(std::move(request), std::move(done));
        shared_->wake.notify_one();
    }

    void Poll() override {
        std::vector<std::pair<ScoreAnswer, Done>> now;
        {
            std::lock_guard<std::mutex> lock(shared_->m);
            // The answers are taken out under the lock and the callbacks run after it is released;
            // a callback may therefore call Send, which locks the same mutex.
            now.swap(shared_->answers);
        }
        for (auto& [answer, done] : now)
            if (done) done(answer);
    }

private:
    std::shared_ptr<Shared> shared_;
    std::string bad_;
};

}  // namespace

std::shared_ptr<ScoreTransport> MakeScoreTransport(const std::string& address) {
    return std::make_shared<HttpScoreTransport>(address);
}
