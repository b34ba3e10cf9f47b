// Presentation on the SDL desktop: the window model's client pixels shown in the
// window, never blocking on vsync (when is the desktop policy's pacing).
#pragma once

#include <SDL.h>

namespace platform::sdl_present {

// The flags to make the window with: one an accelerated renderer may take is made for
// OpenGL from the start, since SDL would otherwise make the window again, losing its
// place, its full screen and what the window manager knows of it.
Uint32 window_flags();
// Chooses how to present in the window (an accelerated renderer or the window's
// surface).
void start(SDL_Window* window);
// The refresh rate of the window's display in Hz; 0 when unknown.
int refresh_hz();
// The window's drawable size in pixels now, which a renderer's output may lag.
void window_pixel_size(int& width, int& height);
// Shows the client pixels now; false when they wait for the window model to catch up
// with the window's size.
bool present();
// The window lost what it showed (uncovered, say): the next presentation shows every
// row, not only the changed ones.
void mark_exposed();

}  // namespace platform::sdl_present
