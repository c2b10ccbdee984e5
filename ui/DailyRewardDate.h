#pragma once
// The daily reward's calendar: each local date is its own settings key ("YYYY-MM-DD"), 1 once
// that day's reward is claimed, so the reward comes back with the next date. The HUD's daily
// button and the reward window (ui/DailyRewardWindow) both read it.
#include <string>

namespace daily_reward {

/// Today's key: the local date as "YYYY-MM-DD".
std::string TodayKey();
/// True while today's reward is still to be claimed.
bool IsDue();
/// Stores today's flag.
void SetClaimed(bool claimed);

}  // namespace daily_reward
