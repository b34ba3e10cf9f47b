// Shortcuts for the game's drawing that paint exactly what the longer way paints:
// a sprite cell in a colour in one pass, the test that a keyed copy of a frame
// covers its whole destination, and the mark that tells a picture left unchanged.
#include "display/detail.h"
#include "display/display.h"
#include "platform/surface.h"

namespace display {

namespace {

constexpr COLOR WHITE = 0xFFFFFF;  // a sprite's ink
constexpr COLOR BLACK = 0;         // a sprite's transparent colour

bool holds_area(const BITMAPREC& bitmap, std::uint32_t width, std::uint32_t height) {
    const platform::Surface* image = bitmap.DC ? bitmap.DC->target : nullptr;
    return image != nullptr && width <= static_cast<std::uint32_t>(image->width) &&
           height <= static_cast<std::uint32_t>(image->height);
}

}  // namespace

bool draw_tinted(PBITMAP cell, PBITMAP dst, std::int32_t x, std::int32_t y, std::int32_t side,
                 COLOR ink) {
    if (!cell || !dst || !dst->DC || ink == platform::NO_COLOUR || side <= 0) return false;
    const auto s = static_cast<std::uint32_t>(side);
    if (cell->WIDTH < s || cell->HEIGHT < s || !holds_area(*cell, s, s)) return false;
    if (detail::record_tint(cell, dst, x, y, side, ink)) return true;
    detail::before_use(cell);
    detail::before_write(dst);
    platform::tinted_blit(*cell->DC, 0, 0, side, side, *dst->DC, x, y, ink, WHITE, BLACK);
    return true;
}

bool covers_when_keyed(PBITMAP bitmap, std::uint32_t width, std::uint32_t height) {
    if (detail::recorded_frame_clear_of_key(bitmap)) return holds_area(*bitmap, width, height);
    detail::before_use(bitmap);
    return bitmap && holds_area(*bitmap, width, height) &&
           !platform::holds_no_colour(*bitmap->DC->target);
}

// Recorded drawing takes no stamps until it is drawn, so it counts apart.
std::uint64_t drawing_mark() { return platform::latest_stamp() + detail::RECORDED_COUNT; }

}  // namespace display
