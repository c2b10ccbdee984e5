#pragma once
// A list of listeners called in the order they were added. Invoke runs over a copy, so a
// listener may add or remove listeners, or even destroy the signal's owner; one removed
// during an invocation is not called later in it, and none is called once the signal died.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    Signal() = default;
    Signal(const Signal& o) : listeners_(o.listeners_), lastId_(o.lastId_) {}
    Signal& operator=(const Signal& o) {
        listeners_ = o.listeners_;
        lastId_ = o.lastId_;
        return *this;
    }
    ~Signal() { *alive_ = false; }

    /// Adds a listener; the id can remove it again.
    ListenerId AddListener(Listener fn) {
        listeners_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void RemoveListener(ListenerId id) {
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& e) { return e.first == id; }),
                         listeners_.end());
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    /// The ids of the listeners added now, in order.
    std::vector<ListenerId> ListenerIds() const {
        std::vector<ListenerId> ids;
        for (auto& e : listeners_) ids.push_back(e.first);
        return ids;
    }

    void Invoke(Args... args) const {
        auto alive = alive_;
        auto copy = listeners_;
        for (auto& [id, fn] : copy) {
            if (!*alive) return;
            if (!Has(id)) continue;
            if (fn) fn(args...);
        }
    }

private:
    bool Has(ListenerId id) const {
        return std::any_of(listeners_.begin(), listeners_.end(), [id](auto& e) { return e.first == id; });
    }
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId lastId_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng
