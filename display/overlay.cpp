// Notices on the window: a short line of text shown for a moment over what the window
// shows (a screenshot taken, scores that cannot be saved). It is drawn only where the
// player sees it, on the window model's presented copy, so no frame, picture,
// recording or check value ever holds it; its time is the desktop's clock, which no
// session records.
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

// The line, centred near the bottom of the picture on a black band, scaled by the
// whole number that makes it the frame's text size.
void draw(platform::Surface& picture) {
    const std::int32_t shorter = std::min(picture.width, picture.height);
    const std::int32_t scale = std::max(1, shorter / (notice.side * notice.lines));
    const std::int32_t cell = notice.side * scale;
    const auto length = static_cast<std::int32_t>(notice.text.size());
    const std::int32_t left = (picture.width - cell * length) / 2;
    const std::int32_t top = picture.height - 2 * cell;
    platform::Context context;
    context.target = &picture;
    context.brush = platform::Brush{false, 0};
    platform::fill_rect(context, left - cell / 2, top - cell / 2, cell * (length + 1), cell * 2);
    for (std::int32_t i = 0; i < length; ++i) {
        const PBITMAP glyph = notice.glyph(notice.text[static_cast<std::size_t>(i)]);
        if (glyph == nullptr || glyph->DC == nullptr) continue;
        detail::before_use(glyph);
        platform::keyed_blit(*glyph->DC, 0, 0, notice.side, notice.side, context, left + cell * i, top, cell, cell,
                             INK_KEY);
    }
}

}  // namespace

void notice_font(PBITMAP (*glyph)(char), std::int32_t side, std::int32_t lines) {
    notice.glyph = glyph;
    notice.side = std::max(1, side);
    notice.lines = std::max(1, lines);
    pw::set_overlay({showing, draw});
}

void show_notice(const std::string& text, std::uint32_t ms) {
    if (notice.glyph == nullptr) return;
    notice.text = text;
    notice.until = platform::backend::now_ms() + ms;
}

}  // namespace display
