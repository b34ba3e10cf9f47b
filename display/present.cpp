// Presentation on demand. Where the window model allows it (a window no one watches),
// the frame's scaling into the back buffer and the back buffer's copy into the window
// are recorded instead of drawn: a copy of the frame and the blit's arguments. They
// are drawn, in the order they were asked for, only when someone reads or draws on
// those pixels. While work is owed, the back buffer's and the window's pixels are held
// here, so that a reader who skipped the catch-up finds no pixels rather than old ones.
#include <algorithm>
#include <utility>
#include <vector>

#include "display/detail.h"
#include "display/display.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace display::detail {

const platform::Surface* OWED_BACK = nullptr;
const platform::Surface* OWED_WINDOW = nullptr;

namespace {

namespace pw = platform::window;

// A frame scaled into the back buffer, as it was when the blit was asked for: a copy
// of its pixels, or of the record of its drawing, drawn into the copy when due.
struct Scale {
    BITMAPREC frame;  // the copy, with a context of its own
    Recipe recipe;
    bool recipe_owed = false;  // the copy is to be drawn from recipe, at the frame's size
    int width = 0, height = 0;
    BlitArgs args;
    bool opaque = false;  // the copy holds no pixel of the key: the blit paints its whole area
    const platform::Surface* source = nullptr;  // the surface last copied, at its stamp copied_at
    std::uint64_t copied_at = 0;
};

// A rectangle of the back buffer, clipped, found to show one colour.
struct Area {
    std::int64_t left = 0, right = 0, top = 0, bottom = 0;
    COLOR colour = 0;
    bool operator==(const Area&) const = default;
};
// The margins of one frame: more are not remembered.
constexpr std::size_t MOST_AREAS = 8;

struct Owed {
    PBITMAP back = nullptr, window = nullptr;  // null while nothing is owed
    platform::Surface *back_surface = nullptr, *window_surface = nullptr;  // their surfaces
    platform::Pixels back_pixels, window_pixels;
    bool back_opaque = false;  // the back buffer's own pixels hold no NO_COLOUR
    Scale slots[2];
    // Work owed, in order: the scale in slot first, the copy into the window, the scale in
    // slot second (-1 and false where there is none).
    int first = -1;
    bool copied = false;
    BlitArgs copy;
    int second = -1;
    // Areas found showing their colour: the back buffer's own pixels do not change while
    // work is owed, so they are not looked at again.
    std::vector<Area> showing;
};
Owed owed;

bool owing() { return owed.back != nullptr; }

// Takes the pixels of the back buffer and the window into the record.
void start_owing() {
    owed.back = live::PMAIN;
    owed.window = PMSCR;
    owed.back_surface = live::PMAIN->IMAGE;
    owed.window_surface = PMSCR->DC->target;
    OWED_BACK = owed.back_surface;
    OWED_WINDOW = owed.window_surface;
    owed.back_opaque = !platform::holds_no_colour(*owed.back_surface);
    owed.back_pixels = std::exchange(owed.back_surface->pixels, {});
    owed.window_pixels = std::exchange(owed.window_surface->pixels, {});
}

// Copies the frame into a slot, only the rows changed since the slot last copied it.
void take_frame(int slot, PBITMAP src, const BlitArgs& args) {
    Scale& scale = owed.slots[slot];
    if (scale.frame.IMAGE == nullptr) {
        scale.frame.IMAGE = platform::create_surface(1, 1);
        scale.frame.DC = platform::create_context();
        scale.frame.DC->target = scale.frame.IMAGE;
    }
    scale.args = args;
    if (const Recipe* recipe = frame_recipe(src)) {
        lend_recipe(scale.recipe);
        scale.recipe.from_fill = true;
        scale.recipe.may_hold_key = recipe->may_hold_key;
        scale.recipe_owed = true;
        scale.width = src->IMAGE->width;
        scale.height = src->IMAGE->height;
        scale.source = nullptr;  // the copy's pixels will no longer follow the frame's stamps
        scale.opaque = !recipe->may_hold_key;
        return;
    }
    before_use(src);
    scale.recipe_owed = false;
    const platform::Surface& source = *src->IMAGE;
    platform::refresh_copy(source, *scale.frame.IMAGE, scale.source == &source ? scale.copied_at : 0);
    scale.source = &source;
    scale.copied_at = source.stamp.value;
    scale.opaque = !platform::holds_no_colour(*scale.frame.IMAGE);
}

// Draws a copy owed as a record of drawing.
void draw_copy(Scale& scale) {
    if (!std::exchange(scale.recipe_owed, false)) return;
    settle_recipe();
    platform::Surface*& copy = scale.frame.IMAGE;
    if (copy->width != scale.width || copy->height != scale.height) {
        platform::release_surface(copy);
        copy = platform::create_surface(scale.width, scale.height);
        scale.frame.DC->target = copy;
    }
    draw_steps(scale.recipe, *copy);
}

// Whether a frame holds no pixel of NO_COLOUR, from the record of its drawing if it can.
bool clear_of_key(PBITMAP src) {
    if (const Recipe* recipe = frame_recipe(src)) return !recipe->may_hold_key;
    before_use(src);
    return !platform::holds_no_colour(*src->IMAGE);
}

bool can_record(PBITMAP src, PBITMAP dst, const BlitArgs& args) {
    if (!pw::presentation_on_demand() || args.key != platform::NO_COLOUR) return false;
    if (live::PMAIN == nullptr || live::PMAIN->IMAGE == nullptr || PMSCR == nullptr || PMSCR->DC == nullptr ||
        PMSCR->DC->target == nullptr || src == nullptr || src->DC == nullptr || dst == nullptr) {
        return false;
    }
    if (src == live::PMAIN) return dst == PMSCR;
    const platform::Surface* frame = src->IMAGE;
    return dst == live::PMAIN && frame != nullptr && src->DC->target == frame && frame != live::PMAIN->IMAGE &&
           frame != PMSCR->DC->target;
}

// The scale of a frame into the back buffer: a later one with the same arguments and
// an opaque frame paints over all an earlier one painted, so it takes its place.
bool record_scale(PBITMAP src, const BlitArgs& args) {
    const auto replaces = [&](int slot) {
        return slot >= 0 && owed.slots[slot].args == args && clear_of_key(src);
    };
    if (!owed.copied) {
        if (owed.first >= 0 && !replaces(owed.first)) return false;
        if (owed.first < 0) owed.first = 0;
        take_frame(owed.first, src, args);
    } else if (owed.second >= 0) {
        if (!replaces(owed.second)) return false;
        take_frame(owed.second, src, args);
    } else {
        owed.second = owed.first == 0 ? 1 : 0;
        take_frame(owed.second, src, args);
    }
    return true;
}

// The copy of the back buffer into the window. Copying the same back buffer again
// changes nothing; copying it after a new scale paints over every pixel the earlier
// copy painted when the back buffer holds no NO_COLOUR (a keyed scale adds none), and
// the earlier scale is dropped when the new one paints over it.
bool record_copy(const BlitArgs& args) {
    if (!owed.copied) {
        owed.copied = true;
        owed.copy = args;
        return true;
    }
    if (!(owed.copy == args)) return false;
    if (owed.second < 0) return true;
    if (!owed.back_opaque) return false;
    const Scale& later = owed.slots[owed.second];
    if (owed.first >= 0 && !(later.opaque && owed.slots[owed.first].args == later.args)) return false;
    owed.first = owed.second;
    owed.second = -1;
    return true;
}

}  // namespace

