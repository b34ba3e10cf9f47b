// Presentation through GDI: when the client pixels have changed, they are copied into
// the window with SetDIBitsToDevice at most once per display refresh, never waiting.
#include <algorithm>
#include <vector>

#include "platform/backend.h"
#include "platform/window.h"
#include "platform/win32/win32.h"

namespace platform::win32 {

namespace {

constexpr int FALLBACK_REFRESH_HZ = 60;

struct Screen {
    std::vector<std::uint32_t> dib;  // the client pixels as GDI reads them, 0x00RRGGBB
    bool pending = false;
    std::uint32_t refresh_ms = 1000 / FALLBACK_REFRESH_HZ;
    std::uint32_t next_present = 0;
};
Screen screen;

void present() {
    screen.pending = false;
    screen.next_present = backend::now_ms() + screen.refresh_ms;
    const HDC dc = GetDC(window());
    if (dc == nullptr) return;
    paint(dc);
    ReleaseDC(window(), dc);
}

}  // namespace

void measure_refresh(HWND hwnd) {
    const HDC dc = GetDC(hwnd);
    const int hz = dc != nullptr ? GetDeviceCaps(dc, VREFRESH) : 0;
    if (dc != nullptr) ReleaseDC(hwnd, dc);
    screen.refresh_ms = static_cast<std::uint32_t>(1000 / (hz > 1 ? hz : FALLBACK_REFRESH_HZ));
}

void paint(HDC dc) {
    const Surface* client = window::client_surface();
    if (client == nullptr || client->width <= 0 || client->height <= 0) return;
    screen.dib.resize(client->pixels.size());
    std::transform(client->pixels.begin(), client->pixels.end(), screen.dib.begin(), [](Colour c) {
        return (c & 0x00FF00u) | (c & 0xFFu) << 16 | (c >> 16 & 0xFFu);
    });
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client->width;
    info.bmiHeader.biHeight = -client->height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(client->width), static_cast<DWORD>(client->height),
                      0, 0, 0, static_cast<UINT>(client->height), screen.dib.data(), &info,
                      DIB_RGB_COLORS);
}

void present_if_due() {
    if (screen.pending && window() != nullptr && until_present() == 0) present();
}

std::int64_t until_present() {
    if (!screen.pending || window() == nullptr) return -1;
    return std::max<std::int32_t>(0, static_cast<std::int32_t>(screen.next_present - backend::now_ms()));
}

}  // namespace platform::win32

namespace platform::backend {

// The window model calls this only when the client pixels changed; they are read
// when the presentation is due.
void show_pixels(const Surface&) {
    win32::screen.pending = true;
    win32::present_if_due();
}

}  // namespace platform::backend
