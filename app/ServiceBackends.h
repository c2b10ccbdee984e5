#pragma once
// Which backend each service port gets in this program: the simulated ad network, the sound
// manager, the analytics sinks writing JSON lines, and the local notifications over the
// profile folder. Ports
// not named here keep their null implementations.
#include <string>
#include <vector>

namespace borough {

struct ServiceBackendOptions {
    /// The reminder key the game was started from (--notification KEY), "" otherwise.
    std::string openedNotification;
    /// The command a delivered notification runs to start the game again.
    std::vector<std::string> gameCommand;
};

/// Sets the provider that every scene's services come from.
void InstallServiceBackends(const ServiceBackendOptions& options);

/// "kind_variant" in digits ("5_1"), as reminders are keyed.
bool IsReminderKey(const std::string& key);
/// The player opened reminder `key` while the game runs (a later start handed it over): the
/// installed notifications report the opening and show the reminder in game.
void OpenReminder(const std::string& key);

}  // namespace borough
