// Sprite cells in a colour, bitmap-font text on the logical frame, and presenting the
// frame scaled into the window.
#include "game/screen/text.h"

#include "game/screen/sprites.h"

namespace game {

bool DRAWBLANK = false;
std::uint32_t SZ = 384;

namespace {

constexpr std::size_t MAX_TEXT = 255;
constexpr std::int32_t FRAME_SIDE = 192;

std::int32_t text_length(const std::string& text) {
    return static_cast<std::int32_t>(text.size() < MAX_TEXT ? text.size() : MAX_TEXT);
}

// Logical coordinates go to the display unit as unsigned values; a negative one wraps
// and comes back negative below it, so the blit clips it at the frame's edge.
std::uint32_t coord(std::int32_t value) { return static_cast<std::uint32_t>(value); }

// Paints the back buffer black, or only the margins around the square when the
// frame's keyed copy will paint every pixel of the square anyway.
void clear_back_buffer(std::uint32_t left, std::uint32_t top, std::uint32_t side) {
    namespace d = display::live;
    if (!display::covers_when_keyed(BMPMAIN, FRAME_SIDE, FRAME_SIDE) || side == 0) {
        display::BAR(0u, 0u, d::W, d::H, 0);
        return;
    }
    const auto s = static_cast<std::int32_t>(side);
    const auto l = static_cast<std::int32_t>(left), t = static_cast<std::int32_t>(top);
    display::BAR(0u, 0u, d::W, t, 0);
    display::BAR(0u, top + side, d::W, d::H - t - s, 0);
    display::BAR(0u, top, l, s, 0);
    display::BAR(left + side, top, d::W - l - s, s, 0);
}

}  // namespace

PBITMAP glyph(char character) {
    const auto code = static_cast<unsigned char>(character);
    return (code >= 32 && code <= 95) ? BMPCHAR[code] : BMPCHAR[32];
}

void draw_cell_through_blank(display::PBITMAP sprite, std::int32_t x, std::int32_t y, display::COLOR colour) {
    display::BAR(BMPBLANK, 0, 0, CELL, CELL, colour);
    display::DRAWBMP(sprite, BMPBLANK, 0xFFFFFF);
    display::DRAWBMP(BMPBLANK, BMPMAIN, coord(x), coord(y), 0);
}

void DRAWSTRING(const std::string& text, std::int32_t x, std::int32_t y, display::COLOR colour) {
    const std::int32_t length = text_length(text);
    for (std::int32_t i = 0; i < length; ++i) {
        const std::int32_t xi = x + CELL * i;
        if (DRAWBLANK) display::BAR(BMPMAIN, coord(xi), coord(y), CELL, CELL, 0);
        DRAWBMPC(glyph(text[static_cast<std::size_t>(i)]), xi, y, colour);
    }
}

void DRAWSTRLEFT(const std::string& text, std::int32_t row, display::COLOR colour) {
    DRAWSTRING(text, 0, CELL * row, colour);
}

void DRAWSTRMID(const std::string& text, std::int32_t row, display::COLOR colour) {
    DRAWSTRING(text, FRAME_SIDE / 2 - CELL / 2 * text_length(text), CELL * row, colour);
}

void DRAWSTRRIGHT(const std::string& text, std::int32_t row, display::COLOR colour) {
    DRAWSTRING(text, FRAME_SIDE - CELL * text_length(text), CELL * row, colour);
}

namespace {

// The largest square that fits; with whole-number scaling, the largest multiple of
// the frame that fits (crisp pixels, a black margin), never less than the frame.
std::uint32_t frame_side_shown(std::int32_t room) {
    const auto side = static_cast<std::uint32_t>(room);
    if (!display::whole_number_scaling() || room < FRAME_SIDE) return side;
    return side / FRAME_SIDE * FRAME_SIDE;
}

}  // namespace

void DRAWWIN() {
    namespace d = display::live;
    const auto side = frame_side_shown(display::MIN(d::W, d::H));
    const auto left = static_cast<std::uint32_t>((static_cast<std::int64_t>(d::W) - side) / 2);
    const auto top = static_cast<std::uint32_t>((static_cast<std::int64_t>(d::H) - side) / 2);
    clear_back_buffer(left, top, side);
    SZ = side;
    display::DRAWBMP(BMPMAIN, d::PMAIN, 0, 0, FRAME_SIDE, FRAME_SIDE, left, top, SZ, SZ, 1);
    display::FRESHWIN();
    display::DELAY(1);
    display::BAR(BMPMAIN, 0, 0, FRAME_SIDE, FRAME_SIDE, 0);
}

}  // namespace game
