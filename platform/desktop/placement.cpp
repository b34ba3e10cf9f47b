// The window's place at start: the fit rule and the scaled, centred client area.
#include "platform/desktop/placement.h"

#include <algorithm>

#include "platform/backend.h"

namespace platform::desktop {

namespace {

bool inside(const Rect& client, const Rect& area) {
    return client.left >= area.left && client.top >= area.top && client.right <= area.right &&
           client.bottom <= area.bottom;
}

bool holds_point(const Rect& area, int x, int y) {
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

}  // namespace

bool fits(const Rect& client, const std::vector<Rect>& monitors) {
    if (client.right - client.left < backend::MIN_CLIENT_SIDE ||
        client.bottom - client.top < backend::MIN_CLIENT_SIDE) {
        return false;
    }
    return std::any_of(monitors.begin(), monitors.end(), [&](const Rect& area) { return inside(client, area); });
}

Rect scaled(const Rect& opened, int scale, const std::vector<Rect>& monitors) {
    if (monitors.empty()) return opened;
    const int centre_x = opened.left + (opened.right - opened.left) / 2;
    const int centre_y = opened.top + (opened.bottom - opened.top) / 2;
    const auto on = std::find_if(monitors.begin(), monitors.end(),
                                 [&](const Rect& area) { return holds_point(area, centre_x, centre_y); });
    const Rect& monitor = on != monitors.end() ? *on : monitors.front();
    const int width = opened.right - opened.left, height = opened.bottom - opened.top;
    for (int n = scale; n > 1; --n) {
        const int left = monitor.left + (monitor.right - monitor.left - n * width) / 2;
        const int top = monitor.top + (monitor.bottom - monitor.top - n * height) / 2;
        const Rect client{left, top, left + n * width, top + n * height};
        if (inside(client, monitor)) return client;
    }
    return opened;
}

}  // namespace platform::desktop
