// The window's place at start: the fit rule and the scaled, centred client area.
#include "platform/desktop/placement.h"

#include <algorithm>

#include "platform/backend.h"

namespace platform::desktop {

namespace {

// Edges count as inside, so a place exactly filling a monitor's usable area fits.
bool inside(const Rect& place, const Rect& area) {
    return place.left >= area.left && place.top >= area.top && place.right <= area.right &&
           place.bottom <= area.bottom;
}

// Right and bottom edges are excluded, so a centre on the seam between two side-by-side monitors
// belongs to just one of them.
bool holds_point(const Rect& area, int x, int y) {
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

}  // namespace

bool fits(const Rect& place, const std::vector<Rect>& monitors) {
    if (place.right - place.left < backend::MIN_CLIENT_SIDE || place.bottom - place.top < backend::MIN_CLIENT_SIDE) {
        return false;
    }
    // An empty monitor list fits nothing.
    return std::any_of(monitors.begin(), monitors.end(), [&](const Rect& area) { return inside(place, area); });
}

Rect scaled(const Rect& asked, int scale, const Point& frame, const std::vector<Rect>& monitors) {
    if (monitors.empty()) return asked;
    // Integer halves: left 100, right 901 gives centre_x 500.
    const int centre_x = asked.left + (asked.right - asked.left) / 2;
    const int centre_y = asked.top + (asked.bottom - asked.top) / 2;
    const auto on = std::find_if(monitors.begin(), monitors.end(),
                                 [&](const Rect& area) { return holds_point(area, centre_x, centre_y); });
    const Rect& monitor = on != monitors.end() ? *on : monitors.front();
    const int width = asked.right - asked.left - frame.x, height = asked.bottom - asked.top - frame.y;
    // Tries scale, then each smaller multiple down to 2; multiple 1 is asked itself, returned
    // below.
    for (int n = scale; n > 1; --n) {
        const int outer_width = n * width + frame.x, outer_height = n * height + frame.y;
        // Example: client 320 by 200, frame 16 by 39, n 3 on a 1920 by 1040 area at 0,0 gives 976
        // by 639, placed at 472,200.
        const int left = monitor.left + (monitor.right - monitor.left - outer_width) / 2;
        const int top = monitor.top + (monitor.bottom - monitor.top - outer_height) / 2;
        const Rect place{left, top, left + outer_width, top + outer_height};
        // An outer size wider than the monitor gives a negative offset, fails here, and the next
        // smaller multiple is tried.
        if (inside(place, monitor)) return place;
    }
    return asked;
}

}  // namespace platform::desktop
