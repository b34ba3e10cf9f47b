// Presentation through GDI: the client pixels are copied into the window with
// SetDIBitsToDevice, never waiting (when is the desktop policy's pacing). Only the rows
// changed since the last presentation are converted and sent, so that a full-screen
// window costs what its changes cost; a repaint sends them all.
#include <algorithm>
#include <vector>

#include "platform/backend.h"
#include "platform/surface_writes.h"
#include "platform/window.h"
#include "platform/win32/win32.h"

namespace platform::win32 {

namespace {

// Rows are converted for GDI a few at a time into a buffer of that many rows: a
// buffer the size of a full-screen window would cost as much memory as the picture.
constexpr int ROWS_AT_ONCE = 64;

struct Screen {
    std::vector<std::uint32_t> dib;  // up to ROWS_AT_ONCE client rows as GDI reads them, 0x00RRGGBB
    // What the window shows: the client surface, of that size, as of its stamp shown_at.
    const Surface* shown = nullptr;
    std::uint64_t shown_at = 0;
    int shown_width = 0, shown_height = 0;
};
Screen screen;

// Converts the client's rows [first, last) and sends them to the window.
void send_rows(HDC dc, const Surface& client, int first, int last) {
    const auto width = static_cast<std::size_t>(client.width);
    for (int top = first; top < last; top += ROWS_AT_ONCE) {
        const int rows = std::min(ROWS_AT_ONCE, last - top);
        screen.dib.resize(static_cast<std::size_t>(rows) * width);
        const auto from = client.pixels.begin() +
                          static_cast<std::ptrdiff_t>(static_cast<std::size_t>(top) * width);
        std::transform(
            from, from + static_cast<std::ptrdiff_t>(screen.dib.size()), screen.dib.begin(),
            [](Colour c) { return (c & 0x00FF00u) | (c & 0xFFu) << 16 | (c >> 16 & 0xFFu); });
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = client.width;
        info.bmiHeader.biHeight = -rows;  // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, 0, top, static_cast<DWORD>(client.width), static_cast<DWORD>(rows), 0,
                          0, 0, static_cast<UINT>(rows), screen.dib.data(), &info, DIB_RGB_COLORS);
    }
}

void remember_shown(const Surface& client) {
    screen.shown = &client;
    screen.shown_at = client.stamp.value;
    screen.shown_width = client.width;
    screen.shown_height = client.height;
}

// Sends the bands of rows changed since the last presentation (all of them after a
// change of client surface or size).
void paint_changed(HDC dc) {
    const window::Shown shown_now;
    const Surface* client = shown_now.surface;
    if (client == nullptr || client->width <= 0 || client->height <= 0) return;
    if (screen.shown != client || screen.shown_width != client->width ||
        screen.shown_height != client->height) {
        paint(dc);
        return;
    }
    for (int y = 0; y < client->height;) {
        if (writes::row_stamp(*client, y) <= screen.shown_at) {
            ++y;
            continue;
        }
        const int first = y;
        while (y < client->height && writes::row_stamp(*client, y) > screen.shown_at) ++y;
        send_rows(dc, *client, first, y);
    }
    remember_shown(*client);
}

}  // namespace

void paint(HDC dc) {
    const window::Shown shown_now;
    const Surface* client = shown_now.surface;
    if (client == nullptr || client->width <= 0 || client->height <= 0) return;
    send_rows(dc, *client, 0, client->height);
    remember_shown(*client);
}

}  // namespace platform::win32

namespace platform::backend {

bool present() {
    const HDC dc = win32::window() != nullptr ? GetDC(win32::window()) : nullptr;
    if (dc == nullptr) return true;
    win32::paint_changed(dc);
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
