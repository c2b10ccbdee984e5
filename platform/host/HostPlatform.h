#pragma once
// The platform of a desktop or headless run on this machine: POSIX files, the Nettle cipher,
// the system clock and time zone. Installed once by the host before the game starts.
namespace borough {

/// Installs the host implementations into eng::Platform (idempotent).
void InstallHostPlatform();

}  // namespace borough
