// Presentation on the SDL desktop: the window model's newest client pixels shown in
// the window at most once per display refresh, never blocking on vsync.
#pragma once

#include <SDL.h>

#include <chrono>

namespace platform::sdl_present {

// Chooses how to present in the window (an accelerated renderer or the window's
// surface) and reads the display's refresh rate.
void start(SDL_Window* window);
// The window's drawable size in pixels now, which a renderer's output may lag.
void window_pixel_size(int& width, int& height);
// The client pixels changed: they wait to be shown.
void mark_changed();
// The window lost what it showed (uncovered, say): every row waits to be shown again.
void mark_exposed();
// Shows waiting pixels when a refresh has passed since the last presentation.
void present_if_due();
// How long until waiting pixels are due (zero: now), or a negative time when nothing
// waits.
std::chrono::nanoseconds until_due();

}  // namespace platform::sdl_present
