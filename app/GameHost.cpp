/*
 * Runs the game's life cycle on one profile: it boots an engine, steps its frames, stops it with
 * or without saving, and carries out scripted commands through the bridge functions. Boot must
 * come before frames, pauses and dumps, which use the engine directly; an import stops the engine,
 * replaces the profile and boots again. `busy_` counts the frames and commands now on the stack,
 * and jobs queued in `afterFrame_` wait until it is back to zero. Each frame ends with those jobs
 * and then Poll, which looks for quit signals and for requests from other starts.
 */
#include "app/GameHost.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>

#include "app/GameBridge.h"
#include "app/ProfileClaim.h"
#include "app/QuitSignals.h"
#include "app/ServiceBackends.h"
#include "platform/host/HostPlatform.h"
#include "core/ConfigTables.h"
#include "core/RecordFile.h"
#include "core/SaveArchive.h"
#include "core/SaveBackups.h"
#include "core/SaveFormat.h"
#include "core/SavePoint.h"
#include "core/SaveRecovery.h"
#include "core/SaveStore.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Time.h"
#include "features/FeatureServices.h"
#include "scenes/GameScenes.h"

namespace borough {

namespace {

// An empty result means the start may go on; any other text is the reason Boot throws. The save's
// format is opened first, and a failure there returns before the tables are looked at.
std::string StartChecks(eng::SettingsStore& store) {
    if (const SaveFormat::Outcome format = SaveFormat::Open(store); !format.ok) return format.fatal;
    std::string tables = ConfigTables::StartProblem();
    ConfigTables::ClearCache();  // the game reads its tables afresh
    if (!tables.empty()) eng::Log::Error(tables);
    return tables;
}

}  // namespace

// `clock_` reads `options_` because the parameter has been moved from by then, so `options_` must
// stay declared before `clock_` in the class. Boot passes `transferPlatform` on, so a host with
// its own must set it before Boot.
GameHost::GameHost(HostOptions options) : options_(std::move(options)), clock_(options_.startClock) {
    InstallHostPlatform();
    transferPlatform = MemoryTransferPlatform(options_.dataDir + "/exports", clipboard_);
    if (options_.scriptedClock) eng::Application::SetFixedWallClock(clock_);
}

GameHost::~GameHost() {
    // An engine still running is stopped with a save; after an explicit Stop there is none left
    // and nothing happens.
    if (engine_) Stop(true);
}

void GameHost::Boot() {
    QuitSignals::Install();
    eng::Application::SetPersistentDataPath(options_.dataDir);
    eng::Application::SetAssetsPath(options_.assetsDir);
    eng::Application::ResetQuit();
    eng::Log::OpenFile(options_.dataDir + "/borough.log");
    engine_ = std::make_unique<eng::Engine>();
    RecordFile::CloseAll();
    const SaveRecovery::Outcome opened = SaveRecovery::OpenProfile(engine_->settings());
    if (!opened.ok) {
        // The engine goes before the throw, otherwise the destructor would find it and run a
        // saving Stop on a profile that never opened.
        engine_.reset();
        throw StartupError(opened.fatal);
    }
    // The save's format (an older one is migrated), and tables that would give buildings away.
    if (std::string why = StartChecks(engine_->settings()); !why.empty()) {
        engine_.reset();
        throw StartupError(why);
    }
    SavePoint::Reset();
    engine_->SetSavePoint([](bool force) { SavePoint::Run(force); });
    BridgeBoot(*engine_, options_.language, options_.seeded, options_.seed);
    // The guide, the rating dialog and the scores come from the game's features wherever the
    // host's provider leaves them empty.
    saves_ = std::make_shared<HostSaveTransfer>(*this, transferPlatform);
    // The lambda holds its own share of the transfer object, so the object lives as long as these
    // defaults do. A provider that already supplied `saves` keeps its own.
    Services::SetDefaults([saves = saves_](Services::Set& set) {
        AddFeatureServices(set);
        if (!set.saves) set.saves = saves;
    });
    RegisterGameScenes(*engine_);
    // The hook runs with the save bound and the scenes registered but before the first one loads,
    // so what it changes is in place for that scene.
    if (onBoot) onBoot(*engine_);
    engine_->LoadScene(kFirstScene);
}

void GameHost::Stop(bool flush) {
    // Makes a second Stop harmless, as when the destructor follows an explicit one.
    if (!engine_) return;
    if (flush) {
        // Shutdown comes before the backup so that the backup holds the final state.
        engine_->Shutdown();
        SaveBackups::Make();
    } else {
        // A crash: what the last save point wrote is all that survives.
        engine_->settings().DiscardUnflushed();
        RecordFile::CloseAll();
    }
    BridgeStop();
    engine_.reset();
}

bool GameHost::ExportText(std::string& text, std::string& error) {
    if (!engine_) {
        error = "the game is not running";
        return false;
    }
    // Forces a save point first, so the text holds the town as it is now and not as it was last
    // saved.
    SavePoint::Run(true);
    SaveArchive::Contents contents;
    if (!SaveArchive::FromStore(engine_->settings(), contents, error)) return false;
    text = SaveArchive::Write(contents);
    return true;
}

bool GameHost::ImportText(const std::string& text, std::string& error, SaveArchive::Problem* problem) {
    if (problem) *problem = SaveArchive::Problem::None;
    if (!engine_) {
        error = "the game is not running";
        return false;
    }
    // The text is read in full before the running game is touched, so a bad one returns with the
    // game still going.
    SaveArchive::ReadResult read = SaveArchive::Read(text);
    if (read.problem != SaveArchive::Problem::None) {
        if (problem) *problem = read.problem;
        error = read.message;
        eng::Log::Warning("a save was not imported: " + read.message);
        return false;
    }
    Stop(true);  // a save point, then a backup of the town being replaced
    eng::Application::SetPersistentDataPath(options_.dataDir);
    std::string why;
    const bool applied = SaveArchive::ApplyToProfile(read.contents, eng::Application::WallClockSeconds(), why);
    if (applied) {
        SaveRecovery::AddNotice({"SaveNoticeImported", {SaveRecovery::LocalTime(read.contents.savedAt)}});
        eng::Log::Info("a save from generation " + std::to_string(read.contents.generation) + " was imported");
    } else {
        error = why;
        eng::Log::Error("the save could not be imported: " + why);
        SaveRecovery::AddNotice({"SaveNoticeImportFailed", {}});
    }
    // Boots whether or not the import was applied, so the player gets a game back either way. When
    // applying fails, `problem` stays None and only `error` carries the reason.
    Boot();
    return applied;
}

bool GameHost::ExportSave(const std::string& path, std::string& error) {
    std::string text;
    if (!ExportText(text, error)) return false;
    std::string why;
    if (!eng::Platform::Files().Replace(path, text + "\n", true, why)) {
        error = "cannot write " + path + ": " + why;
        return false;
    }
    return true;
}

bool GameHost::ImportSave(const std::string& path, std::string& error) {
    std::optional<std::string> text = eng::Platform::Files().Read(path);
    if (!text) {
        error = "cannot read " + path;
        return false;
    }
    return ImportText(*text, error);
}

void GameHost::AdvanceClock(double dt) {
    if (!options_.scriptedClock) return;
    clockFraction_ += dt;
    // Whole seconds move the clock and the rest is kept: 2.5 from zero adds 2 and leaves 0.5. The
    // tiny allowance is for rounding, since thirty steps of 1/30 can add up to just under 1 and
    // the second would come a frame late.
    double whole = std::floor(clockFraction_ + 1e-9);
    if (whole >= 1) {
        clock_ += static_cast<int64_t>(whole);
        clockFraction_ -= whole;
        eng::Application::SetFixedWallClock(clock_);
    }
}

void GameHost::ShiftClock(long long seconds) {
    if (options_.scriptedClock) {
        clock_ += seconds;
        eng::Application::SetFixedWallClock(clock_);
    } else {
        // Adds to the offset already set, so two shifts of 60 make 120.
        eng::Application::SetWallClockOffset(eng::Application::WallClockOffset() + seconds);
    }
}

void GameHost::Frame(double dt) {
    AdvanceClock(dt);
    // A count and not a flag, because a scripted tap steps frames inside its own command: it goes
    // from 1 to 2 and back to 1, and the jobs still wait for the command to end.
    ++busy_;
    engine_->Step(dt);
    --busy_;
    RunAfterFrameJobs();
    Poll();
}

void GameHost::FrameUnseen(double dt) {
    AdvanceClock(dt);
    ++busy_;
    engine_->StepUnseen(dt);
    --busy_;
    RunAfterFrameJobs();
    Poll();
}

void GameHost::RunAfterFrameJobs() {
    // What a frame (or a scripted press) asked to happen once it is over (an export, an
    // import), in the order asked; only when nothing of the game is on the stack any more.
    if (busy_ > 0) return;
    while (!afterFrame_.empty()) {
        std::vector<std::function<void()>> jobs;
        // The queue is emptied before its jobs run, so a job that leads to new entries cannot
        // disturb the list being walked; the outer loop picks those up.
        jobs.swap(afterFrame_);
        for (auto& job : jobs) job();
    }
}

void GameHost::AfterFrame(std::function<void()> job) {
    // Outside a frame or command the job runs before this returns, so a caller must not count on a
    // delay.
    if (busy_ > 0) afterFrame_.push_back(std::move(job));
    else job();
}

template <class Command>
bool GameHost::Dispatching(Command&& command) {
    // A scripted press runs the game's handlers outside a frame: what they ask for after the
    // frame waits until the press has unwound (an import takes the scene down).
    ++busy_;
    const bool ok = command();
    --busy_;
    // Runs before the answer is returned, so the caller of an outermost command finds its queued
    // jobs already done.
    RunAfterFrameJobs();
    return ok;
}

bool GameHost::LoadClipboard(const std::string& path, std::string& error) {
    std::optional<std::string> text = eng::Platform::Files().Read(path);
    if (!text) {
        error = "cannot read " + path;
        return false;
    }
    *clipboard_ = *text;
    return true;
}

void GameHost::Poll() {
    // Checked before the lock, so signals also work for a host that has none. _Exit neither runs
    // destructors nor flushes streams, hence the explicit Stop and fflush. The exit code follows
    // the shell's custom: signal 15 gives 143.
    if (const int sig = QuitSignals::Pending()) {
        eng::Log::Info("signal " + std::to_string(sig) + " received: saving and quitting");
        Stop(true);
        std::fflush(nullptr);
        std::_Exit(128 + sig);
    }
    if (!lock_ || !engine_) return;
    const auto now = std::chrono::steady_clock::now();
    // However often Poll is called, requests are looked for at most once per kPollSeconds.
    if (now < nextLook_) return;
    nextLook_ = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                          std::chrono::duration<double>(HandOver::kPollSeconds));
    for (const std::string& request : lock_->TakeRequests()) CarryOut(request);
}

