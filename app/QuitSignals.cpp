/*
 * Keeps the latest quit signal in one flag, which the handler sets and callers poll; nothing here
 * clears it.
 */
#include "app/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace borough {
namespace {

// The type the language standard lets a signal handler write.
volatile std::sig_atomic_t pending = 0;

extern "C" void OnQuitSignal(int sig) { pending = sig; }

}  // namespace

void QuitSignals::Install() {
    struct sigaction sa {};
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2}) sigaction(sig, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

int QuitSignals::Pending() { return pending; }

}  // namespace borough
