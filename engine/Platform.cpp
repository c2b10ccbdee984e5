/*
 * Keeps the backend's three interfaces in one shared record that Install fills and the accessors
 * read, aborting if the requested one is null.
 */
#include "engine/Platform.h"

#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {

struct Installed {
    FileSystem* files = nullptr;
    Cipher* cipher = nullptr;
    Clock* clock = nullptr;
};

// Built on first call, so even another file's static initialiser can use it.
Installed& I() {
    static Installed i;
    return i;
}

template <class T>
T& Require(T* p, const char* what) {
    if (!p) {
        std::fprintf(stderr, "borough: no %s installed: the backend installs the platform before the game starts\n", what);
        std::abort();
    }
    return *p;
}

}  // namespace

// Overwrites all three pointers; with one null, Installed() is false but the other accessors still
// work.
void Platform::Install(FileSystem* files, Cipher* cipher, Clock* clock) { I() = {files, cipher, clock}; }
bool Platform::Installed() { return I().files && I().cipher && I().clock; }
FileSystem& Platform::Files() { return Require(I().files, "file system"); }
Cipher& Platform::Crypto() { return Require(I().cipher, "cipher"); }
Clock& Platform::Time() { return Require(I().clock, "clock"); }

}  // namespace eng
