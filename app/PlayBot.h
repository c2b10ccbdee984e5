#pragma once
// The play bot: plays the headless game for a number of hours as a keen player would and
// writes a progression report (CSV files, and PNG plots through gnuplot when it is there).
// It drives the game only through the scenario driver's paths (buttons pressed by name, plots
// tapped and dragged, time away as a quit and a start later), so it plays whatever windows
// the game has; what it does is one table of actions in PlayBot.cpp.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "app/GameHost.h"

namespace borough {

struct BotOptions {
    double hours = 1;       // wall-clock hours to play through, time away included
    unsigned seed = 1;      // the bot's own choices (the game is seeded apart)
    std::string reportDir;  // where the CSV files and plots go
    bool plots = true;      // make PNG plots with gnuplot when it is installed
    bool videos = false;    // take every video offer (and wait for it to end); else watch none
    bool breaks = true;     // leave and come back between sessions; else one long session
    /// Runs the frames it only watches unseen (eng::Engine::StepUnseen: no physics step where
    /// it would change nothing, no save point per frame) and saves the production they accrue when the stretch of
    /// nothing but production ends (the next change the game saves at once, or a minute on)
    /// instead of once a game second. The game it plays is the same frame for frame; off,
    /// every frame is a full frame with its save point.
    bool fastForward = true;
};

/// What a run did, for the summary and for tests.
struct BotTotals {
    double seconds = 0;       // wall-clock seconds covered
    double playedSeconds = 0; // of which in the game (frames run)
    int64_t frames = 0;
    int sessions = 1;
    int level = 1;
    int maxBuilding = 1;
    std::string coins;
    std::string coinsExact;  // mantissa as a hexadecimal float and exponent
    std::string income;
    // The first hour's money, minute by minute (see docs/balance.md):
    int minutes = 0;            // whole minutes played in the first hour
    int idleRichMinutes = 0;    // of which the player sat on over 3 min of income for over 2 min
    double earned = 0;          // coins earned (plain number), every source
    double earnedByVideos = 0;  // of which paid by videos and the boosts they gave
    int videosWatched = 0;
    int64_t unseenFrames = 0;  // of the frames, run unseen by the fast-forward
    int64_t savePoints = 0;    // save points that wrote something
};

class PlayBot {
public:
    PlayBot(GameHost& host, BotOptions options);
    ~PlayBot();
    /// Plays from the profile the host was given (a first run starts as a new player) and
    /// writes the report. False with `error` set when the report cannot be written.
    bool Run(std::ostream& log, std::string& error);
    const BotTotals& totals() const;

    struct State;  // what the bot sees and remembers (PlayBot.cpp)

private:
    State* s_;
};

}  // namespace borough
