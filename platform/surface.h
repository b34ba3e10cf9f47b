// Pixel surfaces and drawing contexts: the stand-in for device contexts and bitmaps.
// Every surface stores one 0x00BBGGRR value per pixel, so a colour key compares
// exactly. All surfaces share one pixel format, so any context is compatible with
// any other.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pixel_memory.h"
#include "platform/types.h"

namespace platform {

// A number that names one state of one surface's pixels: taken fresh when a surface
// is made or copied and after every write, so that two equal stamps mean the same
// pixels. Stamps only grow.
std::uint64_t next_stamp();
// The newest stamp taken so far: while it stays the same, no surface anywhere was
// made, copied or written.
std::uint64_t latest_stamp();
struct Stamp {
    std::uint64_t value;
    Stamp();
    Stamp(const Stamp&);
    Stamp& operator=(const Stamp&);
    bool operator==(const Stamp&) const = default;
};

using Pixels = std::vector<Colour, PixelMemory<Colour>>;

struct Surface;

// What the last blit into a surface was, so that repeating it can be skipped.
struct BlitRecord {
    const Surface* from = nullptr;
    std::uint64_t source = 0, after = 0;  // source stamp read, own stamp written
    int sx = 0, sy = 0, sw = 0, sh = 0, dx = 0, dy = 0, dw = 0, dh = 0;
    Colour key = 0;
    bool operator==(const BlitRecord&) const = default;
};

// A recent fill of a surface: as of stamp, every row of it showed colour in its
// columns. Since then, the writes into a row have stayed within its Span of written
// columns. A few are kept, since a window's margins are four fills that take turns.
struct Span32 {
    std::int32_t first = 0, last = 0;  // columns [first, last); empty when first >= last
};
struct FillRecord {
    std::int64_t left = 0, right = 0, top = 0, bottom = 0;
    Colour colour = 0;
    std::uint64_t stamp = 0;
    bool operator==(const FillRecord&) const = default;
};
struct KeptFill {
    FillRecord record;                // stamp 0: none kept here
    std::vector<Span32> written;      // per row; empty when not known
};
constexpr std::size_t FILLS_KEPT = 4;

// Whether a surface holds a pixel of NO_COLOUR, the key that keyed copies of whole
// frames use; kept while writes cannot add one, found by a scan when unknown.
enum class KeyPixels : std::uint8_t { unknown, none, some };

struct Surface {
    int width = 0;
    int height = 0;
    Pixels pixels;  // row-major, width * height
    // Drawing operations keep these up to date; code that writes pixels directly
    // calls touch() afterwards.
    Stamp stamp;
    std::vector<std::uint64_t> row_stamps;  // per row, the stamp that last changed it
    BlitRecord last_blit;
    KeptFill fills[FILLS_KEPT];
    // The source pixels the last scaling blit read, so that rows of a frame drawn
    // again exactly as before are not scaled again.
    std::vector<Colour> last_scaled_source;
    KeyPixels no_colour = KeyPixels::unknown;
};

// Records a direct write into surface's pixels.
void touch(Surface& surface);
// Whether the surface holds a pixel of NO_COLOUR (found once, kept until a write).
bool holds_no_colour(Surface& surface);

struct Pen {
    bool null = true;  // the null pen draws nothing
    Colour colour = 0;
};

struct Brush {
    bool null = true;  // the null (hollow) brush fills nothing
    Colour colour = 0;
};

// Font settings. Fonts are created and selected, never rendered.
struct Font {
    int width = 0, height = 0, weight = 0;
    bool italic = false, underline = false, strike_out = false;
    int charset = 0;
    std::string face;
};

struct Context;
using ChangeHook = void (*)(Context&);

// A drawing context: the surface selected into it and the objects it draws with.
// Pen, brush and font are held by value, so releasing the display layer's shared
// object never leaves a context pointing at freed memory.
struct Context {
    Surface* target = nullptr;
    Pen pen;
    Brush brush;
    Font font;
    ChangeHook changed = nullptr;  // called after a drawing operation wrote into target
};

// Largest surface side and area we agree to allocate; beyond it creation yields null.
constexpr int MAX_SURFACE_SIDE = 16384;
constexpr std::int64_t MAX_SURFACE_PIXELS = 64LL * 1024 * 1024;

// A new black surface, or null when a side is not positive or the size is beyond the caps.
Surface* create_surface(int width, int height);
// A copy of the whole image, or null for a null source.
Surface* copy_surface(const Surface* source);
// A width by height copy of the image's top-left corner, black where the image has no
// pixels; null for a null source or a size create_surface refuses.
Surface* copy_surface(const Surface* source, int width, int height);
void release_surface(Surface* surface);
// create_surface's black surface, made in the pixel memory of old (which it releases)
// where that holds enough: memory in use already costs no page faults, fresh memory one
// every 4 KB.
Surface* remake_surface(Surface* old, int width, int height);

Context* create_context();
void release_context(Context* context);

// Fills x <= px < x + w, y <= py < y + h with the context's brush, clipped.
void fill_rect(Context& context, int x, int y, int w, int h);
// One-pixel line with the context's pen: start point painted, end point not.
void draw_line(Context& context, int x0, int y0, int x1, int y1);
// Colour-keyed, nearest-neighbour scaling blit of (sx, sy, sw, sh) of the source into
// (dx, dy, dw, dh) of the destination, clipped to both surfaces. Source pixels equal
// to key leave the destination unchanged. Non-positive sizes draw nothing.
// A blit that repeats the last one into the destination, from a source and a
// destination that have not changed since, is skipped: it would change nothing. When
// only some source rows changed (or, for a scaling blit, hold other pixels than last
// time), only their rows are drawn.
void keyed_blit(const Context& source, int sx, int sy, int sw, int sh, Context& destination, int dx,
                int dy, int dw, int dh, Colour key);
// Draws the w by h cell at (sx, sy) of the source at (dx, dy) of the destination, 1:1
// and clipped to both surfaces: source pixels of colour ink_key appear in ink, and
// pixels that are (after that) of colour clear leave the destination unchanged. It
// is what filling a scratch cell with ink, blitting the cell onto it with key
// ink_key and blitting the scratch cell with key clear draw, in one pass.
void tinted_blit(const Context& source, int sx, int sy, int w, int h, Context& destination, int dx,
                 int dy, Colour ink, Colour ink_key, Colour clear);
// Brings copy, which held source's pixels as they were at stamp since, up to date by
// copying only the rows written after since; any other copy (another size, a since
// of 0) takes every row.
void refresh_copy(const Surface& source, Surface& copy, std::uint64_t since);

}  // namespace platform
