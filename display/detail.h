// The display unit's private state: shared by the unit's files and read by its own
// tests, never by the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "display/display.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace display {
struct InputPort;
}

namespace display::detail {

// Window and back buffer.
extern std::uint32_t HW;         // the window; 0 until it exists
extern platform::Context* DC;    // the window's drawing context; null until it exists
extern std::int32_t X, Y;        // screen position given at creation
extern COLOR CFG, CBG;           // foreground and background given to CREATEWIN
extern BITMAPREC MSCR;           // the window record
extern PBITMAP PMSCR;            // points at MSCR once the window exists

// Clock.
extern std::uint32_t TBEGIN;

// The port chosen for the unit's input (display/port.h).
const InputPort& port();
// The port, for taking an input (a message, a clock reading, a reply, a game's end):
// the size changes the port has due before it are made to the window first.
const InputPort& input();
// After each frame shown: the screenshot the player asked for, if any.
void after_frame();
// Makes a size change the port handed over: the window takes the client size and the
// unit the new size, as from a size change sent to the window.
void size_window(std::int32_t lParam);
// The unit's message record carries the window model's fields one for one.
MSG from_platform(const platform::Msg& m);
platform::Msg to_platform(const MSG& m);

// User-message ring, slots 1 to 4096 (slot 0 unused).
constexpr std::uint32_t MSUSR_SIZE = 4096;
extern MSG MSUSR[MSUSR_SIZE + 1];
extern std::uint32_t MSUSRI;
extern std::uint32_t MSI;

// Shared pen, brush and font with the font settings.
extern platform::Pen PE;
extern platform::Brush BR;
extern platform::Font FNS;
extern std::int32_t FW, FH, FWG;
extern bool FLT, FUD, FSK;
extern std::int32_t FCS;
extern std::string FFN;

// Sound channels.
extern std::uint32_t CID;
constexpr std::uint32_t CAM = 256;
extern char CA[CAM];

// Presentation on demand (present.cpp).
struct BlitArgs {
    std::uint32_t sx = 0, sy = 0, sw = 0, sh = 0, dx = 0, dy = 0, dw = 0, dh = 0;
    COLOR key = 0;
    bool operator==(const BlitArgs&) const = default;
};
// The keyed blit of DRAWBMP, drawn now.
void blit_now(PBITMAP src, PBITMAP dst, const BlitArgs& args);
// Records a blit that only presents (a frame into the back buffer, the back buffer
// into the window) instead of drawing it, when the window presents on demand; false
// when it is to be drawn now.
bool defer_blit(PBITMAP src, PBITMAP dst, const BlitArgs& args);
// Whether a fill of bitmap, while it is the back buffer with work owed, would change
// nothing: clear of every scale owed and already showing the colour (a margin around
// the frame, black since the last pass). Such a fill is left out and the work stays owed.
bool idle_fill(PBITMAP bitmap, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, COLOR colour);
// Draws everything owed (also the window model's catch-up hook). A reader of the back
// buffer's or the window's pixels from outside the unit calls it first.
void catch_up();
// The surfaces of the back buffer and the window while work on them is owed; null
// while nothing is.
extern const platform::Surface* OWED_BACK;
extern const platform::Surface* OWED_WINDOW;

// Drawing on demand (recorded_drawing.cpp): the game's drawing into its frame, recorded.
struct Step {
    enum Kind : std::uint8_t { fill, line, blit } kind = fill;
    std::uint32_t tints_before = 0;  // the recipe's tinted cells drawn before this step
    const platform::Surface* source = nullptr;  // what a blit reads
    // fill and line: x, y, w, h or x0, y0, x1, y1; blit: sx, sy, sw, sh, dx, dy, dw, dh
    std::int32_t a[8] = {};
    COLOR colour = 0, key = 0;
};
// A sprite cell drawn in a colour (its white ink in colour, its black left out): the
// bulk of a frame's drawing, hence an entry of its own, less than half a step's size.
struct Tint {
    const platform::Surface* source = nullptr;
    std::int32_t x = 0, y = 0, side = 0;
    COLOR colour = 0;
};
struct Recipe {
    std::vector<Step> ops;
    std::vector<Tint> tints;  // in the order drawn, among the steps as their tints_before say
    bool from_fill = false;     // ops begin with a whole opaque fill: they need no earlier pixels
    bool may_hold_key = true;   // false: the drawing leaves no pixel of NO_COLOUR
};
// Draws steps into target, through the operations that would have drawn them at once.
void draw_steps(const Recipe& recipe, platform::Surface& target);
// The frame scaled into the back buffer becomes the one bitmap whose drawing is
// recorded (what was owed on another is drawn first).
void watch_frame(PBITMAP frame);
// The record of frame's drawing when it holds all of it (since a whole fill); null
// when frame's pixels are to be read instead.
const Recipe* frame_recipe(PBITMAP frame);
// Gives copy the steps and cells of the record that frame_recipe returned, as they are
// now; the copy itself is made when the record next changes, or on settle_recipe.
void lend_recipe(Recipe& copy);
void settle_recipe();
// Record a drawing into the frame instead of drawing it; false when it is to be drawn now.
bool record_fill(PBITMAP dst, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, COLOR colour);
bool record_line(PBITMAP dst, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, COLOR colour);
bool record_blit(PBITMAP src, PBITMAP dst, const BlitArgs& args);
// Whether bitmap is the frame with drawing owed that cannot leave a pixel of NO_COLOUR.
bool recorded_frame_clear_of_key(PBITMAP bitmap);
// Draws what is owed on the frame into its own pixels.
void draw_recorded();
// Before a bitmap is released: draws what is owed on it or from it.
void releasing(PBITMAP bitmap);
// COPYBMP(src), where a source without an image of its own (the window record) has its
// blank made in the pixel memory of memory; memory is released either way.
PBITMAP copy_in_memory_of(PBITMAP src, platform::Surface* memory);
// Forgets the surfaces recorded drawing reads, once nothing recorded is owed.
void release_sources();
bool is_held_source(const platform::Surface* surface);
// The frame's surface while drawing on it is owed, the number of surfaces recorded
// drawing reads, and the count of operations ever recorded.
extern const platform::Surface* RECORDED;
extern std::size_t HELD_SOURCES;
extern std::uint64_t RECORDED_COUNT;

// Draws what is owed when bitmap shows the back buffer, the window or the recorded
// frame: every drawing on, or reading of, a bitmap's pixels calls it first. (Sprites
// call it for every cell, hence inline.)
inline void before_use(PBITMAP bitmap) {
    if ((OWED_BACK == nullptr && RECORDED == nullptr) || bitmap == nullptr) return;
    const platform::Surface* drawn = bitmap->DC != nullptr ? bitmap->DC->target : nullptr;
    if (bitmap->IMAGE == OWED_BACK || bitmap->IMAGE == OWED_WINDOW || drawn == OWED_BACK || drawn == OWED_WINDOW) {
        catch_up();
    } else if (bitmap->IMAGE == RECORDED || drawn == RECORDED) {
        draw_recorded();
    }
}
// Before a drawing into bitmap: also catches up when owed drawing reads its pixels.
inline void before_write(PBITMAP bitmap) {
    before_use(bitmap);
    if (HELD_SOURCES == 0 || bitmap == nullptr) return;
    if (is_held_source(bitmap->IMAGE) || (bitmap->DC != nullptr && is_held_source(bitmap->DC->target))) catch_up();
}

// The reply up to its first zero byte as an unsigned decimal number: r := r * 10 +
// (byte - 48) for every byte, in wrapping 32-bit arithmetic, with no test for
// digits. An empty reply reads 0.
std::uint32_t read_reply(const char* reply);

}  // namespace display::detail
