#include "app/DesktopMain.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/SaveTransferBackend.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/headless/ScenarioScript.h"
#include "scenes/art/GameArt.h"

namespace borough {

namespace {

// Where a copied save is kept as a file: the player's documents folder ($XDG_DOCUMENTS_DIR, then
// ~/Documents), else the home folder, else the profile's exports/.
std::string ExportFolder(const std::string& profile) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (const char* docs = std::getenv("XDG_DOCUMENTS_DIR"); docs && *docs && fs::is_directory(docs, ec)) return docs;
    if (const char* home = std::getenv("HOME"); home && *home) {
        if (fs::is_directory(fs::path(home) / "Documents", ec)) return (fs::path(home) / "Documents").string();
        if (fs::is_directory(home, ec)) return home;
    }
    return profile + "/exports";
}

}  // namespace

int RunDesktopGame(const HostOptions& options, const std::string& script, const std::string& screenshot,
                   double screenshotAt, ProfileLock* lock, int width, int height) {
    ScenarioScript scenario;
    ScenarioError error;
    if (!script.empty() && !scenario.ParseFile(script, error)) {
        std::cerr << "borough: " << error.message << "\n";
        return 2;
    }
    GameHost host(options);
    desk::DesktopBackend backend;
    host.screenshotHandler = [&backend](const std::string& path, std::string& err) {
        return backend.SaveScreenshot(path, &err);
    };
    // A copied save goes to the system clipboard and a file in the player's documents.
    SaveTransferPlatform transfer = MemoryTransferPlatform(ExportFolder(options.dataDir), std::make_shared<std::string>());
    transfer.copy = [](const std::string& text) { return desk::DesktopBackend::SetClipboardText(text); };
    transfer.paste = [] { return desk::DesktopBackend::ClipboardText(); };
    host.transferPlatform = transfer;

    desk::DesktopOptions d;
    d.width = width;
    d.height = height;
    host.ListenForRequests(lock);
    host.onShowRequest = [&backend] { backend.Raise(); };
    d.setup = [&host] { host.Boot(); };
    d.step = [&host](double dt) { host.Frame(dt); };
    d.poll = [&host] { host.Poll(); };  // also while hidden, unfocused or paused
    d.screenshotPath = screenshot;
    d.pictures = GameArt();
    d.cacheDir = options.dataDir + "/cache";
    d.screenshotAt = screenshot.empty() ? 0 : screenshotAt;
    d.quitAfterScreenshot = true;
    d.shutdownOnClose = false;  // the host quits the game below
    // A script plays on fixed frames so it behaves as it does headless; the window stays
    // open for play once the script is done.
    if (!script.empty()) d.fixedFrameTime = ScenarioScript::kFrameTime;
    ScenarioScript::Cursor cursor;
    bool scriptDone = script.empty();
    bool failed = false;
    // For the start-up and memory benchmarks: BOROUGH_BENCH_FRAMES=N prints the wall clock
    // (ns) at which the first frame was presented (not the start of the next frame, which
    // waits out the rest of the first frame's thirtieth of a second), then when the first
    // frame of the next scene (the town, after the launcher's short wait) was, and quits as
    // a player would after N frames.
    const char* benchFrames = std::getenv("BOROUGH_BENCH_FRAMES");
    const long quitAfter = benchFrames ? std::strtol(benchFrames, nullptr, 10) : 0;
    long shown = 0;
    std::string firstScene;
    bool nextSceneShown = false;
    d.perFrame = [&](double) {
        if (quitAfter > 0) {
            const std::string scene = eng::Engine::Exists() ? eng::Engine::Get().sceneName() : "";
            if (shown == 1) {
                std::cout << "first frame shown at " << backend.firstFrameShownNs() << " ns\n" << std::flush;
                firstScene = scene;
            } else if (shown > 1 && !nextSceneShown && scene != firstScene) {
                // The scene changed during the last frame's step, so that frame showed it.
                nextSceneShown = true;
                std::cout << "first frame of the next scene shown at " << backend.lastFrameShownNs() << " ns\n"
                          << std::flush;
            }
            if (shown++ >= quitAfter) {
                eng::Application::Quit();
                return true;
            }
        }
        while (!scriptDone) {
            switch (scenario.Advance(cursor, host, std::cout, error, [&](long long s) { host.ShiftClock(s); })) {
                case ScenarioScript::Progress::NeedFrame: return true;
                case ScenarioScript::Progress::Done: scriptDone = true; break;
                case ScenarioScript::Progress::Failed:
                    failed = true;
                    std::cerr << "borough: " << error.message << "\n";
                    return false;
            }
        }
        return true;
    };
    if (!backend.Open(d)) {
        std::cerr << "borough: cannot open the game window (see the log); try --headless --script FILE\n";
        return 1;
    }
    int rc = backend.Run();
    host.Stop(true);
    return failed ? 2 : rc;
}

}  // namespace borough
