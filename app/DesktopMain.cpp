#include "app/DesktopMain.h"

#include <iostream>

namespace borough {

int RunDesktopGame(const HostOptions&, const std::string&, const std::string&, double) {
    std::cerr << "borough: the window is not ready in this build yet; use --headless --script FILE\n";
    return 1;
}

}  // namespace borough
