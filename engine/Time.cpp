/*
 * Keeps one process-wide clock, advanced by BeginFrame for each frame and by BeginFixedStep for
 * each physics step. Between BeginFixedStep and EndFixedStep, deltaTime() and time() answer with
 * the fixed step's values, so the two calls must come in pairs. The state has no lock, so callers
 * must not use it from several threads at once.
 */
#include "engine/Time.h"

#include "engine/Coroutine.h"

namespace eng {
namespace {
struct TimeState {
    double delta = 0, time = 0, fixedTime = 0, unscaled = 0, unscaledDelta = 0, scale = 1;
    int64_t frames = 0, fixedSteps = 0;
    int targetFps = 30;
    bool inFixed = false;
};
TimeState& T() {
    static TimeState t;
    return t;
}
}  // namespace

double Time::deltaTime() { return T().inFixed ? fixedDeltaTime() : T().delta; }
double Time::fixedDeltaTime() { return 0.02; }
double Time::time() { return T().inFixed ? T().fixedTime : T().time; }
double Time::fixedTime() { return T().fixedTime; }
double Time::unscaledTime() { return T().unscaled; }
double Time::unscaledDeltaTime() { return T().unscaledDelta; }
int64_t Time::frameCount() { return T().frames; }
int64_t Time::fixedStepCount() { return T().fixedSteps; }
double Time::timeScale() { return T().scale; }
void Time::SetTimeScale(double s) { T().scale = s < 0 ? 0 : s; }
int Time::targetFrameRate() { return T().targetFps; }
void Time::SetTargetFrameRate(int fps) { T().targetFps = fps; }

void Time::BeginFrame(double realDelta) {
    auto& t = T();
    t.unscaledDelta = realDelta;
    t.unscaled += realDelta;
    // Only game time is scaled: a real 0.1 s at scale 0.5 adds 0.05 to time and 0.1 to unscaled.
    t.delta = realDelta * t.scale;
    t.time += t.delta;
    ++t.frames;
}
void Time::BeginFixedStep() {
    T().inFixed = true;
    T().fixedTime += fixedDeltaTime();
}
void Time::EndFixedStep() {
    T().inFixed = false;
    ++T().fixedSteps;
}
bool Time::InFixedStep() { return T().inFixed; }
void Time::Reset() { T() = TimeState{}; }

namespace detail {
// Unlike Time::time(), this gives the frame's game time even inside a fixed step.
double GameTimeNow() { return T().time; }
double RealTimeNow() { return T().unscaled; }
int64_t FrameCountNow() { return T().frames; }
int64_t FixedStepCountNow() { return T().fixedSteps; }
}  // namespace detail

}  // namespace eng
