#pragma once
// The game as one process runs it: boots the engine from a profile folder, steps frames on
// a scripted wall clock, restarts and crashes on request. Both backends drive it.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include <stdexcept>
#include <string>

#include "app/SaveTransferBackend.h"
#include "core/SaveArchive.h"
#include "engine/Engine.h"
#include "platform/headless/ScenarioTarget.h"

namespace borough {

class ProfileLock;

struct HostOptions {
    std::string dataDir;      // profile folder
    std::string assetsDir;    // folder holding config/ and language/
    std::string language;     // "" = setting or system locale
    unsigned seed = 0;
    bool seeded = false;
    bool scriptedClock = false;   // headless: the wall clock starts at startClock and moves with frames
    int64_t startClock = 1767225600;  // 2026-01-01 00:00:00 UTC
};

/// The save cannot be opened without risk to it (a configuration fault, an unreachable file):
/// the message says what and where; nothing was changed.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GameHost : public ScenarioTarget, public SaveTransferHost {
public:
    explicit GameHost(HostOptions options);
    ~GameHost() override;

    eng::Engine* engine() { return engine_.get(); }
    /// Called after each boot, before the first frame (the desktop backend hooks in here).
    std::function<void(eng::Engine&)> onBoot;
    std::function<bool(const std::string&, std::string&)> screenshotHandler;
    /// A later start on this profile asked for the game (the desktop brings its window up).
    std::function<void()> onShowRequest;
    /// Later starts' requests come from `lock` (the one this process holds); nullptr: none.
    void ListenForRequests(ProfileLock* lock) { lock_ = lock; }
    /// What the game answers in whatever state it is (hidden, unfocused, paused, between
    /// frames): a termination signal saves and ends the process with 128 + signal; later
    /// starts' requests are carried out (looked for every HandOver::kPollSeconds). Frame calls
    /// it; a backend that skips steps calls it on every turn of its loop.
    void Poll();

    void Boot() override;
    void Stop(bool flush) override;
    void Frame(double dt) override;
    /// A frame of a simulation running ahead (eng::Engine::StepUnseen): the same game as Frame,
    /// without the save point, which the caller runs when its stretch ends.
    void FrameUnseen(double dt);
    void Pause(bool paused) override;
    std::string DumpJson() override;
    bool Show(const std::string& root, bool show, std::string& error) override;
    bool Press(const std::string& path, std::string& error) override;
    bool PressDirect(const std::string& path, std::string& error) override;
    bool Tap(int plot, std::string& error) override;
    bool Drag(int from, int to, std::string& error) override;
    bool DragTrash(int from, std::string& error) override;
    bool Ads(const std::string& mode, std::string& error) override;
    void SetKey(const std::string& key, const std::string& value) override;
    void Seed(unsigned seed) override;
    bool Screenshot(const std::string& path, std::string& error) override;
    bool ExportSave(const std::string& path, std::string& error) override;
    bool ImportSave(const std::string& path, std::string& error) override;
    /// The whole save as the player's export text (after a save point, so it is what the disk
    /// holds); false with `error` when a record copy cannot be read.
    bool ExportText(std::string& text, std::string& error) override;
    /// Replaces the running game's save with an export text: checked first (refused with the
    /// reason, `problem` saying which, and nothing changed), then the game quits as usual (a save
    /// point and a backup of the town it had), the save is put in place in one commit, and the
    /// game starts again on it with a notice saying from when the save is. True when imported.
    /// When the profile could not be written after the quit, the game starts again on the town it
    /// had, the notice says the import failed, and `problem` stays None.
    bool ImportText(const std::string& text, std::string& error, SaveArchive::Problem* problem = nullptr) override;
    /// Runs `job` after the current frame (at once between frames): what must not happen in the
    /// middle of one, such as a save point for an export or restarting the game for an import.
    void AfterFrame(std::function<void()> job) override;
    /// Where exports and pasted saves go on this machine; the desktop and the page set theirs
    /// before Boot. By default: a clipboard in memory and files in <profile>/exports.
    SaveTransferPlatform transferPlatform;
    /// Puts `text` on the default in-memory clipboard (scripts and tests).
    void SetClipboard(const std::string& text) { *clipboard_ = text; }
    bool LoadClipboard(const std::string& path, std::string& error) override;

    /// Moves the wall clock by `seconds` without running frames.
    void ShiftClock(long long seconds);

private:
    void AdvanceClock(double dt);
    void CarryOut(const std::string& request);
    HostOptions options_;
    ProfileLock* lock_ = nullptr;
    std::chrono::steady_clock::time_point nextLook_{};
    std::unique_ptr<eng::Engine> engine_;
    void RunAfterFrameJobs();
    template <class Command>
    bool Dispatching(Command&& command);
    std::vector<std::function<void()>> afterFrame_;
    int busy_ = 0;  // frames and scripted presses under way (nested: a drag runs frames)
    std::shared_ptr<std::string> clipboard_ = std::make_shared<std::string>();
    std::shared_ptr<HostSaveTransfer> saves_;
    double clockFraction_ = 0;
    int64_t clock_ = 0;
};

}  // namespace borough
