// Every benchmark runs on this machine's files, cipher and clock, as the game does.
#include "platform/host/HostPlatform.h"

namespace {
const bool installed = (borough::InstallHostPlatform(), true);
}  // namespace
