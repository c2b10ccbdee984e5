#pragma once
// One game per profile folder, as a start sees it. A start takes the folder's lock before it
// opens the save; when another game holds it, a start that the running game can carry out for
// it (a plain start: bring the window to the front; a start from a reminder: show the
// reminder) hands its request over and ends with status 0, and any other start (a script, the
// bot, a screenshot) ends with status 1 and a message naming the folder and the process,
// having changed nothing.
#include <iosfwd>
#include <string>

#include "platform/host/ProfileLock.h"

namespace borough {

namespace HandOver {
/// The requests a later start hands to the running game (one line of text each).
constexpr const char* kShow = "show";
constexpr const char* kReminderPrefix = "reminder ";
/// The longest a start waits for the running game to take its request.
constexpr double kWaitSeconds = 4.0;
/// How often the running game looks for requests.
constexpr double kPollSeconds = 0.2;

std::string Reminder(const std::string& key);
}  // namespace HandOver

/// What a start does when another game holds its folder: hand `request` over ("" when the
/// start cannot be handed over).
struct ClaimOptions {
    std::string folder;
    std::string request;
    /// What this start is, for the refusal ("a --headless --script run").
    std::string what = "this start";
};

/// Takes the folder for this process. -1: the start goes on (this process holds it now, or no
/// lock can be had here: then a warning says so); otherwise the exit status (0 handed over,
/// 1 refused, 128 + signal when a termination signal came while waiting).
int ClaimProfile(ProfileLock& lock, const ClaimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace borough
