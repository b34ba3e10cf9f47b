// Presentation on the SDL desktop: the window model's newest client pixels shown in
// the window at most once per display refresh, never blocking on vsync.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform::sdl_present {

// Chooses how to present in the window (an accelerated renderer or the window's
// surface) and reads the display's refresh rate.
void start(SDL_Window* window);
// The window's drawable size in pixels now, which a renderer's output may lag.
void window_pixel_size(int& width, int& height);
// The client pixels changed: they wait to be shown.
void mark_changed();
// Shows waiting pixels when a refresh has passed since the last presentation.
void present_if_due();
// Milliseconds until waiting pixels are due, or -1 when nothing waits.
std::int64_t ms_until_due();

}  // namespace platform::sdl_present
