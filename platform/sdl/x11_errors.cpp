// While the program waits for events, SDL answers each X event it takes by sending a
// wake-up message to its own window over a second connection to the X server. When
// that event is the close request, the program goes on to destroy the window, and the
// server, which orders the two connections' requests as it likes, may find the window
// gone when the wake-up comes: it answers BadWindow. The answer is read only when SDL
// closes that connection at the end, and Xlib's default handler then ends the program
// with status 1 instead of the status it was ending with. A wake-up for a window that
// no longer exists has nothing left to wake, so that one error is let pass; every
// other goes on to the handler that was there before.
#include "platform/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace platform::backend {

namespace {

XErrorHandler previous = nullptr;

int on_x_error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return previous != nullptr ? previous(display, error) : 0;
}

}  // namespace

void tolerate_stale_wakeups() {
    if (previous == nullptr) previous = XSetErrorHandler(on_x_error);
}

}  // namespace platform::backend
