#pragma once
// What the player has done, counted over the whole life of the town for the statistics page:
// each counter is a saved setting ("Stat" + name) that only grows. The coins earned are the
// player's "IncomeAll"; the highest building is "GetMaxBuildLv"; the time played adds the online
// counter of the running session to the sessions before it.
#include <cstdint>
#include <string>

class Statistics {
public:
    enum class Counter {
        Merges,           // two buildings merged into the next level
        Bought,           // buildings bought (coins or diamonds)
        Sold,             // buildings sold
        BoxesOpened,      // gift boxes opened
        VideosWatched,    // rewarded videos watched to their end
        PrizesWon,        // prizes of the lucky wheel and the prize events
        AwaySecondsPaid,  // seconds away that offline earnings were paid for
        PlaySeconds,      // seconds in the foreground of the sessions that have ended
    };
    /// The saved key of a counter ("StatMerges", ...).
    static std::string Key(Counter c);
    /// Adds `amount` (a negative one is ignored); the count stops at its largest value.
    static void Add(Counter c, int64_t amount = 1);
    static int64_t Get(Counter c);
    /// Every second in the foreground so far: the ended sessions and the running one's online
    /// counter (`PlayerState::onlineTime`).
    static int64_t SecondsPlayed(double runningSeconds);
    /// The largest a counter holds.
    static constexpr int64_t kMax = int64_t{1} << 53;
};
