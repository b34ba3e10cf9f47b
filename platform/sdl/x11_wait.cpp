// SDL's own wait pumps the desktop's events twice before it blocks and checks the
// queue once more, each time with empty reads of the X connection, and answers every
// event it takes while waiting with a wake-up message to itself. The program pumps
// once per wake-up itself, so it needs no more than a poll of the connection between,
// and none at all while the connection is quiet.
#include "platform/sdl/x11_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <time.h>

namespace platform::backend {

namespace {

Display* connection = nullptr;

}  // namespace

void x11_wait_start(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    connection = SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11
                     ? info.info.x11.display
                     : nullptr;
}

// The timeout is kept to the nanosecond: a poll in whole milliseconds would end up to
// a millisecond short of a deadline and cost a second wake-up to reach it.
Woke x11_wait(std::chrono::nanoseconds timeout) {
    if (connection == nullptr) return Woke::not_on_x;
    XFlush(connection);
    if (XEventsQueued(connection, QueuedAlready) != 0) return Woke::by_x;
    pollfd readable{ConnectionNumber(connection), POLLIN, 0};
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
    const timespec limit{static_cast<time_t>(seconds.count()),
                         static_cast<long>((timeout - seconds).count())};
    const int ready = ppoll(&readable, 1, timeout.count() < 0 ? nullptr : &limit, nullptr);
    return ready == 0 ? Woke::timed_out : Woke::by_x;
}

// What has arrived on the connection since is left to the wait's poll, which ends at
// once when there is something to read: asking here as well would read it twice.
bool x11_quiet() { return connection != nullptr && XEventsQueued(connection, QueuedAlready) == 0; }

}  // namespace platform::backend
