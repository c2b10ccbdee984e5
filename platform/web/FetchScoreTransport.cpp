// The page's wire to the score service: the browser's fetch (emscripten's fetch API). Answers
// arrive between frames on the page's one thread; Poll runs their callbacks in the game loop.
// The address "/" means the page's own site (nginx serves the API beside the game).
#include <emscripten/fetch.h>

#include <cstring>
#include <vector>

#include "platform/net/ScoreTransports.h"

namespace {

using Done = std::function<void(const ScoreAnswer&)>;

struct Shared {
    std::vector<std::pair<ScoreAnswer, Done>> answers;
};

struct InFlight {
    std::shared_ptr<Shared> shared;
    Done done;
    ScoreRequest request;  // keeps the body and the header texts alive while fetch reads them
    std::string authorization;
    std::vector<const char*> headers;
};

void Finish(emscripten_fetch_t* fetch, bool reached) {
    auto* flight = static_cast<InFlight*>(fetch->userData);
    ScoreAnswer a;
    if (reached && fetch->status > 0) {
        a.status = fetch->status;
        a.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    } else {
        a.error = "the browser could not reach the score server (offline?)";
    }
    flight->shared->answers.emplace_back(std::move(a), std::move(flight->done));
    delete flight;
    emscripten_fetch_close(fetch);
}

class FetchScoreTransport : public ScoreTransport {
public:
    explicit FetchScoreTransport(std::string address) : address_(std::move(address)) {
        if (address_ == "/") address_.clear();
        while (!address_.empty() && address_.back() == '/') address_.pop_back();
    }

    void Send(ScoreRequest request, Done done) override {
        auto* flight = new InFlight{shared_, std::move(done), std::move(request), {}, {}};
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strncpy(attr.requestMethod, flight->request.method.c_str(), sizeof(attr.requestMethod) - 1);
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        flight->headers = {"Content-Type", "application/json"};
        if (!flight->request.token.empty()) {
            flight->authorization = "Bearer " + flight->request.token;
            flight->headers.push_back("Authorization");
            flight->headers.push_back(flight->authorization.c_str());
        }
        flight->headers.push_back(nullptr);
        attr.requestHeaders = flight->headers.data();
        if (!flight->request.body.empty()) {
            attr.requestData = flight->request.body.data();
            attr.requestDataSize = flight->request.body.size();
        }
        attr.userData = flight;
        attr.onsuccess = [](emscripten_fetch_t* f) { Finish(f, true); };
        // An HTTP error status arrives here too, with its body: still an answer.
        attr.onerror = [](emscripten_fetch_t* f) { Finish(f, f->status > 0); };
        const std::string url = address_ + flight->request.path;
        emscripten_fetch(&attr, url.c_str());
    }

    void Poll() override {
        std::vector<std::pair<ScoreAnswer, Done>> now;
        now.swap(shared_->answers);
        for (auto& [answer, done] : now)
            if (done) done(answer);
    }

private:
    std::string address_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace

std::shared_ptr<ScoreTransport> MakeScoreTransport(const std::string& address) {
    return std::make_shared<FetchScoreTransport>(address);
}
