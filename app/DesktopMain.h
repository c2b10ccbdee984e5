#pragma once
// Starts the game in a window (desktop backend), optionally running a scenario script.
#include <string>

#include "app/GameHost.h"

namespace borough {

int RunDesktopGame(const HostOptions& options, const std::string& script, const std::string& screenshot,
                   double screenshotAt);

}  // namespace borough
