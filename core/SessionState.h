#pragma once
// Flags of the running session that every layer may read. The session controller
// (session/PlaneGameManager) and the interface (ui/CanvasManager) set them; their own names
// for them (`PlaneGameManager::isSpeedUp`, `CanvasManager::isUILayer`, ...) refer to these.
struct SessionState {
    /// The application is in the background.
    static inline bool isBack = false;
    /// The speed-up boost runs (earning speed x kSpeedUpFactor).
    static inline bool isSpeedUp = false;
    /// The income-up boost runs.
    static inline bool isIncomeUp = false;
    /// The first-run tutorial is running.
    static inline bool isGuideStep = false;
    /// A window is open over the city: the world ignores taps, gift boxes wait.
    static inline bool isUILayer = false;

    static constexpr float kSpeedUpFactor = 2.0f;
};
