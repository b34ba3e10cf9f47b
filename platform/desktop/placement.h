// Where the window opens: the place the player left it in, while that still fits a
// monitor, or a whole multiple of the game's own size asked for on the command line.
#pragma once

#include <vector>

#include "platform/types.h"

namespace platform::desktop {

// Whether a window's place fits: no side below the smallest the window takes, and
// wholly on one of the monitors (their usable areas), so that no part of it is out of
// reach.
bool fits(const Rect& place, const std::vector<Rect>& monitors);

// The window asked for with its client area scale times as wide and high (frame: what
// the frame adds to the client's width and height), centred on the monitor that holds
// asked's centre (the first one when none does); the largest smaller multiple that
// fits when that one does not, down to asked itself.
Rect scaled(const Rect& asked, int scale, const Point& frame, const std::vector<Rect>& monitors);

}  // namespace platform::desktop
