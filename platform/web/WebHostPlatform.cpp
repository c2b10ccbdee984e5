// The platform of the browser build: the same POSIX files (emscripten's MEMFS, with the profile
// folder on IDBFS), the mbedtls cipher and the system clock. Stands in for the desktop's
// platform/host/HostPlatform.cpp, which the browser build does not compile.
#include "engine/Platform.h"
#include "platform/host/HostPlatform.h"
#include "platform/host/PosixFileSystem.h"
#include "platform/host/SystemClock.h"
#include "platform/web/MbedCipher.h"

namespace borough {

void InstallHostPlatform() {
    static PosixFileSystem files;
    static MbedCipher cipher;
    static SystemClock clock;
    eng::Platform::Install(&files, &cipher, &clock);
}

}  // namespace borough
