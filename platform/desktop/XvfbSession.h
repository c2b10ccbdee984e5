#pragma once
// A private X display for tests and benchmarks: when DISPLAY is unset, starts
// `Xvfb -screen 0 1080x1920x24`, which picks a free display number itself and reports it
// when it is ready (so programs starting at once never share a server), and sets DISPLAY;
// the destructor stops it and restores the environment. With DISPLAY already set it does
// nothing.
#include <string>
#include <sys/types.h>

namespace desk {

class XvfbSession {
public:
    XvfbSession();
    ~XvfbSession();
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    /// A display can be used (one was set, or ours started).
    bool ok() const { return ok_; }
    /// Why no display is available (empty when ok).
    const std::string& error() const { return error_; }
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
    bool ok_ = false;
    std::string error_;
};

}  // namespace desk
