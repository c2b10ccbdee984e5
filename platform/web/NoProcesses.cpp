// A browser page starts no other programs. The desktop's notifier looks for its helper on the
// PATH (there is none here) and treats a failed start as "no reminders"; this answers the one
// call the browser's C library leaves out, so the same code links.
#include <cerrno>
#include <spawn.h>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
    return ENOSYS;
}
