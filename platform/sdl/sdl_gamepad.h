// Gamepads through SDL's game-controller API, as the keys they stand for
// (platform/gamepad_keys.h). Controllers may be plugged in and out while the game runs.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gamepad_keys.h"

namespace platform::sdl_gamepad {

using Stroke = gamepad_keys::Stroke;

// Starts the game-controller subsystem; the controllers already plugged in arrive as
// device-added events. False when SDL cannot start it.
bool start();
// The key strokes one SDL event stands for (none for most); opens a controller that
// was plugged in and closes one that was pulled out, releasing its held keys.
std::vector<Stroke> strokes(const SDL_Event& event);
// How many controllers are open now (their events need SDL's pump on every wait).
std::size_t open_pads();

}  // namespace platform::sdl_gamepad
