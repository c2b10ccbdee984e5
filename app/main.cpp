// borough: the Merge Borough game. Desktop window by default; --headless runs a scenario.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameHost.h"
#include "app/PlayBot.h"
#include "app/ProfileClaim.h"
#include "app/QuitSignals.h"
#include "app/ServiceBackends.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "platform/headless/ScenarioScript.h"
#ifdef BOROUGH_HAS_DESKTOP
#include "app/DesktopMain.h"
#endif

#ifndef BOROUGH_VERSION
// Used when the build defines no version of its own; --version prints whatever ends up here.
#define BOROUGH_VERSION "dev"
#endif

namespace fs = std::filesystem;

namespace {

// Goes to stdout for --help, followed by the scenario commands, and to stderr after every message
// passed to Fail(). The option loop in main() does not read this text, so an option added or
// changed there has to be changed here by hand.
const char* kUsage =
    "Usage: borough [options]\n"
    "  (no options)            play the game in a window\n"
    "  --headless --script F   run scenario script F with no window (fixed 1/30 s frames)\n"
    "  --headless --bot --simulate HOURS [--seed N] [--report DIR]\n"
    "                          a bot plays HOURS as a keen player and writes a progression\n"
    "                          report to DIR (default bot-report; its profile: DIR/profile,\n"
    "                          started afresh unless --data-dir is given)\n"
    "  --videos                the bot takes every video offer (else it watches none)\n"
    "  --no-breaks             the bot plays the whole time in one session\n"
    "  --no-fast-forward       the bot runs every frame in full, saving once a game second\n"
    "  --script F              run script F in the window (it stays open afterwards)\n"
    "  --data-dir DIR          profile folder (default: ~/.local/share/borough)\n"
    "  --assets DIR            folder holding config/ and language/ (default: next to the binary, or the installed share/borough/assets)\n"
    "  --seed N                seed every random draw of the game\n"
    "  --lang CODE             language: en or zh (default: setting, then system locale)\n"
    "  --notification KEY      started by opening the reminder KEY (e.g. 5_1)\n"
    "  --screenshot FILE       save a picture of the window ...\n"
    "  --screenshot-at S       ... after S seconds of game time (default 3), then quit\n"
    "  --size WxH              the window's shape in points (default 540x960; phones: 390x844)\n"
    "  --help                  this text and the scenario commands\n"
    "  --export-save FILE      write the whole save as the export text into FILE and quit\n"
    "  --import-save FILE      replace the save with the export text in FILE (the town it had is\n"
    "                          kept in the backups) and quit\n"
    "  --version               the version\n"
    "One game plays a profile at a time: a start on a profile in use hands itself to the game\n"
    "running there (it comes to the front; with --notification it shows the reminder) and ends\n"
    "with status 0; a --headless, --bot, --script or --screenshot run is refused (status 1).\n";

// A variable that is set but empty counts as unset, hence the test of the first character. With
// XDG_DATA_HOME=/data the result is /data/borough; with only HOME=/home/u it is
// /home/u/.local/share/borough. The last fallback is relative to the working folder, so main()
// makes the path absolute where it hands it on.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/borough";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/borough";
    return "./borough-profile";
}

/// This program's own file. /proc may be missing (a chroot, a container without it): then the
/// name it was started by, looked up on PATH when it names no folder, as the shell did.
fs::path ThisProgram(const char* argv0) {
    std::error_code ec;
    // The error_code overload reports a missing /proc through ec instead of throwing, which lets
    // the PATH search below take over.
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (!ec) return exe;
    const std::string name = argv0 ? argv0 : "borough";
    if (name.find('/') == std::string::npos)
        if (const char* path = std::getenv("PATH"))
            for (std::string rest = path; !rest.empty();) {
                // Cuts the first entry off rest on each round. For "/usr/bin::/bin" dir is
                // "/usr/bin", then "", then "/bin"; without a colon, substr(0, npos) takes all
                // that is left and rest becomes empty, which ends the loop.
                const size_t colon = rest.find(':');
                const std::string dir = rest.substr(0, colon);
                rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
                // An empty PATH entry means the working folder, as in a shell.
                fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
                if (::access(candidate.c_str(), X_OK) == 0) return fs::weakly_canonical(candidate, ec);
            }
    // Reached when the name holds a slash or no PATH entry matched. weakly_canonical accepts a
    // path that does not exist, and on an error the result is an empty path, which
    // HandOverToWindow() and the reminder command in main() both test for.
    return fs::weakly_canonical(fs::absolute(name, ec), ec);
}

