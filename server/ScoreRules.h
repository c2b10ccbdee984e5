#pragma once
// What the board accepts: player names, and how far a score may climb between two
// submissions. Pure functions, so the service and its tests share them.
#include <cstdint>
#include <string>

namespace scores {

/// "" when `name` may be shown on the board, else why not (for the error body).
/// A name is 1 to kMaxNameChars characters of valid UTF-8: letters and digits of any
/// script, spaces (not at either end, never two together), '_', '-' and '.'; no control
/// characters, and none of the deny list's words in any case.
std::string NameProblem(const std::string& name);
inline constexpr int kMaxNameChars = 20;

/// Coins per second that a town can earn at most: every plot holding the top building of
/// the building table (`topIncomePerSecond`), with every multiplier at its highest (income
/// skill, income boost, production-speed skill, speed boost) and a rewarded video tripling
/// the offline earnings. Held below what a double carries exactly enough.
double MaxEarnedPerSecond(double topIncomePerSecond);

/// The income of the top building in the building table at `path` (BuildInfo.xml); 0 with
/// `error` set when the file cannot be read.
double TopIncomeFromTable(const std::string& path, std::string& error);

/// Whether `next` may follow `last` (accepted `elapsedMs` ago) when a town earns at most
/// `perSecond`: never lower, never more than that rate allows in the time between (plus a
/// second of slack for the two clocks).
enum class Climb { Ok, Lower, TooHigh };
Climb CheckClimb(int64_t last, int64_t next, int64_t elapsedMs, double perSecond);

}  // namespace scores
