// Waiting for the X server's events without SDL's wait (see x11_wait.cpp).
#pragma once

#include <SDL.h>

#include <chrono>

namespace platform::backend {

// Remembers the X connection that shows window; a window shown some other way
// (Wayland) leaves the waiting to SDL.
void x11_wait_start(SDL_Window* window);
enum class Woke { not_on_x, timed_out, by_x };
// Blocks until the X server has sent something or timeout passes (negative: no limit).
// Events already read into the queue end the wait at once.
Woke x11_wait(std::chrono::nanoseconds timeout);
// Whether the X library holds no event read with the answer to some earlier request
// (nothing on the connection is read to find out: x11_wait polls it). False off X,
// where SDL alone knows.
bool x11_quiet();

}  // namespace platform::backend
