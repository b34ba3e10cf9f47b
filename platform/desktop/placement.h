// Where the window opens: the place the player left it in, while that still fits a
// monitor, or a whole multiple of the game's own size asked for on the command line.
#pragma once

#include <vector>

#include "platform/types.h"

namespace platform::desktop {

// Whether a client area fits: no side below the smallest the window takes, and wholly
// on one of the monitors (their usable areas), so that no part of it is out of reach.
bool fits(const Rect& client, const std::vector<Rect>& monitors);

// The client area scale times the size of opened, centred on the monitor that holds
// opened's centre (the first one when none does); the largest smaller multiple that
// fits when that one does not, down to opened itself.
Rect scaled(const Rect& opened, int scale, const std::vector<Rect>& monitors);

}  // namespace platform::desktop
