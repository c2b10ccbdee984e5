/*
 * Reads a line-based script into a list of commands and plays it against a ScenarioTarget. Parse
 * checks names, argument counts and number ranges first, so that Advance can convert the stored
 * words again without looking at the result. Advance runs commands until one needs a frame, then
 * returns to its caller, who runs that frame and calls again; Run is the plain loop that does
 * this. The position in the script lives in the Cursor, not in the script. Errors carry the file
 * name and line where one is known.
 */
#include "platform/headless/ScenarioScript.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <thread>

#include "services/RemoteGameService.h"

namespace borough {
namespace {

// How many words may follow a command, and the usage text that its error messages quote.
struct Spec {
    int minArgs;
    int maxArgs;
    const char* usage;
};

// Parse refuses a name that is not in this table. A name added here also needs a branch in
// Advance, or it would succeed without doing anything, and a line in Help. The map is built on
// first use and stays, so references into it remain valid.
const std::map<std::string, Spec>& Commands() {
    static const std::map<std::string, Spec> c = {
        {"frames", {1, 1, "frames N"}},
        {"wait", {1, 1, "wait SECONDS"}},
        {"clock", {1, 1, "clock +SECONDS | clock -SECONDS"}},
        {"pause", {0, 0, "pause"}},
        {"resume", {0, 0, "resume"}},
        {"restart", {0, 0, "restart"}},
        {"kill", {0, 0, "kill"}},
        {"show", {1, 1, "show ROOT"}},
        {"hide", {1, 1, "hide ROOT"}},
        {"press", {1, 1, "press ROOT/BUTTON"}},
        {"press-direct", {1, 1, "press-direct ROOT/BUTTON"}},
        {"tap", {1, 1, "tap PLOT"}},
        {"drag", {2, 2, "drag FROM TO"}},
        {"drag-trash", {1, 1, "drag-trash FROM"}},
        {"ads", {1, 1, "ads ready|none|fail"}},
        {"set", {2, 2, "set KEY VALUE"}},
        {"seed", {1, 1, "seed N"}},
        {"dump", {0, 0, "dump"}},
        {"settle", {0, 0, "settle"}},
        {"screenshot", {1, 1, "screenshot FILE"}},
        {"export-save", {1, 1, "export-save FILE"}},
        {"import-save", {1, 1, "import-save FILE"}},
        {"clipboard", {1, 1, "clipboard FILE"}},
    };
    return c;
}

// Measured on the steady clock, so a change of the system's wall clock neither shortens nor
// stretches a settle.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The whole word must be a number that fits: "12x", an empty word and an overflowing value are all
// refused. from_chars takes a leading minus but no leading plus, which is why the clock command
// strips its sign first.
bool ParseLong(const std::string& s, long long& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// from_chars also reads "inf" and "nan". The finite check matters most for nan, which would pass a
// range test written as `v < 0 || v > max` because both comparisons are false.
bool ParseDouble(const std::string& s, double& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}

std::string Where(const std::string& file, int line) { return file + ":" + std::to_string(line) + ": "; }

// Plot numbers and seeds are handed on as int and unsigned: larger ones would wrap.
constexpr long long kMaxPlot = std::numeric_limits<int>::max();
constexpr long long kMaxSeed = std::numeric_limits<unsigned>::max();

// Frames a `wait S` runs: round to the nearest frame so 0.1 s is 3 frames.
long long FramesOf(double seconds) {
    // A started frame counts whole: at 30 frames a second, 0.11 s is 3.3 frames and runs 4. Taking
    // off 1e-6 first keeps a quotient that lands a hair above 3, as 0.1 s may, from becoming 4.
    return static_cast<long long>(std::ceil(seconds / ScenarioScript::kFrameTime - 1e-6));
}

}  // namespace

const char* ScenarioScript::Help() {
    return "Scenario commands (one per line, # starts a comment):\n"
           "  frames N            run N frames (1/30 s each; at most one day of them)\n"
           "  wait S              run frames covering S seconds of game time (at most 86400)\n"
           "  clock +S | -S       move the wall clock without running frames\n"
           "  pause | resume      the application goes to the background / comes back; while\n"
           "                      paused, frames and wait move only the wall clock\n"
           "  restart             quit as the game quits (flushing) and start again\n"
           "  kill                stop without flushing (a crash), then start again\n"
           "  show ROOT | hide ROOT   show or hide a window root by its field name\n"
           "  press ROOT/BUTTON   click a button of a window root or the HUD through the\n"
           "                      pointer (refused when something covers it)\n"
           "  press-direct ROOT/BUTTON  call the button's handler whatever covers it\n"
           "  tap PLOT            press and release on the occupant of plot PLOT\n"
           "  drag FROM TO        drag the occupant of plot FROM over plot TO and release\n"
           "  drag-trash FROM     drag the occupant of plot FROM onto the trash zone\n"
           "  ads ready|none|fail how the simulated ad network answers from now on\n"
           "  set KEY VALUE       write a settings key (int, float or text by its form)\n"
           "  seed N              seed every random draw of the game\n"
           "  dump                print the state as one JSON object on one line\n"
           "  settle              run frames until the leaderboard service has answered (at most 10 s)\n"
           "  screenshot FILE     save a picture of the window (desktop only)\n"
           "  export-save FILE    write the whole save as the player's export text into FILE\n"
           "  import-save FILE    replace the save with the export text in FILE (after a backup);\n"
           "                      a text that is not a save, damaged or newer is refused\n"
           "  clipboard FILE      put the text of FILE on the game's clipboard (what a paste reads)\n";
}

// Replaces the previous script and stops at the first bad line. On failure the commands before
// that line stay in the list, so a caller should not run the script after a false result.
bool ScenarioScript::Parse(const std::string& source, const std::string& fileName, ScenarioError& error) {
    fileName_ = fileName;
    commands_.clear();
    std::istringstream in(source);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // The cut applies anywhere in the line, so no argument can contain '#'. Without one, find
        // returns npos and substr keeps the whole line.
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        ScenarioCommand cmd;
        cmd.line = lineNo;
        cmd.text = raw;
        // Blank lines and lines holding only a comment give no word and are skipped, but they
        // still count in lineNo.
        if (!(words >> cmd.name)) continue;
        // Arguments split at white space and there is no quoting, so a file name or value with a
        // space in it fails the count check below.
        for (std::string w; words >> w;) cmd.args.push_back(w);
        auto it = Commands().find(cmd.name);
        if (it == Commands().end()) {
            error.message = Where(fileName, lineNo) + "unknown command '" + cmd.name + "'";
            return false;
        }
        const Spec& spec = it->second;
        int n = static_cast<int>(cmd.args.size());
        if (n < spec.minArgs || n > spec.maxArgs) {
            error.message = Where(fileName, lineNo) + "'" + cmd.name + "' takes: " + spec.usage;
            return false;
        }
        // Fills in the error and returns false, so a check can report and leave Parse in one
        // statement.
        auto bad = [&](const std::string& what) {
            error.message = Where(fileName, lineNo) + what + " (usage: " + spec.usage + ")";
            return false;
        };
        long long iv = 0;
        double dv = 0;
        const std::string maxPlot = std::to_string(kMaxPlot);
        if (cmd.name == "frames" && (!ParseLong(cmd.args[0], iv) || iv < 0 || iv > ScenarioScript::kMaxFrames))
            return bad("frame count must be a whole number from 0 to " + std::to_string(ScenarioScript::kMaxFrames) +
                       ", got '" + cmd.args[0] + "'");
        if (cmd.name == "wait" && (!ParseDouble(cmd.args[0], dv) || dv < 0 || dv > ScenarioScript::kMaxWaitSeconds))
            return bad("seconds must be a number from 0 to " + std::to_string(static_cast<long long>(
                                                                    ScenarioScript::kMaxWaitSeconds)) +
                       ", got '" + cmd.args[0] + "'");
        if (cmd.name == "clock") {
            const std::string& a = cmd.args[0];
            // The sign is required and the rest must be a plain count: "5" fails for its missing
            // sign, "+" for its length, and "+-5" because the remainder parses as -5.
            if (a.size() < 2 || (a[0] != '+' && a[0] != '-') || !ParseLong(a.substr(1), iv) || iv < 0 ||
                iv > ScenarioScript::kMaxClockShift)
                return bad("clock takes +SECONDS or -SECONDS in whole seconds up to " +
                           std::to_string(ScenarioScript::kMaxClockShift) + ", got '" + a + "'");
        }
        if ((cmd.name == "tap" || cmd.name == "drag-trash") && (!ParseLong(cmd.args[0], iv) || iv < 0 || iv > kMaxPlot))
            return bad("plot must be a number from 0 to " + maxPlot + ", got '" + cmd.args[0] + "'");
        if (cmd.name == "drag")
            for (auto& a : cmd.args)
                if (!ParseLong(a, iv) || iv < 0 || iv > kMaxPlot)
                    return bad("plot must be a number from 0 to " + maxPlot + ", got '" + a + "'");
        if (cmd.name == "seed" && (!ParseLong(cmd.args[0], iv) || iv < 0 || iv > kMaxSeed))
            return bad("seed must be a whole number from 0 to " + std::to_string(kMaxSeed) + ", got '" + cmd.args[0] +
                       "'");
        if (cmd.name == "ads" && cmd.args[0] != "ready" && cmd.args[0] != "none" && cmd.args[0] != "fail")
            return bad("unknown ad answer '" + cmd.args[0] + "'");
        // Only the slash is checked here; whether the root and the button exist is for the target
        // to answer when the command runs.
        if ((cmd.name == "press" || cmd.name == "press-direct") && cmd.args[0].find('/') == std::string::npos)
            return bad("press needs ROOT/BUTTON, got '" + cmd.args[0] + "'");
        commands_.push_back(std::move(cmd));
    }
    return true;
}

// The path doubles as the name shown in error messages. An empty file parses to no commands and
// counts as success; a file that cannot be opened leaves the earlier script in place.
bool ScenarioScript::ParseFile(const std::string& path, ScenarioError& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error.message = path + ": cannot open the script";
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return Parse(ss.str(), path, error);
}

// Each NeedFrame asks the caller to run exactly one frame before calling again with the same
// cursor. Commands that need no frame run back to back within one call. The script must not be
// parsed again while a cursor is in use, since the cursor holds an index into its commands.
// clockShift must be callable: an empty std::function throws when a clock command or a paused wait
// reaches it.
ScenarioScript::Progress ScenarioScript::Advance(Cursor& cur, ScenarioTarget& target, std::ostream& out,
                                                 ScenarioError& error,
                                                 const std::function<void(long long)>& clockShift) const {
    // Frames still owed by an earlier `frames` or `wait` come first, so the next command starts
    // only after the last of them has run.
    if (cur.framesLeft > 0) {
        --cur.framesLeft;
        return Progress::NeedFrame;
    }
    // The deadline doubles as the flag for a settle in progress, with 0 meaning none. Running out
    // of time is not an error: the script simply goes on with its next command.
    if (cur.settleUntil > 0) {
        if (RemoteGameService::Waiting() > 0 && SteadySeconds() < cur.settleUntil) {
            // The answers come from another process in real time: let some pass per frame.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return Progress::NeedFrame;
        }
        cur.settleUntil = 0;
    }
    while (cur.next < commands_.size()) {
        // The cursor moves on before the command runs, so after a failure it already points past
        // the command that failed.
        const ScenarioCommand& c = commands_[cur.next++];
        std::string err;
        bool ok = true;
        long long iv = 0;
        double dv = 0;
        const auto& a = c.args;
        if (c.name == "frames" || c.name == "wait") {
            long long frames = 0;
            if (c.name == "frames") {
                // The result can be ignored because Parse has already accepted this word.
                ParseLong(a[0], frames);
            } else {
                ParseDouble(a[0], dv);
                frames = FramesOf(dv);
            }
            if (!cur.paused) {
                cur.framesLeft = frames;
            } else {
                // In the background the game runs no frames; only the wall clock moves on.
                cur.awayFraction += static_cast<double>(frames) * kFrameTime;
                // Whole seconds go to the clock and the rest is carried over. Two paused `wait
                // 0.5` are 15 frames each: the first leaves 0.5 and shifts nothing, the second
                // reaches 1 and shifts one second. The 1e-9 lets a sum just under a whole second
                // count as that second.
                const double whole = std::floor(cur.awayFraction + 1e-9);
                cur.awayFraction -= whole;
                if (whole >= 1) clockShift(static_cast<long long>(whole));
            }
        } else if (c.name == "clock") {
            ParseLong(a[0].substr(1), iv);
            clockShift(a[0][0] == '-' ? -iv : iv);
        } else if (c.name == "pause") {
            target.Pause(true);
            cur.paused = true;
        } else if (c.name == "resume") {
            target.Pause(false);
            cur.paused = false;
        } else if (c.name == "restart") {
            // Only the flag given to Stop separates restart from kill. Both boot again and clear
            // the cursor's pause, so later waits run real frames.
            target.Stop(true);
            target.Boot();
            cur.paused = false;
        } else if (c.name == "kill") {
            target.Stop(false);
            target.Boot();
            cur.paused = false;
        } else if (c.name == "show" || c.name == "hide") {
            ok = target.Show(a[0], c.name == "show", err);
        } else if (c.name == "press") {
            ok = target.Press(a[0], err);
        } else if (c.name == "press-direct") {
            ok = target.PressDirect(a[0], err);
        } else if (c.name == "tap") {
            ParseLong(a[0], iv);
            ok = target.Tap(static_cast<int>(iv), err);
        } else if (c.name == "drag") {
            long long to = 0;
            ParseLong(a[0], iv);
            ParseLong(a[1], to);
            ok = target.Drag(static_cast<int>(iv), static_cast<int>(to), err);
        } else if (c.name == "drag-trash") {
            ParseLong(a[0], iv);
            ok = target.DragTrash(static_cast<int>(iv), err);
        } else if (c.name == "ads") {
            ok = target.Ads(a[0], err);
        } else if (c.name == "set") {
            target.SetKey(a[0], a[1]);
        } else if (c.name == "seed") {
            ParseLong(a[0], iv);
            // Parse capped the value at the largest unsigned, so the cast keeps it whole.
            target.Seed(static_cast<unsigned>(iv));
        } else if (c.name == "dump") {
            out << target.DumpJson() << "\n";
            // Flushed at once, so a program reading the output through a pipe gets the line while
            // the script is still running.
            out.flush();
        } else if (c.name == "settle") {
            // Returning here gives the game at least one frame before the first look at Waiting(),
            // so a settle always costs a frame even when nothing is pending.
            cur.settleUntil = SteadySeconds() + kSettleSeconds;
            return Progress::NeedFrame;
        } else if (c.name == "screenshot") {
            ok = target.Screenshot(a[0], err);
        } else if (c.name == "export-save") {
            ok = target.ExportSave(a[0], err);
        } else if (c.name == "clipboard") {
            ok = target.LoadClipboard(a[0], err);
        } else if (c.name == "import-save") {
            ok = target.ImportSave(a[0], err);
            // The cursor counts the game as being in the foreground after an import, so later
            // frames and waits are run instead of only moving the clock.
            cur.paused = false;
        }
        if (!ok) {
            // Quotes the line as written, including any trailing comment, followed by the target's
            // own reason.
            error.message = Where(fileName_, c.line) + c.text + ": " + err;
            return Progress::Failed;
        }
        // The first frame of a new `frames` or `wait` is handed out here and the others at the top
        // of Advance: `frames 3` leaves 2 here and gives three NeedFrame results in all. `frames
        // 0` falls through to the next command.
        if (cur.framesLeft > 0) {
            --cur.framesLeft;
            return Progress::NeedFrame;
        }
    }
    return Progress::Done;
}

// Plays the script from its first command with a fresh cursor and blocks until it ends. On false,
// `error` holds the message Advance wrote, and the target stays in whatever state the failed
// command left it.
bool ScenarioScript::Run(ScenarioTarget& target, std::ostream& out, ScenarioError& error,
                         const std::function<void(long long)>& clockShift) const {
    Cursor cur;
    for (;;) {
        switch (Advance(cur, target, out, error, clockShift)) {
            case Progress::NeedFrame: target.Frame(kFrameTime); break;
            case Progress::Done: return true;
            case Progress::Failed: return false;
        }
    }
}

}  // namespace borough
