// The desktop's shortcuts, taken from the window's queue after each pump of the
// system's events: keys the game never sees, and the keys the player chose for the
// game's five keys.
#pragma once

#include <cstddef>

namespace platform::desktop {

// Runs the shortcuts among the key messages queued at position from or later and
// takes them out of the queue; the player's chosen keys become the game keys they
// stand for.
void take_shortcuts(std::size_t from);

}  // namespace platform::desktop
