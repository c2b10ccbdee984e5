#include "app/DesktopMain.h"

#include <iostream>

#include "engine/Log.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/headless/ScenarioScript.h"

namespace borough {

int RunDesktopGame(const HostOptions& options, const std::string& script, const std::string& screenshot,
                   double screenshotAt) {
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

    desk::DesktopOptions d;
    d.setup = [&host] { host.Boot(); };
    d.step = [&host](double dt) { host.Frame(dt); };
    d.screenshotPath = screenshot;
    d.screenshotAt = screenshot.empty() ? 0 : screenshotAt;
    d.quitAfterScreenshot = true;
    d.shutdownOnClose = false;  // the host quits the game below
    // A script plays on fixed frames so it behaves as it does headless; the window stays
    // open for play once the script is done.
    if (!script.empty()) d.fixedFrameTime = ScenarioScript::kFrameTime;
    ScenarioScript::Cursor cursor;
    bool scriptDone = script.empty();
    bool failed = false;
    d.perFrame = [&](double) {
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
