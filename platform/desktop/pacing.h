// Presentation pacing on the real-time desktops: changed pixels are shown at most once
// per display refresh, timed to the nanosecond, and never by waiting on the display.
#pragma once

#include <chrono>

namespace platform::pacing {

// The client pixels changed: they wait to be shown. The first change reads the
// display's refresh rate, the window being there by then.
void mark_changed();
// Shows waiting pixels (through the backend) when a refresh has passed since the last
// presentation; pixels the backend cannot show yet wait another refresh.
void present_if_due();
// How long until waiting pixels are due (zero: now), or a negative time when nothing
// waits.
std::chrono::nanoseconds until_due();

}  // namespace platform::pacing
