#pragma once
// Starts the game in a window (desktop backend), optionally running a scenario script.
#include <string>

#include "app/GameHost.h"

namespace borough {

/// `lock`: the profile's lock this process holds (later starts' requests come from it);
/// `width` x `height`: the window's shape at start (SDL points), which the view keeps.
int RunDesktopGame(const HostOptions& options, const std::string& script, const std::string& screenshot,
                   double screenshotAt, ProfileLock* lock = nullptr, int width = 540, int height = 960);

}  // namespace borough
