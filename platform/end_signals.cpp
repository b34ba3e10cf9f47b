// Noting the signals that ask the program to end.
#include "platform/end_signals.h"

#include <csignal>

namespace platform::end_signals {

namespace {

// Set by the handler and cleared by take; volatile sig_atomic_t is the type a signal handler may
// safely write and the main flow read.
volatile std::sig_atomic_t arrived = 0;

extern "C" void note_signal(int) { arrived = 1; }

}  // namespace

void install() {
    std::signal(SIGTERM, note_signal);
    std::signal(SIGINT, note_signal);
#ifdef SIGHUP
    std::signal(SIGHUP, note_signal);
#endif
}

bool end_at_once() {
    // Back to the default actions, so a later signal ends the program at once; one noted before
    // this still shows in the result.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
#ifdef SIGHUP
    std::signal(SIGHUP, SIG_DFL);
#endif
    return arrived != 0;
}

bool take() {
    if (arrived == 0) return false;
    arrived = 0;
    return true;
}

}  // namespace platform::end_signals
