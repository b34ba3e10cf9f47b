// The desktop's shortcuts, taken from the window's queue after each pump of the
// system's events: keys the game never sees.
#pragma once

#include <cstddef>

namespace platform::desktop {

// Runs the shortcuts among the key messages queued at position from or later and
// takes them out of the queue.
void take_shortcuts(std::size_t from);

}  // namespace platform::desktop
