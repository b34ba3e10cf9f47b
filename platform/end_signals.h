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

}  // namespace platform::end_signals
