#pragma once
// Flags of the running session that every layer may read. The session controller
// (session/PlaneGameManager) and the interface (ui/CanvasManager) set them; their own names
// for them (`PlaneGameManager::isSpeedUp`, `CanvasManager::isUILayer`, ...) refer to these.
#include <set>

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
    /// The windows open over the city, each once however often it says so: isUILayer holds
    /// while any is open, so closing one of two stacked windows keeps it.
    static inline std::set<const void*> openWindows;
    static void WindowShown(const void* window) {
        openWindows.insert(window);
        isUILayer = true;
    }
    static void WindowHidden(const void* window) {
        openWindows.erase(window);
        isUILayer = !openWindows.empty();
    }
    /// A window that covers the whole HUD is open (the lucky wheel, the exchange). Counted
    /// like the windows above: closing the top of two such windows keeps it.
    static inline bool isOtherLayerOpen = false;
    static inline std::set<const void*> otherLayers;
    static void OtherLayerShown(const void* window) {
        otherLayers.insert(window);
        isOtherLayerOpen = true;
    }
    static void OtherLayerHidden(const void* window) {
        otherLayers.erase(window);
        isOtherLayerOpen = !otherLayers.empty();
    }
    /// A new scene: no window of the last one is open any more.
    static void NoWindowShown() {
        openWindows.clear();
        isUILayer = false;
        otherLayers.clear();
        isOtherLayerOpen = false;
    }

    static constexpr float kSpeedUpFactor = 2.0f;
};
