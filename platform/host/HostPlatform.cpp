/*
 * Function-local statics give the engine pointers that stay valid until exit, and a repeat call
 * installs the same three objects.
 */
#include "platform/host/HostPlatform.h"

#include "engine/Platform.h"
#include "platform/host/NettleCipher.h"
#include "platform/host/PosixFileSystem.h"
#include "platform/host/SystemClock.h"

namespace borough {

void InstallHostPlatform() {
    static PosixFileSystem files;
    static NettleCipher cipher;
    static SystemClock clock;
    eng::Platform::Install(&files, &cipher, &clock);
}

}  // namespace borough