std::string DefaultAssetsDir(const char* argv0) {
    std::error_code ec;
    // For /opt/b/bin/borough the loop below tries /opt/b/bin/assets, /opt/b/assets,
    // /opt/b/share/borough/assets and then ./assets. A folder counts only if it holds config, so
    // an unrelated folder named assets is passed over.
    const fs::path exe = ThisProgram(argv0);
    // Beside the program (a build folder), one up, then where an install puts them (PREFIX/bin
    // and PREFIX/share/borough/assets), then the working folder.
    for (fs::path p : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets",
                       exe.parent_path().parent_path() / "share" / "borough" / "assets", fs::path("assets")})
        if (fs::exists(p / "config", ec)) return p.string();
    // With no match the folder beside the program is returned although it has no config; the
    // caller gets a path in every case, not a sign of failure.
    return (exe.parent_path() / "assets").string();
}

// Status 2 marks a command line that cannot be carried out, and the usage text follows the
// message. Failures while starting or running print their message directly, without the usage.
int Fail(const std::string& msg) {
    std::cerr << "borough: " << msg << "\n" << kUsage;
    return 2;
}

#if defined(BOROUGH_WINDOW_PROGRAM) && !defined(BOROUGH_HAS_DESKTOP)
/// The window is its own program beside this one, so that a run with no window never loads
/// the window's libraries: hand the same command line over to it. Returns only on failure.
int HandOverToWindow(char** argv) {
    // An empty path is ruled out first, because its parent folder would turn the window program's
    // name into one relative to the working folder.
    const fs::path exe = ThisProgram(argv[0]);
    if (exe.empty()) return Fail("cannot find this program's folder to start the window");
    const fs::path window = exe.parent_path() / BOROUGH_WINDOW_PROGRAM;
    ::execv(window.c_str(), argv);
    // execv replaces this process when it succeeds, so this line is reached only after a failure,
    // with the reason in errno.
    std::cerr << "borough: cannot start the window program " << window.string() << ": " << std::strerror(errno)
              << "\n(run with --headless --script FILE to play without a window)\n";
    return 1;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    // From the first moment: a termination signal ends the game only after a save point.
    borough::QuitSignals::Install();
    std::vector<std::string> args(argv + 1, argv + argc);
    bool headless = false, bot = false, dataDirGiven = false, botVideos = false, botBreaks = true,
         botFastForward = true;
    // -1 stands for "not given". The option itself accepts only values above 0, so the checks
    // after the loop can tell the two apart by sign.
    double simulateHours = -1;
    std::string script, screenshot, report = "bot-report", transferFile;
    bool importing = false;
    double screenshotAt = 3.0;
    [[maybe_unused]] int windowW = 540, windowH = 960;  // the window program reads them again
    borough::HostOptions opts;
    borough::ServiceBackendOptions services;
    // Defaults go in before the options are read, so that --data-dir and --assets simply overwrite
    // them.
    opts.dataDir = DefaultDataDir();
    opts.assetsDir = DefaultAssetsDir(argv[0]);
    for (size_t i = 0; i < args.size(); ++i) {
        // The reference is bound to this element, not to the index, so a still names the option
        // after value() has moved i on. The --export-save and --import-save branch relies on that
        // when it compares a afterwards.
        const std::string& a = args[i];
        // Takes the next argument as the option's value and steps i over it, so the loop does not
        // read it again as an option. When the option is the last argument it returns false and
        // leaves out unchanged.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            std::cout << kUsage << "\n" << borough::ScenarioScript::Help();
            return 0;
        } else if (a == "--version") {
            std::cout << "borough " << BOROUGH_VERSION << "\n";
            return 0;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--script") {
            if (!value(script)) return Fail("--script needs a file");
        } else if (a == "--data-dir") {
            if (!value(opts.dataDir)) return Fail("--data-dir needs a folder");
            // Remembered because a bot run without this option gets a profile folder under the
            // report folder and clears it; a folder named by the user is left as it is.
            dataDirGiven = true;
        } else if (a == "--bot") {
            bot = true;
        } else if (a == "--videos") {
            botVideos = true;
        } else if (a == "--no-breaks") {
            botBreaks = false;
        } else if (a == "--no-fast-forward") {
            botFastForward = false;
        } else if (a == "--simulate") {
            if (!value(v)) return Fail("--simulate needs hours");
            char* end = nullptr;
            simulateHours = std::strtod(v.c_str(), &end);
            // *end catches trailing text such as "5h". Writing !(x > 0) instead of x <= 0 also
            // refuses NaN, for which every such comparison is false. The upper limit is 24 * 365 =
            // 8760 hours, which refuses infinity too.
            if (v.empty() || *end || !(simulateHours > 0) || simulateHours > 24 * 365)
                return Fail("--simulate needs hours above 0 and up to a year, got '" + v + "'");
        } else if (a == "--report") {
            if (!value(report)) return Fail("--report needs a folder");
        } else if (a == "--assets") {
            if (!value(opts.assetsDir)) return Fail("--assets needs a folder");
        } else if (a == "--lang") {
            if (!value(opts.language)) return Fail("--lang needs a language code");
        } else if (a == "--seed") {
            if (!value(v)) return Fail("--seed needs a number");
            char* end = nullptr;
            unsigned long s = std::strtoul(v.c_str(), &end, 10);
            if (v.empty() || *end) return Fail("--seed needs a whole number, got '" + v + "'");
            opts.seed = static_cast<unsigned>(s);
            // A separate flag, since 0 is a valid seed and could not also mean that none was
            // given.
            opts.seeded = true;
        } else if (a == "--notification") {
            if (!value(services.openedNotification)) return Fail("--notification needs a reminder key");
            const std::string& k = services.openedNotification;
            // Checked while reading the options, so a bad key ends the program before the profile
            // folder is created or claimed and before the key is sent to a running game.
            if (!borough::IsReminderKey(k))
                return Fail("--notification needs a reminder key such as 5_1, got '" + k + "'");
        } else if (a == "--screenshot") {
            if (!value(screenshot)) return Fail("--screenshot needs a file");
        } else if (a == "--screenshot-at") {
            if (!value(v)) return Fail("--screenshot-at needs seconds");
            char* end = nullptr;
            screenshotAt = std::strtod(v.c_str(), &end);
            if (v.empty() || *end || screenshotAt < 0) return Fail("--screenshot-at needs seconds >= 0, got '" + v + "'");
        } else if (a == "--export-save" || a == "--import-save") {
            // A non-empty transferFile doubles as the mark that a transfer was asked for, so this
            // refuses a second one, and main() later tests the same string to choose that mode.
            if (!transferFile.empty()) return Fail("give --export-save or --import-save once");
            if (!value(transferFile)) return Fail(a + " needs a file");
            importing = a == "--import-save";
        } else if (a == "--size") {
            if (!value(v)) return Fail("--size needs WIDTHxHEIGHT");
            char* end = nullptr;
            const long w = std::strtol(v.c_str(), &end, 10);
            // For "390x844" the first strtol stops at the x with w = 390, and the second starts
            // behind it and reads h = 844 up to the end. For "390" there is no x, h becomes 0 and
            // the minimum of 320 below refuses it.
            const long h = *end == 'x' ? std::strtol(end + 1, &end, 10) : 0;
            if (*end || w < 180 || h < 320 || w > 4096 || h > 4096)
                return Fail("--size needs WIDTHxHEIGHT from 180x320 to 4096x4096, got '" + v + "'");
            windowW = static_cast<int>(w);
            windowH = static_cast<int>(h);
        } else {
            return Fail("unknown option '" + a + "'");
        }
    }
    // simulateHours <= 0 is true here only when --simulate was not given. These checks wait until
    // the loop is done because the options may come in any order.
    if (bot && (!headless || !script.empty() || simulateHours <= 0))
        return Fail("the bot runs as --headless --bot --simulate HOURS (no --script)");
    if (!bot && simulateHours > 0) return Fail("--simulate needs --bot");
    if (!bot && (botVideos || !botBreaks || !botFastForward))
        return Fail("--videos and --no-breaks are the bot's, as is --no-fast-forward: they need --bot");
    std::error_code ec;
    if (!transferFile.empty() && (bot || headless || !script.empty() || !screenshot.empty()))
        return Fail("--export-save and --import-save run on their own (no --headless, --bot, --script or --screenshot)");
    // Done after the loop so that --report counts wherever it stands. With the default report
    // folder this gives bot-report/profile.
    if (bot && !dataDirGiven) opts.dataDir = (fs::path(report) / "profile").string();
    // A folder that already exists is no error. It has to exist before the claim below, since the
    // lock file lies inside it.
    fs::create_directories(opts.dataDir, ec);
    if (ec) {
        std::cerr << "borough: cannot create the profile folder " << opts.dataDir << ": " << ec.message() << "\n";
        return 1;
    }

    // One game per profile: the folder is this process's before anything in it is read or
    // changed. A start the running game can carry out is handed to it; others are refused.
    std::unique_ptr<borough::ProfileLock> lock = borough::MakeProfileLock();
    borough::ClaimOptions claim;
    claim.folder = fs::absolute(opts.dataDir, ec).string();
    // The order matters: a bot run also has headless set, so it is tested first to be named
    // correctly. Only a plain start fills in request, which a running game can carry out; the
    // other modes fill in what.
    if (bot) claim.what = "the bot (--bot)";
    else if (headless) claim.what = "a --headless run";
    else if (!script.empty()) claim.what = "a --script run";
    else if (!screenshot.empty()) claim.what = "a --screenshot run";
    else if (!transferFile.empty()) claim.what = importing ? "an --import-save run" : "an --export-save run";
    else claim.request = services.openedNotification.empty() ? borough::HandOver::kShow
                                                              : borough::HandOver::Reminder(services.openedNotification);
    // A status of 0 or more ends this process with it, whether the start was handed over or
    // refused. A negative one means the profile is held, and the code below may read and change
    // it.
    if (const int status = borough::ClaimProfile(*lock, claim, std::cout, std::cerr); status >= 0) return status;
    // This must stay behind the claim, or it could delete the profile of a bot run still in
    // progress.
    if (bot && !dataDirGiven) {
        // The bot's own profile starts afresh (all but the lock this process holds in it).
        std::vector<fs::path> old;
        // The entries are collected first and removed afterwards, because it is unspecified
        // whether a directory iterator notices changes made to the folder while it runs.
        for (const auto& e : fs::directory_iterator(opts.dataDir, ec))
            if (e.path().filename() != borough::ProfileLock::kLockFile) old.push_back(e.path());
        for (const fs::path& p : old) fs::remove_all(p, ec);
    }

    // A delivered reminder starts this program again on the same profile folder.
    services.gameCommand = {ThisProgram(argv[0]).string(), "--data-dir", fs::absolute(opts.dataDir, ec).string()};
    // When the program's own path could not be found, the name it was started by is the best
    // command left.
    if (services.gameCommand[0].empty()) services.gameCommand[0] = argv[0];
    borough::InstallServiceBackends(services);

    if (bot) {
        eng::Log::SetStderrLevel(eng::LogLevel::Warning);
        eng::Mesh::SetDeferred(true);
        // GameHost receives opts in its constructor, so the clock choice has to be made before the
        // host is built.
        opts.scriptedClock = true;
        try {
            borough::GameHost host(opts);
            // The host gets a plain pointer; main() keeps ownership. lock is declared before the
            // host and so outlives it.
            host.ListenForRequests(lock.get());
            borough::BotOptions b;
            b.hours = simulateHours;
            // Without --seed the bot's own seed is 1, while opts stays marked as unseeded for the
            // game.
            b.seed = opts.seeded ? opts.seed : 1;
            b.reportDir = report;
            b.videos = botVideos;
            b.breaks = botBreaks;
            b.fastForward = botFastForward;
            borough::PlayBot player(host, b);
            std::string err;
            if (!player.Run(std::cout, err)) {
                std::cerr << "borough: " << err << "\n";
                return 1;
            }
        } catch (const borough::StartupError& e) {
            std::cerr << "borough: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    if (!transferFile.empty()) {
        // The save as the player's export text, to or from a file, without playing.
        eng::Log::SetStderrLevel(eng::LogLevel::Warning);
        eng::Mesh::SetDeferred(true);
        try {
            borough::GameHost host(opts);
            host.Boot();
            std::string err;
            const bool ok = importing ? host.ImportSave(transferFile, err) : host.ExportSave(transferFile, err);
            // Stop runs before ok is looked at, so a failed transfer shuts the host down in the
            // same way as a successful one. The message waits in err until then.
            host.Stop(true);
            if (!ok) {
                std::cerr << "borough: " << err << "\n";
                return 1;
            }
            std::cout << (importing ? "imported the save in " : "exported the save to ") << transferFile << "\n";
        } catch (const borough::StartupError& e) {
            std::cerr << "borough: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    if (headless) {
        // Bot runs have returned by now, so a headless run at this point can only be a scenario
        // and needs its script.
        if (script.empty()) return Fail("--headless needs --script FILE");
        if (!screenshot.empty()) return Fail("--screenshot needs the window (drop --headless)");
        borough::ScenarioScript s;
        borough::ScenarioError err;
        // Parsing comes before the host is built, so a script with an error ends with status 2
        // without booting the game.
        if (!s.ParseFile(script, err)) {
            std::cerr << "borough: " << err.message << "\n";
            return 2;
        }
        eng::Log::SetStderrLevel(eng::LogLevel::Warning);
        eng::Mesh::SetDeferred(true);  // nothing draws: models are built only where read
        opts.scriptedClock = true;
        try {
            borough::GameHost host(opts);
            host.ListenForRequests(lock.get());
            host.Boot();
            // The script gets the host's clock as a callback, through which it can move the time
            // by a number of seconds. err is the same object the parser used; its message is
            // printed only after the host has stopped.
            bool ok = s.Run(host, std::cout, err, [&](long long sec) { host.ShiftClock(sec); });
            host.Stop(true);
            if (!ok) {
                std::cerr << "borough: " << err.message << "\n";
                return 2;
            }
        } catch (const borough::StartupError& e) {
            std::cerr << "borough: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
#ifdef BOROUGH_HAS_DESKTOP
    try {
        // script and screenshot are empty strings when their options were not given. The lock
        // stays owned here for as long as the window runs, and the returned value becomes the exit
        // status.
        return borough::RunDesktopGame(opts, script, screenshot, screenshotAt, lock.get(), windowW, windowH);
    } catch (const borough::StartupError& e) {
        std::cerr << "borough: " << e.what() << "\n";
        return 1;
    }
#elif defined(BOROUGH_WINDOW_PROGRAM)
    // (The lock goes with the exec; the window program takes it again.)
    return HandOverToWindow(argv);
#else
    // Only a build with neither a built-in window nor a separate window program ends here, after
    // the modes that need no window have returned.
    return Fail("this build has no window; use --headless --script FILE");
#endif
}
