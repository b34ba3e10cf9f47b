// The window's place on Windows, and the monitors' work areas (without the task bar).
#include <vector>

#include "platform/backend.h"
#include "platform/win32/win32.h"

namespace platform::win32 {

namespace {

BOOL CALLBACK add_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM areas) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        const RECT& r = info.rcWork;
        reinterpret_cast<std::vector<Rect>*>(areas)->push_back(Rect{r.left, r.top, r.right, r.bottom});
    }
    return TRUE;
}

}  // namespace

}  // namespace platform::win32

namespace platform::backend {

// The outer corner, and the client size with the frame the system's metrics give, as
// open_window takes them: it makes the window from that client size again.
Rect window_place() {
    const HWND hwnd = win32::window();
    RECT outer{}, client{};
    if (hwnd == nullptr || !GetWindowRect(hwnd, &outer) || !GetClientRect(hwnd, &client)) return Rect{};
    const Metrics m = metrics();
    return Rect{outer.left, outer.top, outer.left + client.right + 2 * m.frame_width,
                outer.top + client.bottom + 2 * m.frame_height + m.caption_height};
}

std::vector<Rect> monitor_areas() {
    std::vector<Rect> areas;
    EnumDisplayMonitors(nullptr, nullptr, win32::add_monitor, reinterpret_cast<LPARAM>(&areas));
    return areas;
}

}  // namespace platform::backend
