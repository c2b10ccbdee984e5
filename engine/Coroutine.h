#pragma once
// Timed sequences as C++20 coroutines. A component starts one with StartCoroutine(Seq());
// the body waits with co_await WaitSeconds(s), NextFrame(), NextFixedStep(),
// WaitRealSeconds(s) or another Coroutine (which runs to its end first). A sequence ends
// when its object is destroyed or deactivated, or by StopCoroutine. No threads.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

enum class WaitKind { None, Frame, FixedStep, GameTime, RealTime };

class Coroutine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;          // game or real time to reach
        int64_t frame = 0;         // frame / fixed step counter when the wait began
        std::coroutine_handle<promise_type> child;   // innermost runs first
        std::coroutine_handle<promise_type> parent;

        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Sequence frames come from a small pool of recycled blocks: a hint or an effect that
        // starts a sequence every few seconds allocates nothing once its size has been used.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : h_(h) {}
    Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) { Reset(); h_ = std::exchange(o.h_, {}); }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    Handle Release() { return std::exchange(h_, {}); }
    bool Valid() const { return static_cast<bool>(h_); }

    // Awaiting a Coroutine runs it as a nested sequence of the caller.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    void await_suspend(Handle caller) noexcept {
        caller.promise().child = h_;
        h_.promise().parent = caller;
        caller.promise().wait = WaitKind::None;
    }
    void await_resume() const noexcept {}

private:
    void Reset() { if (h_) { h_.destroy(); h_ = {}; } }
    Handle h_;
};

namespace detail {
double GameTimeNow();
double RealTimeNow();
int64_t FrameCountNow();
int64_t FixedStepCountNow();
}  // namespace detail

/// Waits `seconds` of game time (resumes on the first frame at or after that time).
struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept {
        h.promise().wait = WaitKind::GameTime;
        h.promise().until = detail::GameTimeNow() + seconds;
    }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of unscaled real time.
struct WaitRealSeconds {
    double seconds;
    explicit WaitRealSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept {
        h.promise().wait = WaitKind::RealTime;
        h.promise().until = detail::RealTimeNow() + seconds;
    }
    void await_resume() const noexcept {}
};

/// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Frame;
        h.promise().frame = detail::FrameCountNow();
    }
    void await_resume() const noexcept {}
};

/// Resumes after the next fixed (physics) step.
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept {
        h.promise().wait = WaitKind::FixedStep;
        h.promise().frame = detail::FixedStepCountNow();
    }
    void await_resume() const noexcept {}
};

/// Identifies a running sequence for StopCoroutine.
struct CoroutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const CoroutineId&) const = default;
};

}  // namespace eng
