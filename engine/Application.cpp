/*
 * Keeps the application's paths, clock settings, device model, opened URLs and quit flag in one
 * process-wide AppState, which the static methods reach through S(). Most of them just read or
 * write a field; the wall clock, the profile folder and URL opening do more. Nothing here locks
 * the state.
 */
#include "engine/Application.h"

#include <chrono>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Platform.h"

namespace eng {
namespace {
struct AppState {
    std::string dataPath = "./profile";
    std::string assetsPath = "./assets";
    int64_t clockOffset = 0;
    int64_t fixedClock = 0;
    std::string deviceModel = "Desktop";
    std::vector<std::string> urls;
    std::function<void(const std::string&)> opener;
    bool quit = false;
};
// Built on the first call, so static initializers in other files can use it whatever their order.
AppState& S() {
    static AppState s;
    return s;
}
}  // namespace

const std::string& Application::PersistentDataPath() { return S().dataPath; }
void Application::SetPersistentDataPath(const std::string& path) {
    S().dataPath = path;
    // With an error_code, a failure to create the folder is logged instead of thrown, and the new
    // path stays set.
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) Log::Error("cannot create profile folder " + path + ": " + ec.message());
}
const std::string& Application::AssetsPath() { return S().assetsPath; }
void Application::SetAssetsPath(const std::string& path) { S().assetsPath = path; }

int64_t Application::WallClockSeconds() {
    // Zero means no fixed clock. The offset applies to both sources: fixed 1000 with offset 60
    // gives 1060.
    if (S().fixedClock != 0) return S().fixedClock + S().clockOffset;
    return Platform::Time().UtcSeconds() + S().clockOffset;
}
void Application::SetWallClockOffset(int64_t seconds) { S().clockOffset = seconds; }
int64_t Application::WallClockOffset() { return S().clockOffset; }
void Application::SetFixedWallClock(int64_t seconds) { S().fixedClock = seconds; }

std::string Application::DeviceModel() { return S().deviceModel; }
void Application::SetDeviceModel(const std::string& model) { S().deviceModel = model; }

void Application::OpenURL(const std::string& url) {
    // Recorded first, so the list holds the URL even when no opener is set.
    S().urls.push_back(url);
    Log::Info("open URL " + url);
    if (S().opener) S().opener(url);
}
const std::vector<std::string>& Application::OpenedUrls() { return S().urls; }
void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { S().opener = std::move(opener); }

void Application::Quit() { S().quit = true; }
bool Application::QuitRequested() { return S().quit; }
void Application::ResetQuit() { S().quit = false; }

}  // namespace eng
