#pragma once
// The income boost and "hours of income", kept in one place. The boost multiplies the income
// by kFactor on top of the stored multiplier ("IncomeBuffNum") while it runs; the stored
// multiplier never includes it, so buying the income skill during a boost, a grant on top of a
// running boost and the boost's end need no arithmetic on it. The state (the timer
// "BuffIncomeTime" and the running flag) lives in PlayerState and SessionState:
// PlayerState::IncomeMultiplier, GrantIncomeBoost and EndIncomeBoost.
#include "core/BigValue.h"

namespace income_boost {

/// While the income boost runs, income is multiplied by this.
inline constexpr float kFactor = 5.0f;

/// The income multiplier in force: the stored one, times kFactor while the boost runs.
constexpr float Multiplier(float stored, bool running) { return running ? stored * kFactor : stored; }

/// `hours` of `perSecond` at `multiplier`. An hour is 3600 s = 3.6 steps of 1000, so the
/// amount is mantissa x hours x 3.6 x multiplier one exponent step up.
inline BigValue HoursOfIncome(const BigValue& perSecond, double hours, double multiplier = 1.0) {
    return BigValue(perSecond.Mantissa() * hours * 3.6 * multiplier, perSecond.Exponent() + 1);
}

}  // namespace income_boost
