// Full screen on Windows: the window made borderless (WS_POPUP) over the whole of the
// monitor it is on, and given back its style and placement when it leaves. Gamepads:
// the Windows build has none (the keyboard plays).
#include "platform/backend.h"
#include "platform/win32/win32.h"

namespace platform::win32 {

namespace {

// What the window was before it filled the screen.
struct Windowed {
    bool fullscreen = false;
    LONG_PTR style = 0;
    WINDOWPLACEMENT placement{};
};
Windowed windowed;

void fill_monitor(HWND hwnd) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    windowed.placement.length = sizeof windowed.placement;
    if (!GetWindowPlacement(hwnd, &windowed.placement) ||
        !GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return;
    }
    windowed.style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    SetWindowLongPtrW(hwnd, GWL_STYLE, (windowed.style & ~(WS_CAPTION | WS_THICKFRAME)) | WS_POPUP);
    const RECT& r = monitor.rcMonitor;
    SetWindowPos(hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOOWNERZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    windowed.fullscreen = true;
}

void restore(HWND hwnd) {
    SetWindowLongPtrW(hwnd, GWL_STYLE, windowed.style);
    SetWindowPlacement(hwnd, &windowed.placement);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    windowed.fullscreen = false;
}

}  // namespace

}  // namespace platform::win32

namespace platform::backend {

// The new client size reaches the window model through WM_SIZE.
void set_fullscreen(bool on) {
    const HWND hwnd = win32::window();
    if (hwnd == nullptr || on == win32::windowed.fullscreen) return;
    if (on) {
        win32::fill_monitor(hwnd);
    } else {
        win32::restore(hwnd);
    }
}

void use_gamepads() {}

bool has_gamepads() { return false; }

}  // namespace platform::backend