void blit_now(PBITMAP src, PBITMAP dst, const BlitArgs& a) {
    if (!src || !dst || !src->DC || !dst->DC) return;
    const auto coord = [](std::uint32_t value) { return static_cast<std::int32_t>(value); };
    platform::keyed_blit(*src->DC, coord(a.sx), coord(a.sy), coord(a.sw), coord(a.sh), *dst->DC, coord(a.dx),
                         coord(a.dy), coord(a.dw), coord(a.dh), a.key);
}

bool defer_blit(PBITMAP src, PBITMAP dst, const BlitArgs& args) {
    // The window's timer asks for the same copy again and again: it changes nothing.
    if (owing() && src == owed.back && dst == owed.window && owed.copied && owed.second < 0 && args == owed.copy) {
        return true;
    }
    if (!can_record(src, dst, args)) return false;
    if (owing() && (owed.back != live::PMAIN || owed.window != PMSCR || owed.back_surface != live::PMAIN->IMAGE ||
                    owed.window_surface != PMSCR->DC->target)) {
        catch_up();
    }
    if (!owing()) start_owing();
    if (src != live::PMAIN) watch_frame(src);
    if (src == live::PMAIN ? record_copy(args) : record_scale(src, args)) return true;
    catch_up();
    return defer_blit(src, dst, args);
}

