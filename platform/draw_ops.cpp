// Drawing into a context's surface: solid fills and one-pixel lines. Everything clips
// to the surface, so any coordinates are safe.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/surface.h"
#include "platform/surface_writes.h"

namespace platform {

using namespace writes;

void fill_rect(Context& context, int x, int y, int w, int h) {
    Surface* surface = context.target;
    if (!surface || context.brush.null || w <= 0 || h <= 0) return;
    const i64 left = std::max<i64>(x, 0), right = std::min<i64>(i64{x} + w, surface->width);
    const i64 top = std::max<i64>(y, 0), bottom = std::min<i64>(i64{y} + h, surface->height);
    if (left >= right || top >= bottom) return;
    const Colour colour = context.brush.colour;
    const auto height = static_cast<std::size_t>(surface->height);
    const FillRecord fill{left, right, top, bottom, colour, 0};
    KeptFill* same = nullptr;  // this fill done before, kept
    KeptFill* oldest = &surface->fills[0];
    for (KeptFill& kept : surface->fills) {
        if (kept.record.stamp != 0 && FillRecord{kept.record.left, kept.record.right, kept.record.top,
                                                 kept.record.bottom, kept.record.colour, 0} == fill) {
            same = &kept;
        }
        if (kept.record.stamp < oldest->record.stamp) oldest = &kept;
    }
    // Repeating a kept fill, only the columns written since can differ.
    const bool spans = same != nullptr && same->written.size() == height;
    Write write(context);
    for (i64 row = top; row < bottom; ++row) {
        // A row that already shows the colour is left as it is (and unchanged): one
        // untouched since the same fill last time, or found so.
        if (same != nullptr && row_stamp(*surface, row) <= same->record.stamp) continue;
        i64 from = left, to = right;
        if (spans) {
            const Span32 written = same->written[static_cast<std::size_t>(row)];
            from = std::max<i64>(from, written.first);
            to = std::min<i64>(to, written.last);
            // Written only beside the fill's columns: they still show its colour.
            if (from >= to) continue;
        }
        Colour* line = surface->pixels.data() + row * surface->width;
        if (std::all_of(line + from, line + to, [colour](Colour c) { return c == colour; })) continue;
        if (colour == 0) {
            std::memset(line + from, 0, static_cast<std::size_t>(to - from) * sizeof(Colour));
        } else {
            std::fill(line + from, line + to, colour);
        }
        write.row(row, from, to);
    }
    const bool whole = left == 0 && top == 0 && right == surface->width && bottom == surface->height;
    const bool adds = colour == NO_COLOUR;
    if (whole) surface->no_colour = adds ? KeyPixels::some : KeyPixels::none;
    write.done(adds);
    KeptFill& kept = same != nullptr ? *same : *oldest;
    kept.record = fill;
    kept.record.stamp = surface->stamp.value;
    kept.written.assign(height, Span32{});
}

void draw_line(Context& context, int x0, int y0, int x1, int y1) {
    Surface* surface = context.target;
    if (!surface || context.pen.null) return;
    const i64 dx = i64{x1} - x0, dy = i64{y1} - y0;
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    const i64 major0 = x_major ? x0 : y0, minor0 = x_major ? y0 : x0;
    const i64 major_delta = x_major ? dx : dy, minor_delta = x_major ? dy : dx;
    const i64 major_limit = x_major ? surface->width : surface->height;
    const i64 steps = std::llabs(major_delta);  // the end point is not painted
    if (steps == 0) return;
    const i64 major_step = major_delta > 0 ? 1 : -1, minor_step = minor_delta >= 0 ? 1 : -1;
    const auto minor_run = static_cast<std::uint64_t>(std::llabs(minor_delta));
    const auto run = static_cast<std::uint64_t>(steps);

    // Only the steps whose major coordinate is on the surface can paint.
    const i64 first = major_step > 0 ? std::max<i64>(0, -major0) : std::max<i64>(0, major0 - major_limit + 1);
    const i64 last = major_step > 0 ? std::min(steps, major_limit - major0) : std::min(steps, major0 + 1);
    Write write(context);
    for (i64 i = first; i < last; ++i) {
        // The minor coordinate is the exact one rounded to nearest, halves away from the
        // start: (2 i minor_run + run) / (2 run), split at i minor_run = q run + r so
        // that it stays exact in 64 bits (both factors are below 2^32, since i < run).
        const std::uint64_t product = static_cast<std::uint64_t>(i) * minor_run;
        const std::uint64_t offset = product / run + (2 * (product % run) + run) / (2 * run);
        const i64 minor = minor0 + minor_step * static_cast<i64>(offset);
        const i64 major = major0 + major_step * i;
        const i64 x = x_major ? major : minor, y = x_major ? minor : major;
        if (y < 0 || y >= surface->height || x < 0 || x >= surface->width) continue;
        surface->pixels[static_cast<std::size_t>(y * surface->width + x)] = context.pen.colour;
        write.row(y, x, x + 1);
    }
    write.done(context.pen.colour == NO_COLOUR);
}

bool holds_no_colour(Surface& surface) { return key_pixels(surface) != KeyPixels::none; }

}  // namespace platform
