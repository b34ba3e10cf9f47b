// Presentation through GDI: the newest client pixels are kept, and copied into the
// window with SetDIBitsToDevice at most once per display refresh, never waiting.
#include <algorithm>
#include <vector>

#include "platform/backend.h"
#include "platform/win32/win32.h"

namespace platform::win32 {

namespace {

constexpr int FALLBACK_REFRESH_HZ = 60;

struct Screen {
    int width = 0, height = 0;
    std::vector<Colour> pixels;  // the newest pixels, 0x00BBGGRR
    std::vector<std::uint32_t> dib;  // the same as GDI reads them, 0x00RRGGBB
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
    if (screen.width <= 0 || screen.height <= 0) return;
    screen.dib.resize(screen.pixels.size());
    std::transform(screen.pixels.begin(), screen.pixels.end(), screen.dib.begin(), [](Colour c) {
        return (c & 0x00FF00u) | (c & 0xFFu) << 16 | (c >> 16 & 0xFFu);
    });
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = screen.width;
    info.bmiHeader.biHeight = -screen.height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(screen.width), static_cast<DWORD>(screen.height),
                      0, 0, 0, static_cast<UINT>(screen.height), screen.dib.data(), &info,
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

// Keeps a copy of the newest pixels; unchanged pixels need no new presentation.
void show_pixels(const Surface& client) {
    if (client.width != win32::screen.width || client.height != win32::screen.height ||
        client.pixels != win32::screen.pixels) {
        win32::screen.width = client.width;
        win32::screen.height = client.height;
        win32::screen.pixels = client.pixels;
        win32::screen.pending = true;
    }
    win32::present_if_due();
}

}  // namespace platform::backend
