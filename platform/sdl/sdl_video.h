// Choosing and opening SDL's video driver for the desktop game.
#pragma once

#include <string>
#include <vector>

namespace platform::sdl_video {

// How many times an X connection is tried, and how far apart: other clients connecting
// at the same moment can make one fail by chance.
constexpr int X_ATTEMPTS = 6;
constexpr unsigned X_RETRY_MS = 100;

// The drivers to try, in order, given the environment's SDL_VIDEODRIVER, DISPLAY and
// WAYLAND_DISPLAY (null or empty: unset). A driver the player names is the only one;
// otherwise X (Xwayland included) comes before native Wayland, which some compositors
// and SDL releases do not get on with; an empty name is SDL's own choice.
std::vector<std::string> drivers_to_try(const char* asked, const char* display,
                                        const char* wayland);

// Starts SDL's video on the first driver that answers, trying an X connection that
// fails a few more times over half a second (other clients connecting at the same
// moment can make it fail once). A driver that shows nothing is accepted only when
// named. Returns false with SDL's error set when none could be opened.
bool open();

}  // namespace platform::sdl_video
