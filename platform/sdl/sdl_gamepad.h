// Gamepads through SDL's game-controller API, as the keys they stand for: d-pad and
// left stick are the arrow keys, the south button (A) Space, Start Enter, Back Escape.
// Controllers may be plugged in and out while the game runs.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::sdl_gamepad {

struct Stroke {
    std::uint32_t vk;
    bool down;
    bool operator==(const Stroke&) const = default;
};

// Starts the game-controller subsystem; the controllers already plugged in arrive as
// device-added events. False when SDL cannot start it.
bool start();
// The key strokes one SDL event stands for (none for most); opens a controller that
// was plugged in and closes one that was pulled out, releasing its held keys.
std::vector<Stroke> strokes(const SDL_Event& event);
// How many controllers are open now (their events need SDL's pump on every wait).
std::size_t open_pads();

}  // namespace platform::sdl_gamepad
