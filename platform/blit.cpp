// The colour-keyed, nearest-neighbour scaling blit and the one-pass tinted cell,
// clipped to both surfaces, so any coordinates are safe. They redraw only what
// changed since the same blit last ran (see platform/surface.h).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/surface.h"
#include "platform/surface_writes.h"

namespace platform {

using namespace writes;

namespace {

struct Span {
    i64 first = 0, last = 0;
};

// The nearest source pixel of a destination offset (offset >= 0); the blits of whole
// frames, 1:1 and doubling, need no division for it.
i64 source_index(i64 offset, i64 source_start, i64 source_size, i64 dest_size) {
    if (dest_size == source_size) return source_start + offset;
    if (dest_size == 2 * source_size) return source_start + offset / 2;
    return source_start + offset * source_size / dest_size;
}

// The destination offsets [first, last) of a dest_size-long run starting at
// dest_start whose pixels land on a dest_limit-wide surface and whose nearest source
// pixel, source_start + offset * source_size / dest_size, lies inside the source's
// source_limit. The source index never decreases along the run, so the offsets that
// pass both tests form one interval.
Span clip_span(i64 dest_start, i64 dest_size, i64 dest_limit, i64 source_start,
               i64 source_size, i64 source_limit) {
    Span span{std::max<i64>(0, -dest_start), std::min<i64>(dest_size, dest_limit - dest_start)};
    if (span.first >= span.last) return {};
    // Binary searches over the monotone source index.
    i64 low = span.first, high = span.last;
    while (low < high) {
        const i64 mid = low + (high - low) / 2;
        if (source_index(mid, source_start, source_size, dest_size) < 0) low = mid + 1;
        else high = mid;
    }
    span.first = low;
    high = span.last;
    while (low < high) {
        const i64 mid = low + (high - low) / 2;
        if (source_index(mid, source_start, source_size, dest_size) < source_limit) low = mid + 1;
        else high = mid;
    }
    span.last = low;
    return span.first < span.last ? span : Span{};
}

// Four colours in one vector register (GCC and Clang vector extension), so that the
// doubling blit runs four source pixels at a time at any optimisation level.
using Colour4 = Colour __attribute__((vector_size(16)));

Colour4 load4(const Colour* from) {
    Colour4 value;
    std::memcpy(&value, from, sizeof value);
    return value;
}

void store4(Colour* to, Colour4 value) { std::memcpy(to, &value, sizeof value); }

// A run at the source's own scale: every presentation copies the whole back buffer
// this way, so it goes four pixels at a time. Returns false when an opaque run found
// the destination already equal to the source (a frame presented again unchanged).
bool row_same_size(const Colour* source, Colour* dest, i64 count, Colour key, bool opaque) {
    if (opaque) {
        const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(Colour);
        if (std::memcmp(dest, source, bytes) == 0) return false;
        std::memcpy(dest, source, bytes);
        return true;
    }
    const Colour4 keys = {key, key, key, key};
    i64 k = 0;
    for (; k + 4 <= count; k += 4) {
        const Colour4 four = load4(source + k);
        // Lanes equal to the key are all ones in the mask and keep the destination.
        const Colour4 keep = reinterpret_cast<Colour4>(four == keys);
        store4(dest + k, (load4(dest + k) & keep) | (four & ~keep));
    }
    for (; k < count; ++k) {
        if (source[k] != key) dest[k] = source[k];
    }
    return true;
}

// A run that shows every source pixel twice. source is the source pixel of dest[0];
// second_half says dest[0] is the right half of its pair.
void row_double(const Colour* source, Colour* dest, i64 count, bool second_half, Colour key,
                bool opaque) {
    if (second_half && count > 0) {
        if (opaque || *source != key) *dest = *source;
        ++source;
        ++dest;
        --count;
    }
    const i64 pairs = count / 2;
    const Colour4 keys = {key, key, key, key};
    i64 p = 0;
    for (; p + 4 <= pairs; p += 4) {
        const Colour4 four = load4(source + p);
        const Colour4 low = __builtin_shufflevector(four, four, 0, 0, 1, 1);
        const Colour4 high = __builtin_shufflevector(four, four, 2, 2, 3, 3);
        if (opaque) {
            store4(dest + 2 * p, low);
            store4(dest + 2 * p + 4, high);
            continue;
        }
        // Lanes equal to the key are all ones in the mask and keep the destination.
        const Colour4 keep_low = reinterpret_cast<Colour4>(low == keys);
        const Colour4 keep_high = reinterpret_cast<Colour4>(high == keys);
        store4(dest + 2 * p, (load4(dest + 2 * p) & keep_low) | (low & ~keep_low));
        store4(dest + 2 * p + 4, (load4(dest + 2 * p + 4) & keep_high) | (high & ~keep_high));
    }
    for (; p < pairs; ++p) {
        if (!opaque && source[p] == key) continue;
        dest[2 * p] = source[p];
        dest[2 * p + 1] = source[p];
    }
    if (count % 2 != 0 && (opaque || source[pairs] != key)) dest[2 * pairs] = source[pairs];
}

void row_mapped(const Colour* source, Colour* dest, const std::vector<i64>& columns, Colour key,
                bool opaque) {
    const i64 count = static_cast<i64>(columns.size());
    for (i64 k = 0; k < count; ++k) {
        const Colour c = source[columns[k]];
        if (opaque || c != key) dest[k] = c;
    }
}

// The clipped run [first, last) of a 1:1 copy of size pixels from source_start to
// dest_start.
Span clip_run(i64 dest_start, i64 size, i64 dest_limit, i64 source_start, i64 source_limit) {
    const i64 first = std::max({i64{0}, -dest_start, -source_start});
    const i64 last = std::min({size, dest_limit - dest_start, source_limit - source_start});
    return first < last ? Span{first, last} : Span{};
}

// The part of the source rectangle inside the source: its columns and rows.
struct Region {
    i64 left = 0, right = 0, top = 0, bottom = 0;
    Region(const Surface& from, int sx, int sy, int sw, int sh)
        : left(std::max<i64>(sx, 0)), right(std::min<i64>(i64{sx} + sw, from.width)),
          top(std::max<i64>(sy, 0)), bottom(std::min<i64>(i64{sy} + sh, from.height)) {}
    i64 width() const { return std::max<i64>(0, right - left); }
    std::size_t size() const { return static_cast<std::size_t>(width() * std::max<i64>(0, bottom - top)); }
};

void read_region(const Surface& from, const Region& region, std::vector<Colour>& pixels) {
    pixels.clear();
    for (i64 row = region.top; row < region.bottom && region.width() > 0; ++row) {
        const Colour* line = from.pixels.data() + row * from.width;
        pixels.insert(pixels.end(), line + region.left, line + region.right);
    }
}

// Whether source row r holds the pixels it held when the last blit read it: not
// written since, or (for a scaling blit, whose source is often redrawn as it was)
// equal to the copy kept of it.
bool row_as_before(const Surface& from, const Surface& to, const Region& region, i64 r,
                   std::uint64_t read_at, bool scaling) {
    if (row_stamp(from, r) <= read_at) return true;
    if (!scaling || to.last_scaled_source.size() != region.size()) return false;
    const Colour* now = from.pixels.data() + r * from.width + region.left;
    const Colour* then = to.last_scaled_source.data() + (r - region.top) * region.width();
    return std::memcmp(now, then, static_cast<std::size_t>(region.width()) * sizeof(Colour)) == 0;
}

}  // namespace

void keyed_blit(const Context& source, int sx, int sy, int sw, int sh, Context& destination, int dx,
                int dy, int dw, int dh, Colour key) {
    Surface* from = source.target;
    Surface* to = destination.target;
    if (!from || !to || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    const BlitRecord blit{from, from->stamp.value, to->stamp.value, sx, sy, sw, sh, dx, dy, dw, dh, key};
    if (from == to) to->last_blit = BlitRecord{};
    if (from != to && blit == to->last_blit) return;
    const Span cols = clip_span(dx, dw, to->width, sx, sw, from->width);
    const Span rows = clip_span(dy, dh, to->height, sy, sh, from->height);
    if (cols.first >= cols.last || rows.first >= rows.last) return;

    // The same blit as last time onto a destination unchanged since needs only the
    // rows whose source rows changed.
    BlitRecord last = to->last_blit;
    const std::uint64_t read_at = last.source;
    last.source = blit.source;
    const bool continuing = from != to && last == blit;
    const bool scaling = dw != sw || dh != sh;
    const Region region(*from, sx, sy, sw, sh);
    // Key 1 over a source that holds no pixel of it draws every pixel: rows are
    // copied, and a row that shows the same source row as the one above is a copy of it.
    const bool opaque = key == NO_COLOUR && key_pixels(*from) == KeyPixels::none;
    std::vector<i64> columns;
    if (dw != sw && dw != i64{sw} * 2) {
        columns.reserve(static_cast<std::size_t>(cols.last - cols.first));
        for (i64 i = cols.first; i < cols.last; ++i) columns.push_back(source_index(i, sx, sw, dw));
    }
    const std::size_t run_bytes = static_cast<std::size_t>(cols.last - cols.first) * sizeof(Colour);
    Write write(destination);
    std::vector<i64> changed_source_rows;
    i64 previous_source_row = -1;
    bool unchanged = false;
    for (i64 j = rows.first; j < rows.last; ++j) {
        const i64 source_row_index = source_index(j, sy, sh, dh);
        if (source_row_index != previous_source_row) {
            unchanged = continuing && row_as_before(*from, *to, region, source_row_index, read_at, scaling);
            if (!unchanged) changed_source_rows.push_back(source_row_index);
        }
        const Colour* source_row = from->pixels.data() + source_row_index * from->width;
        Colour* dest_run = to->pixels.data() + (dy + j) * to->width + dx + cols.first;
        bool changed = true;
        if (unchanged) {
            changed = false;
        } else if (dw == sw) {
            changed = row_same_size(source_row + sx + cols.first, dest_run, cols.last - cols.first,
                                    key, opaque);
        } else if (opaque && source_row_index == previous_source_row) {
            std::memcpy(dest_run, dest_run - to->width, run_bytes);
        } else if (dw == i64{sw} * 2) {
            row_double(source_row + sx + cols.first / 2, dest_run, cols.last - cols.first,
                       (cols.first & 1) != 0, key, opaque);
        } else {
            row_mapped(source_row, dest_run, columns, key, opaque);
        }
        if (changed) write.row(dy + j, dx + cols.first, dx + cols.last);
        previous_source_row = source_row_index;
    }
    write.done(key != NO_COLOUR && key_pixels(*from) != KeyPixels::none);
    if (from == to) return;
    to->last_blit = blit;
    to->last_blit.after = to->stamp.value;
    if (scaling && continuing && to->last_scaled_source.size() == region.size()) {
        for (const i64 r : changed_source_rows) {
            const Colour* line = from->pixels.data() + r * from->width + region.left;
            std::copy(line, line + region.width(),
                      to->last_scaled_source.begin() + (r - region.top) * region.width());
        }
    } else if (scaling) {
        read_region(*from, region, to->last_scaled_source);
    } else {
        to->last_scaled_source.clear();
    }
}

void tinted_blit(const Context& source, int sx, int sy, int w, int h, Context& destination, int dx,
                 int dy, Colour ink, Colour ink_key, Colour clear) {
    Surface* from = source.target;
    Surface* to = destination.target;
    if (!from || !to || w <= 0 || h <= 0) return;
    const Span cols = clip_run(dx, w, to->width, sx, from->width);
    const Span rows = clip_run(dy, h, to->height, sy, from->height);
    if (cols.first >= cols.last || rows.first >= rows.last) return;
    Write write(destination);
    const Colour4 inks = {ink, ink, ink, ink}, ink_keys = {ink_key, ink_key, ink_key, ink_key};
    const Colour4 clears = {clear, clear, clear, clear};
    if (cols.first == 0 && cols.last == 8) {
        // A sprite cell's rows whole: two vectors a row, no clipping within the row.
        const Colour* in = from->pixels.data() + (sy + rows.first) * from->width + sx;
        Colour* out = to->pixels.data() + (dy + rows.first) * to->width + dx;
        for (i64 j = rows.first; j < rows.last; ++j, in += from->width, out += to->width) {
            const Colour4 left = load4(in), right = load4(in + 4);
            const Colour4 inked_left = reinterpret_cast<Colour4>(left == ink_keys);
            const Colour4 inked_right = reinterpret_cast<Colour4>(right == ink_keys);
            const Colour4 c_left = (inks & inked_left) | (left & ~inked_left);
            const Colour4 c_right = (inks & inked_right) | (right & ~inked_right);
            const Colour4 keep_left = reinterpret_cast<Colour4>(c_left == clears);
            const Colour4 keep_right = reinterpret_cast<Colour4>(c_right == clears);
            std::uint64_t kept[2];  // all ones where nothing is drawn
            const Colour4 both = keep_left & keep_right;
            std::memcpy(kept, &both, sizeof kept);
            if ((kept[0] & kept[1]) == ~std::uint64_t{0}) continue;
            store4(out, (load4(out) & keep_left) | (c_left & ~keep_left));
            store4(out + 4, (load4(out + 4) & keep_right) | (c_right & ~keep_right));
            write.row(dy + j, dx, dx + 8);
        }
        write.done(ink == NO_COLOUR || key_pixels(*from) != KeyPixels::none);
        return;
    }
    for (i64 j = rows.first; j < rows.last; ++j) {
        const Colour* in = from->pixels.data() + (sy + j) * from->width + sx;
        Colour* out = to->pixels.data() + (dy + j) * to->width + dx;
        // Four pixels at a time: lanes are all ones in a mask where the test holds.
        const auto tint4 = [&](i64 at) {
            const Colour4 four = load4(in + at);
            const Colour4 inked = reinterpret_cast<Colour4>(four == ink_keys);
            const Colour4 c = (inks & inked) | (four & ~inked);
            const Colour4 keep = reinterpret_cast<Colour4>(c == clears);
            store4(out + at, (load4(out + at) & keep) | (c & ~keep));
            return ~keep;
        };
        Colour4 drawn = {0, 0, 0, 0};
        i64 i = cols.first;
        for (; i + 4 <= cols.last; i += 4) drawn |= tint4(i);
        drawn |= __builtin_shufflevector(drawn, drawn, 2, 3, 0, 1);
        bool drew = (drawn[0] | drawn[1]) != 0;
        for (; i < cols.last; ++i) {
            const Colour c = in[i] == ink_key ? ink : in[i];
            if (c == clear) continue;
            out[i] = c;
            drew = true;
        }
        if (drew) write.row(dy + j, dx + cols.first, dx + cols.last);
    }
    write.done(ink == NO_COLOUR || key_pixels(*from) != KeyPixels::none);
}

void refresh_copy(const Surface& source, Surface& copy, std::uint64_t since) {
    if (since == 0 || copy.width != source.width || copy.height != source.height) {
        Surface fresh;
        fresh.width = source.width;
        fresh.height = source.height;
        fresh.pixels = source.pixels;
        fresh.no_colour = source.no_colour;
        copy = std::move(fresh);
        return;
    }
    Context context;
    context.target = &copy;
    Write write(context);
    const auto width = static_cast<std::size_t>(source.width);
    for (i64 row = 0; row < source.height; ++row) {
        if (row_stamp(source, row) <= since) continue;
        const Colour* from = source.pixels.data() + static_cast<std::size_t>(row) * width;
        Colour* to = copy.pixels.data() + static_cast<std::size_t>(row) * width;
        if (std::memcmp(from, to, width * sizeof(Colour)) == 0) continue;
        std::memcpy(to, from, width * sizeof(Colour));
        write.row(row, 0, source.width);
    }
    write.done(true);
    copy.no_colour = source.no_colour;
}

}  // namespace platform
