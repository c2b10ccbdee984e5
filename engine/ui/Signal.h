#pragma once
// A list of listeners called in the order they were added. Invoke is safe against change: a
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
        // Walks the listeners in id order (the order added) without copying the list, so that a
        // frame's signals allocate nothing: each step finds the next id still there, so one
        // removed meanwhile is skipped, and those added during the call (ids above `last`) wait
        // for the next one. Each listener runs from its own copy (small captures stay in the
        // function object), as it may remove itself or destroy the signal's owner.
        auto alive = alive_;
        const ListenerId last = lastId_;
        ListenerId prev = 0;
        for (;;) {
            const std::pair<ListenerId, Listener>* next = nullptr;
            for (const auto& e : listeners_)
                if (e.first > prev) {
                    next = &e;
                    break;
                }
            if (!next || next->first > last) return;
            prev = next->first;
            Listener fn = next->second;
            if (fn) fn(args...);
            if (!*alive) return;
        }
    }

private:
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId lastId_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng
