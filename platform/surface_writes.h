// How a drawing operation records a write into a surface: the stamp it leaves, the
// rows it changes, what is known of the surface's NO_COLOUR pixels, and the context's
// change hook. Shared by the fills and lines (draw_ops.cpp) and the blits (blit.cpp).
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/surface.h"

namespace platform::writes {

using i64 = std::int64_t;

// Scans for pixels of NO_COLOUR once; the answer holds until the next write.
inline KeyPixels key_pixels(Surface& surface) {
    if (surface.no_colour == KeyPixels::unknown) {
        const bool some = std::find(surface.pixels.begin(), surface.pixels.end(), NO_COLOUR) !=
                          surface.pixels.end();
        surface.no_colour = some ? KeyPixels::some : KeyPixels::none;
    }
    return surface.no_colour;
}

// The stamp of the write that last changed a row (the surface's own stamp for rows
// no drawing operation has marked).
inline std::uint64_t row_stamp(const Surface& surface, i64 row) {
    return surface.row_stamps.size() == static_cast<std::size_t>(surface.height)
               ? surface.row_stamps[static_cast<std::size_t>(row)]
               : surface.stamp.value;
}

// One drawing operation's write into a context's surface: the stamp it leaves and
// the rows it changes.
struct Write {
    Context& context;
    std::uint64_t stamp = next_stamp();
    std::uint64_t* row_stamps = nullptr;  // the surface's, one a row
    Span32* spans[FILLS_KEPT] = {};       // its columns written since each kept fill, if known
    std::size_t kept = 0;
    bool any = false;

    explicit Write(Context& c) : context(c) {
        Surface& surface = *c.target;
        const auto height = static_cast<std::size_t>(surface.height);
        if (surface.row_stamps.size() != height) surface.row_stamps.assign(height, surface.stamp.value);
        row_stamps = surface.row_stamps.data();
        for (KeptFill& fill : surface.fills) {
            if (fill.written.size() == height) spans[kept++] = fill.written.data();
        }
    }

    // Row r changed in columns [first, last).
    void row(i64 r, i64 first, i64 last) {
        row_stamps[r] = stamp;
        const auto f = static_cast<std::int32_t>(first), l = static_cast<std::int32_t>(last);
        for (std::size_t i = 0; i < kept; ++i) {
            Span32& span = spans[i][r];
            span = span.first >= span.last ? Span32{f, l} : Span32{std::min(span.first, f), std::max(span.last, l)};
        }
        any = true;
    }

    // After the write: the new stamp, what is known of the surface's NO_COLOUR pixels
    // (may_add: the write may have painted some), and the hook.
    void done(bool may_add) {
        if (!any) return;
        Surface& surface = *context.target;
        surface.stamp.value = stamp;
        if (may_add || surface.no_colour != KeyPixels::none) surface.no_colour = KeyPixels::unknown;
        if (context.changed) context.changed(context);
    }
};


}  // namespace platform::writes
