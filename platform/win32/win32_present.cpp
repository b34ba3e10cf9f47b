// Presentation through GDI: the client pixels are copied into the window with
// SetDIBitsToDevice, never waiting (when is the desktop policy's pacing).
#include <algorithm>
#include <vector>

#include "platform/backend.h"
#include "platform/window.h"
#include "platform/win32/win32.h"

namespace platform::win32 {

namespace {

// The client pixels as GDI reads them, 0x00RRGGBB.
std::vector<std::uint32_t> dib;

}  // namespace

void paint(HDC dc) {
    const Surface* client = window::client_surface();
    if (client == nullptr || client->width <= 0 || client->height <= 0) return;
    dib.resize(client->pixels.size());
    std::transform(client->pixels.begin(), client->pixels.end(), dib.begin(), [](Colour c) {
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
                      0, 0, 0, static_cast<UINT>(client->height), dib.data(), &info,
                      DIB_RGB_COLORS);
}

}  // namespace platform::win32

namespace platform::backend {

bool present() {
    const HDC dc = win32::window() != nullptr ? GetDC(win32::window()) : nullptr;
    if (dc == nullptr) return true;
    win32::paint(dc);
    ReleaseDC(win32::window(), dc);
    return true;
}

// VREFRESH gives 0 or 1 for the hardware's default rate.
int refresh_hz() {
    const HDC dc = win32::window() != nullptr ? GetDC(win32::window()) : nullptr;
    const int hz = dc != nullptr ? GetDeviceCaps(dc, VREFRESH) : 0;
    if (dc != nullptr) ReleaseDC(win32::window(), dc);
    return hz > 1 ? hz : 0;
}

}  // namespace platform::backend