void GameHost::CarryOut(const std::string& text) {
    std::string request = text;
    while (!request.empty() && (request.back() == '\n' || request.back() == '\r')) request.pop_back();
    const std::string prefix = HandOver::kReminderPrefix;
    if (request == HandOver::kShow) {
        eng::Log::Info("another start on this profile asked for the game: coming to the front");
        if (onShowRequest) onShowRequest();
    } else if (request.rfind(prefix, 0) == 0 && IsReminderKey(request.substr(prefix.size()))) {
        OpenReminder(request.substr(prefix.size()));
    } else {
        eng::Log::Warning("another start on this profile asked for something unknown; ignored: " + request.substr(0, 80));
    }
}

void GameHost::Pause(bool paused) { engine_->SetPaused(paused); }

std::string GameHost::DumpJson() { return BridgeDump(*engine_); }

bool GameHost::Show(const std::string& root, bool show, std::string& error) {
    return Dispatching([&] { return BridgeShow(root, show, error); });
}
bool GameHost::Press(const std::string& path, std::string& error) {
    return Dispatching([&] { return BridgePress(path, error); });
}
bool GameHost::PressDirect(const std::string& path, std::string& error) {
    return Dispatching([&] { return BridgePressDirect(path, error); });
}
bool GameHost::Tap(int plot, std::string& error) {
    return Dispatching([&] { return BridgeTap(*this, plot, error); });
}
bool GameHost::Drag(int from, int to, std::string& error) {
    return Dispatching([&] { return BridgeDrag(*this, from, to, error); });
}
bool GameHost::DragTrash(int from, std::string& error) {
    return Dispatching([&] { return BridgeDrag(*this, from, -1, error); });
}
// Not wrapped in Dispatching, since it only sets the network's answer and presses nothing.
bool GameHost::Ads(const std::string& mode, std::string& error) { return BridgeAds(mode, error); }
void GameHost::Seed(unsigned seed) {
    // Kept in the options as well, so a later Boot, such as the one after an import, starts from
    // the same seed.
    options_.seeded = true;
    options_.seed = seed;
    BridgeSeed(seed);
}

// The type follows from the whole text: "12" is stored as a long, "12.5" as a double, and "12a" or
// an empty value as a string. A whole number too large for a long long fails the first parse and
// becomes a double.
void GameHost::SetKey(const std::string& key, const std::string& value) {
    auto& s = engine_->settings();
    long long iv = 0;
    double dv = 0;
    auto ri = std::from_chars(value.data(), value.data() + value.size(), iv);
    if (ri.ec == std::errc() && ri.ptr == value.data() + value.size()) {
        s.SetLong(key, iv);
        return;
    }
    auto rd = std::from_chars(value.data(), value.data() + value.size(), dv);
    if (rd.ec == std::errc() && rd.ptr == value.data() + value.size()) {
        s.SetDouble(key, dv);
        return;
    }
    s.SetString(key, value);
}

bool GameHost::Screenshot(const std::string& path, std::string& error) {
    if (!screenshotHandler) {
        error = "screenshots need the desktop build (run without --headless)";
        return false;
    }
    return screenshotHandler(path, error);
}

}  // namespace borough
