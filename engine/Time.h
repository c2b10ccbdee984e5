#pragma once
// Frame clock of the running engine. In headless runs the frame time is fixed (1/30 s).
#include <cstdint>

namespace eng {

class Time {
public:
    /// Seconds of game time covered by the current frame (scaled).
    static double deltaTime();
    /// The fixed physics step, 0.02 s.
    static double fixedDeltaTime();
    /// Game time since the engine started (scaled).
    static double time();
    /// Time of the current fixed step.
    static double fixedTime();
    /// Unscaled seconds since start (real frame time summed).
    static double unscaledTime();
    static double unscaledDeltaTime();
    static int64_t frameCount();
    static int64_t fixedStepCount();
    static double timeScale();
    static void SetTimeScale(double s);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Driven by the engine's frame loop.
    static void BeginFrame(double realDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static bool InFixedStep();
    static void Reset();
};

}  // namespace eng
