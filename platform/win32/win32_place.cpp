// The window's place on Windows: its client area on the screen, moved and sized by
// the client area it is to have, and the monitors' work areas (without the task bar).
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

Rect client_rect() {
    const HWND hwnd = win32::window();
    RECT r{};
    if (hwnd == nullptr || !GetClientRect(hwnd, &r)) return Rect{};
    POINT corner{0, 0};
    ClientToScreen(hwnd, &corner);
    return Rect{corner.x, corner.y, corner.x + r.right, corner.y + r.bottom};
}

// The outer rectangle that gives this client area with the window's frame as it is.
void place_client(const Rect& client) {
    const HWND hwnd = win32::window();
    if (hwnd == nullptr) return;
    RECT outer{client.left, client.top, client.right, client.bottom};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
    SetWindowPos(hwnd, nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
}

std::vector<Rect> monitor_areas() {
    std::vector<Rect> areas;
    EnumDisplayMonitors(nullptr, nullptr, win32::add_monitor, reinterpret_cast<LPARAM>(&areas));
    return areas;
}

}  // namespace platform::backend
