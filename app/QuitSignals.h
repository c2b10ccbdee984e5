#pragma once
// The termination signals a desktop session receives (SIGTERM from the system or a process
// manager, SIGINT from a terminal, SIGHUP when the terminal goes, SIGQUIT, SIGUSR1/2) end the
// game only after a save point: the handler records the signal and the frame loop quits at the
// end of the frame. SIGPIPE is ignored (a closed pipe is not a reason to lose the game).
namespace borough {

class QuitSignals {
public:
    /// Installs the handlers (again, if a library replaced them).
    static void Install();
    /// The signal received, or 0.
    static int Pending();
};

}  // namespace borough
