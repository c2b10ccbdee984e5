#pragma once
// Scenario scripts: one command per line, '#' starts a comment. Parsing checks every line
// before anything runs; a bad line stops the run with a message naming the line.
#include <functional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "platform/headless/ScenarioTarget.h"

namespace borough {

struct ScenarioCommand {
    int line = 0;          // 1-based line number in the script
    std::string name;      // "frames", "wait", "clock", ...
    std::vector<std::string> args;
    std::string text;      // the line as written (for messages)
};

struct ScenarioError {
    std::string message;  // "script.txt:12: unknown command 'jump'"
};

class ScenarioScript {
public:
    /// Parses `source`; `fileName` names the script in messages. Returns false and sets
    /// `error` on the first bad line (unknown command, wrong argument count or form).
    bool Parse(const std::string& source, const std::string& fileName, ScenarioError& error);
    bool ParseFile(const std::string& path, ScenarioError& error);
    const std::vector<ScenarioCommand>& commands() const { return commands_; }

    /// Runs every command against `target`, writing dumps to `out`. Frame time is 1/30 s.
    /// While paused (as in the window, where a game in the background runs no frames) `frames`
    /// and `wait` run no frames: they move the wall clock by the same time (time away).
    /// Returns false with `error` naming the line when a command's target is missing.
    /// `clockShift` moves the wall clock (seconds; the game host's clock).
    bool Run(ScenarioTarget& target, std::ostream& out, ScenarioError& error,
             const std::function<void(long long)>& clockShift) const;

    static constexpr double kFrameTime = 1.0 / 30.0;
    /// Most frames one `frames` or `wait` line may ask for: one day of game time.
    static constexpr long long kMaxFrames = 30LL * 86400;
    /// Most seconds one `wait` line may ask for (kMaxFrames frames).
    static constexpr double kMaxWaitSeconds = 86400.0;
    /// Farthest one `clock` line may move the wall clock: about a hundred years.
    static constexpr long long kMaxClockShift = 3'155'760'000LL;
    /// Most real seconds one `settle` line waits for the leaderboard service.
    static constexpr double kSettleSeconds = 10.0;

    /// Step-wise running (the desktop loop): runs commands until one needs a frame.
    enum class Progress { NeedFrame, Done, Failed };
    struct Cursor {
        size_t next = 0;         // next command to run
        long long framesLeft = 0;  // frames still owed by the current frames/wait command
        bool paused = false;       // after `pause`, until `resume` or a (re)start
        double awayFraction = 0;   // seconds of time away not yet moved onto the wall clock
        /// After `settle`: frames run, a millisecond apart, until no score request waits or
        /// this steady-clock time (seconds) passes.
        double settleUntil = 0;
    };
    Progress Advance(Cursor& cursor, ScenarioTarget& target, std::ostream& out, ScenarioError& error,
                     const std::function<void(long long)>& clockShift) const;
    /// The command reference printed by --help.
    static const char* Help();

private:
    std::string fileName_;
    std::vector<ScenarioCommand> commands_;
};

}  // namespace borough