bool idle_fill(PBITMAP bitmap, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, COLOR colour) {
    if (!owing() || bitmap == nullptr || bitmap->DC == nullptr || bitmap->DC->target != owed.back_surface) return false;
    const platform::Surface& back = *owed.back_surface;
    const std::int64_t left = std::max<std::int64_t>(x, 0), right = std::min<std::int64_t>(std::int64_t{x} + w, back.width);
    const std::int64_t top = std::max<std::int64_t>(y, 0), bottom = std::min<std::int64_t>(std::int64_t{y} + h, back.height);
    if (left >= right || top >= bottom) return true;
    const Area area{left, right, top, bottom, colour};
    for (const int slot : {owed.first, owed.second}) {
        if (slot < 0) continue;
        const BlitArgs& a = owed.slots[slot].args;
        const std::int64_t dx = static_cast<std::int32_t>(a.dx), dy = static_cast<std::int32_t>(a.dy);
        const std::int64_t dw = static_cast<std::int32_t>(a.dw), dh = static_cast<std::int32_t>(a.dh);
        if (left < dx + dw && dx < right && top < dy + dh && dy < bottom) return false;
    }
    if (std::find(owed.showing.begin(), owed.showing.end(), area) != owed.showing.end()) return true;
    for (std::int64_t row = top; row < bottom; ++row) {
        const auto line = owed.back_pixels.begin() + row * back.width;
        if (!std::all_of(line + left, line + right, [colour](platform::Colour c) { return c == colour; })) return false;
    }
    if (owed.showing.size() < MOST_AREAS) owed.showing.push_back(area);
    return true;
}

namespace {

// Draws the owed scales and copy, in the order they were asked for.
void catch_up_presentation() {
    if (!owing()) return;
    const PBITMAP back = owed.back, window = owed.window;
    owed.back_surface->pixels = std::move(owed.back_pixels);
    owed.window_surface->pixels = std::move(owed.window_pixels);
    owed.back = owed.window = nullptr;
    owed.back_surface = owed.window_surface = nullptr;
    OWED_BACK = OWED_WINDOW = nullptr;
    const int first = std::exchange(owed.first, -1), second = std::exchange(owed.second, -1);
    const bool copied = std::exchange(owed.copied, false);
    owed.showing.clear();
    if (first >= 0) {
        draw_copy(owed.slots[first]);
        blit_now(&owed.slots[first].frame, back, owed.slots[first].args);
    }
    if (copied) blit_now(back, window, owed.copy);
    if (second >= 0) {
        draw_copy(owed.slots[second]);
        blit_now(&owed.slots[second].frame, back, owed.slots[second].args);
    }
}

}  // namespace

void catch_up() {
    draw_recorded();
    catch_up_presentation();
    release_sources();
}

}  // namespace display::detail
