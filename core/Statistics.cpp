/*
 * Keeps lifetime counters as saved settings, one key each. Add builds on the checked value from
 * Get, and SecondsPlayed adds the running session to the stored play time.
 */
#include "core/Statistics.h"

#include <algorithm>
#include <cmath>

#include "core/SaveStore.h"
#include "core/StoredValue.h"

std::string Statistics::Key(Counter c) {
    switch (c) {
        case Counter::Merges: return "StatMerges";
        case Counter::Bought: return "StatBought";
        case Counter::Sold: return "StatSold";
        case Counter::BoxesOpened: return "StatBoxesOpened";
        case Counter::VideosWatched: return "StatVideosWatched";
        case Counter::PrizesWon: return "StatPrizesWon";
        case Counter::AwaySecondsPaid: return "StatAwaySecondsPaid";
        case Counter::PlaySeconds: return "StatPlaySeconds";
    }
    return "Stat";
}

int64_t Statistics::Get(Counter c) { return StoredValue::Long(Key(c), 0, kMax, 0); }

void Statistics::Add(Counter c, int64_t amount) {
    if (amount <= 0) return;
    const int64_t now = Get(c);
    // Get never returns more than kMax, so the remaining room is not negative and the sum cannot
    // overflow: at kMax - 3, adding 10 adds 3.
    SaveStore::Set(Key(c), std::min(kMax, now + std::min(amount, kMax - now)));
}

int64_t Statistics::SecondsPlayed(double runningSeconds) {
    // NaN and infinity count as 0, and the upper bound keeps the cast below within int64_t.
    const double running = std::isfinite(runningSeconds) ? std::clamp(runningSeconds, 0.0, 1e15) : 0.0;
    return std::min(kMax, Get(Counter::PlaySeconds) + static_cast<int64_t>(std::floor(running)));
}
