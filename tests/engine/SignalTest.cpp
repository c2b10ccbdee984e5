// Signals whose listeners change the listener list, or end the signal, while it runs.
#include "engine/ui/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using eng::Signal;

// Listeners that write their name to one log, so each test reads the order of the calls.
class SignalTest : public ::testing::Test {
protected:
    Signal<int>::ListenerId Add(const std::string& name) {
        return signal.AddListener([this, name](int n) { log.push_back(name + std::to_string(n)); });
    }
    std::vector<std::string> Run(int n) {
        log.clear();
        signal.Invoke(n);
        return log;
    }
    using Log = std::vector<std::string>;

    Signal<int> signal;
    Log log;
};

TEST_F(SignalTest, ListenerThatRemovesItselfRunsThisTimeOnlyAndTheOthersStillRun) {
    Add("a");
    Signal<int>::ListenerId self = 0;
    self = signal.AddListener([&](int n) {
        log.push_back("once" + std::to_string(n));
        signal.RemoveListener(self);
    });
    Add("c");
    EXPECT_EQ(Run(1), (Log{"a1", "once1", "c1"}));
    EXPECT_EQ(Run(2), (Log{"a2", "c2"}));
    EXPECT_EQ(signal.listenerCount(), 2u);
}

TEST_F(SignalTest, ListenerRemovedByAnotherWhileRunning) {
    // A window that closes the window after it, and one that closes the window before it.
    Signal<int>::ListenerId first = Add("first");
    Signal<int>::ListenerId later = 0;
    signal.AddListener([&](int n) {
        log.push_back("closer" + std::to_string(n));
        signal.RemoveListener(later);
        signal.RemoveListener(first);
    });
    later = Add("later");
    Add("last");
    // The one already called stays called; the one not reached yet is not called any more.
    EXPECT_EQ(Run(1), (Log{"first1", "closer1", "last1"}));
    EXPECT_EQ(Run(2), (Log{"closer2", "last2"}));
}

TEST_F(SignalTest, ListenerAddedWhileRunningWaitsForTheNextInvocation) {
    Add("a");
    bool added = false;
    signal.AddListener([&](int n) {
        log.push_back("adder" + std::to_string(n));
        if (!added) Add("new");
        added = true;
    });
    Add("c");
    EXPECT_EQ(Run(1), (Log{"a1", "adder1", "c1"}));
    EXPECT_EQ(Run(2), (Log{"a2", "adder2", "c2", "new2"}));
}

TEST_F(SignalTest, RemovingEveryListenerWhileRunningStopsTheRest) {
    Add("a");
    signal.AddListener([&](int n) {
        log.push_back("clear" + std::to_string(n));
        signal.RemoveAllListeners();
        Add("fresh");  // added after the clear: not part of this invocation
    });
    Add("c");
    EXPECT_EQ(Run(1), (Log{"a1", "clear1"}));
    EXPECT_EQ(Run(2), (Log{"fresh2"}));
}

TEST_F(SignalTest, ListenerThatInvokesTheSignalAgainSeesTheListAsItIsThen) {
    Add("a");
    Signal<int>::ListenerId self = 0;
    self = signal.AddListener([&](int n) {
        log.push_back("nest" + std::to_string(n));
        signal.RemoveListener(self);
        signal.Invoke(n + 10);
    });
    Add("c");
    EXPECT_EQ(Run(1), (Log{"a1", "nest1", "a11", "c11", "c1"}));
}

TEST(SignalOwner, ListenerThatDestroysTheSignalsOwnerEndsTheInvocation) {
    // The owner is a window whose close button destroys the window, signal included.
    struct Window {
        Signal<> onClose;
    };
    auto window = std::make_unique<Window>();
    std::vector<std::string> log;
    window->onClose.AddListener([&] {
        log.push_back("destroy");
        window.reset();
    });
    window->onClose.AddListener([&] { log.push_back("after"); });
    window->onClose.Invoke();
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"destroy"}));
}

}  // namespace
