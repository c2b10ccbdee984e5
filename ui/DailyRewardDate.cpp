/*
 * Stores a claimed flag under the current day's key, so a new date has its own flag.
 */
#include "ui/DailyRewardDate.h"

#include "core/GameClock.h"
#include "core/SaveStore.h"

namespace daily_reward {

std::string TodayKey() { return GameClock::DayKey(GameClock::Today()); }

bool IsDue() { return SaveStore::GetInt(TodayKey()) == 0; }

void SetClaimed(bool claimed) { SaveStore::Set(TodayKey(), claimed ? 1 : 0); }

}  // namespace daily_reward
