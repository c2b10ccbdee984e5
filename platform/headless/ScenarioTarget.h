#pragma once
// What a scenario script drives: the game, booted from a profile folder. The game side
// implements it; the script runner only parses lines and calls these.
#include <string>

namespace borough {

class ScenarioTarget {
public:
    virtual ~ScenarioTarget() = default;
    /// Starts the game from the profile folder (first scene, settings, records).
    virtual void Boot() = 0;
    /// Quits as the game quits (flush = true) or stops as a crash would (flush = false).
    virtual void Stop(bool flush) = 0;
    /// Runs one frame of `dt` seconds of game time (the wall clock moves with it).
    virtual void Frame(double dt) = 0;
    virtual void Pause(bool paused) = 0;
    /// The state as one JSON object on one line.
    virtual std::string DumpJson() = 0;
    // Game commands: return false with `error` set when the target is missing or refused.
    virtual bool Show(const std::string& root, bool show, std::string& error) = 0;
    /// Presses a button as the pointer would (in the middle of it); refused when something
    /// else is drawn over that point.
    virtual bool Press(const std::string& path, std::string& error) = 0;
    /// Calls the button's handler whatever covers it: for tests of the handler itself.
    virtual bool PressDirect(const std::string& path, std::string& error) = 0;
    virtual bool Tap(int plot, std::string& error) = 0;
    virtual bool Drag(int from, int to, std::string& error) = 0;
    virtual bool DragTrash(int from, std::string& error) = 0;
    /// "ready", "none" or "fail": how the simulated ad network answers from now on.
    virtual bool Ads(const std::string& mode, std::string& error) = 0;
    /// Writes a settings key (int, float or text by its form).
    virtual void SetKey(const std::string& key, const std::string& value) = 0;
    virtual void Seed(unsigned seed) = 0;
    /// Desktop only: saves a screenshot; headless reports it cannot.
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
    /// Writes the whole save, as the player's export text, into `path`.
    virtual bool ExportSave(const std::string& path, std::string& error) {
        error = "this game cannot export " + path;
        return false;
    }
    /// Puts the text of file `path` on the game's clipboard (what a paste reads).
    virtual bool LoadClipboard(const std::string& path, std::string& error) {
        error = "this game has no clipboard for " + path;
        return false;
    }
    /// Replaces the save with the export text in `path`, as a player's import does; refused
    /// (false, `error` says why, nothing changed) when it is not a save this game can take.
    virtual bool ImportSave(const std::string& path, std::string& error) {
        error = "this game cannot import " + path;
        return false;
    }
};

}  // namespace borough
