#include "platform/desktop/XvfbSession.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <fcntl.h>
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
    for (const char* c : candidates)
        if (access(c, X_OK) == 0) xvfb = c;
    if (!xvfb) {
        error_ = "Xvfb is not installed (apt install xvfb)";
        return;
    }
    // A display number from our pid, skipping numbers whose socket or lock exists.
    int n = 100 + static_cast<int>(getpid() % 800);
    for (int tries = 0; tries < 50; ++tries, ++n) {
        std::error_code ec;
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n), ec) &&
            !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock", ec))
            break;
    }
    const std::string display = ":" + std::to_string(n);
    pid_ = fork();
    if (pid_ == 0) {
        // The server ends with us however we end, and keeps none of our output pipes open
        // (a test runner waits for those to close).
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (int devnull = open("/dev/null", O_RDWR); devnull >= 0) {
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
            if (devnull > STDERR_FILENO) close(devnull);
        }
        execl(xvfb, "Xvfb", display.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid_ < 0) {
        error_ = "cannot start Xvfb";
        return;
    }
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
    for (int i = 0; i < 200; ++i) {  // up to 10 s
        std::error_code ec;
        if (std::filesystem::exists(socket, ec)) {
            setenv("DISPLAY", display.c_str(), 1);
            ok_ = true;
            return;
        }
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            error_ = "Xvfb " + display + " exited at start";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    error_ = "Xvfb " + display + " did not come up";
}

XvfbSession::~XvfbSession() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    unsetenv("DISPLAY");
}

}  // namespace desk
