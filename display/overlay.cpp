// Notices on the window: a short line of text shown for a moment over what the window
// shows (a screenshot taken, scores that cannot be saved). It is drawn only where the
// player sees it, into the window's pixels just while a backend presents them, so no
// frame, picture, recording or check value ever holds it; its time is the desktop's
// clock, which no session records.
#include <algorithm>
#include <cstdint>
#include <string>

#include "display/detail.h"
#include "display/display.h"
#include "platform/backend.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace display {

namespace {

namespace pw = platform::window;

struct Notice {
    std::string text;
    std::uint32_t until = 0;  // the desktop clock's reading it goes at
    PBITMAP (*glyph)(char) = nullptr;
    std::int32_t side = 8;    // a glyph cell's side
    std::int32_t lines = 24;  // text lines the window's shorter side holds
};
Notice notice;

constexpr platform::Colour INK_KEY = 0;  // a glyph's background: left out

// Whether the clock has reached the moment (wrapping 32-bit readings).
bool reached(std::uint32_t moment) {
    return static_cast<std::int32_t>(platform::backend::now_ms() - moment) >= 0;
}

bool showing() {
    if (notice.text.empty()) return false;
    if (!reached(notice.until)) return true;
    notice.text.clear();
    return false;
}

// Where the line goes on a picture: centred near the bottom on a black band half a
// cell wider than the text, its cells scaled by the whole number that makes them the
// frame's text size.
struct Layout {
    std::int32_t cell, left, top;
    platform::Rect band;
};

Layout layout(std::int32_t width, std::int32_t height) {
    const std::int32_t shorter = std::min(width, height);
    const std::int32_t scale = std::max(1, shorter / (notice.side * notice.lines));
    const std::int32_t cell = notice.side * scale;
    const auto length = static_cast<std::int32_t>(notice.text.size());
    const std::int32_t left = (width - cell * length) / 2;
    const std::int32_t top = height - 2 * cell;
    const platform::Rect band{left - cell / 2, top - cell / 2,
                              left - cell / 2 + cell * (length + 1), top - cell / 2 + cell * 2};
    return Layout{cell, left, top, band};
}

platform::Rect area(int width, int height) { return layout(width, height).band; }

void draw(platform::Surface& picture) {
    const Layout at = layout(picture.width, picture.height);
    platform::Context context;
    context.target = &picture;
    context.brush = platform::Brush{false, 0};
    platform::fill_rect(context, at.band.left, at.band.top, at.band.right - at.band.left,
                        at.band.bottom - at.band.top);
    for (std::size_t i = 0; i < notice.text.size(); ++i) {
        const PBITMAP glyph = notice.glyph(notice.text[i]);
        if (glyph == nullptr || glyph->DC == nullptr) continue;
        detail::before_use(glyph);
        platform::keyed_blit(*glyph->DC, 0, 0, notice.side, notice.side, context,
                             at.left + at.cell * static_cast<std::int32_t>(i), at.top, at.cell,
                             at.cell, INK_KEY);
    }
}

}  // namespace

void notice_font(PBITMAP (*glyph)(char), std::int32_t side, std::int32_t lines) {
    notice.glyph = glyph;
    notice.side = std::max(1, side);
    notice.lines = std::max(1, lines);
    pw::set_overlay({showing, area, draw});
}

void show_notice(const std::string& text, std::uint32_t ms) {
    if (notice.glyph == nullptr) return;
    notice.text = text;
    notice.until = platform::backend::now_ms() + ms;
}

}  // namespace display
