// Shortcuts for the game's drawing that paint exactly what the longer way paints:
// the test that a keyed copy of a frame covers its whole destination, and the mark
// that tells a picture left unchanged. (A sprite cell in a colour in one pass is
// drawn, or recorded, with the recorded drawing.)
#include "display/detail.h"
#include "display/display.h"
#include "platform/surface.h"

namespace display {

namespace {

bool holds_area(const BITMAPREC& bitmap, std::uint32_t width, std::uint32_t height) {
    const platform::Surface* image = bitmap.DC ? bitmap.DC->target : nullptr;
    return image != nullptr && width <= static_cast<std::uint32_t>(image->width) &&
           height <= static_cast<std::uint32_t>(image->height);
}

}  // namespace

bool covers_when_keyed(PBITMAP bitmap, std::uint32_t width, std::uint32_t height) {
    if (detail::recorded_frame_clear_of_key(bitmap)) return holds_area(*bitmap, width, height);
    detail::before_use(bitmap);
    return bitmap && holds_area(*bitmap, width, height) &&
           !platform::holds_no_colour(*bitmap->DC->target);
}

// Recorded drawing takes no stamps until it is drawn, so it counts apart.
std::uint64_t drawing_mark() { return platform::latest_stamp() + detail::RECORDED_COUNT; }

}  // namespace display
