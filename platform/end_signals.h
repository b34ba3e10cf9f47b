// SIGTERM, SIGINT and SIGHUP end the program the way the window's close button does.
// The handler only notes that one arrived; the window model's message fetch turns it
// into the close request, so the program ends between two messages, never in the
// middle of writing a file.
#pragma once

namespace platform::end_signals {

// Installs the handlers (once at start-up, before the window exists).
void install();
// Whether an end signal arrived since the last call.
bool take();
// From now on an end signal ends the program at once: for the way out after a failure,
// whose message box waits for the player outside the message fetch, with nothing left
// to write. Returns whether one arrived already (then no box should wait).
bool end_at_once();

}  // namespace platform::end_signals
