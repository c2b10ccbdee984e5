/*
 * Settles whether a start may go on with its profile folder or must end. It tries the lock first;
 * when another game holds the folder, it posts the request under a ticket and polls until that
 * ticket is collected, time runs out or a quit signal arrives. Errors go to err, the handed-over
 * message to out.
 */
#include "app/ProfileClaim.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "app/QuitSignals.h"

namespace borough {

std::string HandOver::Reminder(const std::string& key) { return kReminderPrefix + key; }

int ClaimProfile(ProfileLock& lock, const ClaimOptions& options, std::ostream& out, std::ostream& err) {
    switch (lock.Take(options.folder)) {
        case ProfileLock::Claim::Taken: return -1;
        case ProfileLock::Claim::Unavailable:
            err << "borough: warning: " << lock.Problem() << "; another game on this profile would not be stopped\n";
            return -1;
        // Only this case goes on below; the others have returned -1.
        case ProfileLock::Claim::HeldElsewhere: break;
    }
    const std::string inUse =
        "the profile folder " + options.folder + " is in use by the game running as " + lock.Holder();
    if (options.request.empty()) {
        err << "borough: " << inUse << ": one game plays a profile at a time, and " << options.what
            << " cannot be handed to it. Nothing was changed; quit that game first, or give this run its own "
               "--data-dir.\n";
        return 1;
    }
    std::string ticket, error;
    if (!lock.Post(options.request, ticket, error)) {
        err << "borough: " << inUse << ", and the request cannot be handed to it (" << error
            << "). Nothing was changed.\n";
        return 1;
    }
    // The steady clock keeps the wait at its length even if the system time is changed meanwhile.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(HandOver::kWaitSeconds);
    bool taken = false;
    while (!(taken = lock.Collected(ticket)) && std::chrono::steady_clock::now() < until) {
        if (const int sig = QuitSignals::Pending()) {
            // A request withdrawn in time ends the start with the signal's status, 130 for SIGINT
            // (2). If Withdraw fails, the request counts as taken and the start ends with 0.
            if (lock.Withdraw(ticket)) return 128 + sig;
            taken = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The running game may collect the request between the last poll and this call, so only a
    // successful Withdraw counts as a refusal.
    if (!taken && lock.Withdraw(ticket)) {
        err << "borough: " << inUse << ", which did not take this start's request within "
            << static_cast<int>(HandOver::kWaitSeconds) << " seconds (is it stuck?). Nothing was changed.\n";
        return 1;
    }
    out << "borough: the game is already running on " << options.folder << " as " << lock.Holder() << "; "
        << (options.request == HandOver::kShow ? "it was asked to come to the front" : "the reminder was handed to it")
        << "\n";
    return 0;
}

}  // namespace borough
