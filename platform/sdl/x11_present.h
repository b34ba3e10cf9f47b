// Showing client rows in an X window without SDL's window surface, which would hold a
// picture the size of the window besides the client pixels: rows are converted a few
// at a time into a small image (in shared memory where the server allows it) and put
// in their place.
#pragma once

#include <SDL.h>

#include "platform/surface.h"

namespace platform::x11_present {

// Takes the window when SDL shows it through X on a 32-bit true- or direct-colour
// visual whose bytes are red, green and blue (either order); false, and nothing
// taken, otherwise.
bool start(SDL_Window* window);
// Sends the client's rows [first, last) to the window (client and window the same size).
void put_rows(const Surface& client, int first, int last);
// Sends what put_rows asked for now.
void finish();

}  // namespace platform::x11_present
