// The Windows backend's window: a registered class, one window with a sizing frame
// and the requested client size (never smaller than the game's frame), the real
// message loop (TranslateMessage gives the characters of the player's layout, a lost
// focus or a minimised window pauses play) feeding the shared window model, and the
// desktop queries.
#include <chrono>

#include "platform/backend.h"
#include "platform/input.h"
#include "platform/win32/win32.h"

#include <windowsx.h>

namespace platform::win32 {

namespace {

// The class name the program has always registered.
constexpr wchar_t CLASS_NAME[] = L"CreateWin";
// System menu and sizing frame; as an overlapped window it also gets a caption.
constexpr DWORD STYLE = WS_SYSMENU | WS_THICKFRAME;

HWND handle = nullptr;
std::string title;
// Set by the window procedure when a message became input for the window model.
bool delivered = false;

LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CLOSE:
            input::close();
            delivered = true;
            return 0;
        case WM_SIZE:
            // A minimised window keeps the client size it had, and pauses play.
            if (wparam == SIZE_MINIMIZED) {
                input::focus_lost();
            } else {
                input::resize(LOWORD(lparam), HIWORD(lparam));
            }
            delivered = true;
            return 0;
        case WM_KILLFOCUS:
            input::focus_lost();
            delivered = true;
            return 0;
        case WM_GETMINMAXINFO: {
            RECT outer{0, 0, backend::MIN_CLIENT_SIDE, backend::MIN_CLIENT_SIDE};
            AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE,
                               static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
            reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = {outer.right - outer.left,
                                                                     outer.bottom - outer.top};
            return 0;
        }
        case WM_MOUSEMOVE:
            input::mouse_move(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
            delivered = true;
            return 0;
        case WM_SETCURSOR:
            if (LOWORD(lparam) != HTCLIENT) break;
            SetCursor(LoadCursorW(nullptr, IDC_ARROW));
            return TRUE;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            const HDC dc = BeginPaint(hwnd, &ps);
            paint(dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

bool is_key(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
           message == WM_SYSKEYUP;
}

// The character that TranslateMessage made of a key-down, taken off the queue so that
// it travels with its key (0: none, or a dead key waiting for the next one).
std::uint32_t translated_character(const MSG& key) {
    TranslateMessage(&key);
    MSG character;
    std::uint32_t c = 0;
    while (PeekMessageW(&character, key.hwnd, WM_CHAR, WM_SYSDEADCHAR, PM_REMOVE)) {
        if (character.message == WM_CHAR) c = static_cast<std::uint32_t>(character.wParam);
    }
    return c;
}

// Keys go to the window model with their own lParam. Alt+F4 also gets the default
// handling, which closes the window; other system keys get none, so that Alt or F10
// never leaves the keyboard in the system menu.
void deliver_key(const MSG& msg) {
    const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const std::uint32_t c = down ? translated_character(msg) : 0;
    input::layout_key(static_cast<std::uint32_t>(msg.wParam), static_cast<std::int32_t>(msg.lParam),
                      down, c);
    delivered = true;
    if (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F4) DispatchMessageW(&msg);
}

// Handles every message waiting; true when one became input.
bool pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (is_key(msg.message) && msg.hwnd == handle) {
            deliver_key(msg);
        } else {
            DispatchMessageW(&msg);
        }
    }
    const bool got = delivered;
    delivered = false;
    return got;
}

bool register_class() {
    WNDCLASSW wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = CLASS_NAME;
    return RegisterClassW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

HWND window() { return handle; }

}  // namespace platform::win32

namespace platform::backend {

using win32::handle;

Metrics metrics() {
    Metrics m;
    m.screen_width = GetSystemMetrics(SM_CXSCREEN);
    m.screen_height = GetSystemMetrics(SM_CYSCREEN);
    m.frame_width = GetSystemMetrics(SM_CXFRAME);
    m.frame_height = GetSystemMetrics(SM_CYFRAME);
    m.caption_height = GetSystemMetrics(SM_CYCAPTION);
    return m;
}

// The outer size asked for is the client size plus the frame and caption metrics.
// The window is made from that client size, so that it holds whatever the frame
// really measures with this style.
bool open_window(const std::string& caption, int x, int y, int width, int height) {
    win32::fine_timer_resolution();
    if (!win32::register_class()) return false;
    const Metrics m = metrics();
    RECT outer{0, 0, width - 2 * m.frame_width, height - 2 * m.frame_height - m.caption_height};
    AdjustWindowRectEx(&outer, win32::STYLE | WS_CAPTION, FALSE, 0);
    win32::title = caption;
    handle = CreateWindowExW(0, win32::CLASS_NAME, win32::wide(caption).c_str(), win32::STYLE, x, y,
                             outer.right - outer.left, outer.bottom - outer.top, nullptr,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
    if (handle == nullptr) return false;
    ShowWindow(handle, SW_SHOW);
    UpdateWindow(handle);
    RECT client;
    GetClientRect(handle, &client);
    input::resize(client.right, client.bottom);
    return true;
}

void set_caption(const std::string& caption) {
    win32::title = caption;
    if (handle != nullptr) SetWindowTextW(handle, win32::wide(caption).c_str());
}

std::string caption() { return handle != nullptr ? win32::title : ""; }

Rect window_rect() {
    RECT r{};
    if (handle != nullptr) GetWindowRect(handle, &r);
    return Rect{r.left, r.top, r.right, r.bottom};
}

Point cursor_position() {
    POINT p{};
    GetCursorPos(&p);
    return Point{p.x, p.y};
}

void set_arrow_cursor() { SetCursor(LoadCursorW(nullptr, IDC_ARROW)); }

bool events_waiting(bool woken) { return woken || HIWORD(GetQueueStatus(QS_ALLINPUT)) != 0; }

bool take_events(bool) { return win32::pump(); }

bool wait_for_events(std::chrono::nanoseconds timeout) {
    const auto timeout_ms = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
    return MsgWaitForMultipleObjectsEx(0, nullptr, timeout.count() < 0 ? INFINITE : static_cast<DWORD>(timeout_ms),
                                       QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0;
}

}  // namespace platform::backend
