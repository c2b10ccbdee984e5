#pragma once
// Application services: folders, pause/resume reports, open-URL, device model, wall clock.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Application {
public:
    /// The profile folder (settings database, data/ record files, logs); created on demand.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    /// The folder holding config/, language/ and ui/ (found next to the binary or set).
    static const std::string& AssetsPath();
    static void SetAssetsPath(const std::string& path);

    /// Wall clock in seconds since 1970 (UTC). Scripted in headless runs.
    static int64_t WallClockSeconds();
    /// Offset (seconds) added to the system clock; the scenario driver moves it.
    static void SetWallClockOffset(int64_t seconds);
    static int64_t WallClockOffset();
    /// A fixed wall clock (for tests); `0` returns to the system clock plus offset.
    static void SetFixedWallClock(int64_t seconds);

    static std::string DeviceModel();
    static void SetDeviceModel(const std::string& model);

    /// Records the URL and asks the platform to open it (desktop: xdg-open is not run in tests).
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();
    static void SetUrlOpener(std::function<void(const std::string&)> opener);

    /// Quit request from the game (the frame loop ends after the current frame).
    static void Quit();
    static bool QuitRequested();
    static void ResetQuit();
};

}  // namespace eng
