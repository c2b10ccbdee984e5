/*
 * Makes sure the process has an X display for as long as the object lives. The constructor forks a
 * server, waits for its display number on a pipe and then publishes it in DISPLAY; the destructor
 * acts only when a child was started and not yet reaped. DISPLAY belongs to the whole process, so
 * construct this before anything opens a display.
 */
#include "platform/desktop/XvfbSession.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace desk {

XvfbSession::XvfbSession() {
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
        ok_ = true;
        return;
    }
    const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
    const char* xvfb = nullptr;
    // There is no break, so the last match wins: /usr/local/bin is taken when both exist.
    for (const char* c : candidates)
        if (access(c, X_OK) == 0) xvfb = c;
    if (!xvfb) {
        error_ = "Xvfb is not installed (apt install xvfb)";
        return;
    }
    // The server writes the display number it took to this pipe once it accepts clients.
    int ready[2];
    if (pipe(ready) != 0) {
        error_ = "cannot start Xvfb (no pipe)";
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        // The server ends with us however we end, and keeps none of our output pipes open
        // (a test runner waits for those to close).
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(ready[0]);
        if (int devnull = open("/dev/null", O_RDWR); devnull >= 0) {
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
            if (devnull > STDERR_FILENO) close(devnull);
        }
        // The write end stays open across exec, so the server can use it under this same number.
        const std::string fd = std::to_string(ready[1]);
        execl(xvfb, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(127);
    }
    // While our copy of the write end stayed open, a dead server would never show as end of file.
    close(ready[1]);
    if (pid_ < 0) {
        close(ready[0]);
        error_ = "cannot start Xvfb";
        return;
    }
    // Up to 10 s for the number; end of file first means the server gave up.
    std::string number;
    pollfd p{ready[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    using std::chrono::milliseconds;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        // A negative timeout would make poll wait forever, hence the floor of 1 ms; a timeout or
        // an interrupted poll goes back to the deadline check.
        if (poll(&p, 1, static_cast<int>(std::max<long long>(1, left))) <= 0) continue;
        char buf[32];
        const ssize_t n = read(ready[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, static_cast<size_t>(n));
        if (number.find('\n') != std::string::npos) break;
    }
    close(ready[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // The child is already reaped, so the destructor must not signal this number; in the
            // other branch pid_ stays set and the destructor stops the server.
            pid_ = -1;
            error_ = "Xvfb exited at start";
        } else {
            error_ = "Xvfb did not come up";
        }
        return;
    }
    const std::string display = ":" + number;
    setenv("DISPLAY", display.c_str(), 1);
    ok_ = true;
}

XvfbSession::~XvfbSession() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Waiting after the signal reaps the child, so no zombie is left behind.
    waitpid(pid_, &status, 0);
    unsetenv("DISPLAY");
}

}  // namespace desk
