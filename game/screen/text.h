// Drawing sprite cells in a colour, bitmap-font text, and presenting the logical
// frame scaled in the window.
#pragma once

#include <cstdint>
#include <string>

#include "display/display.h"
#include "game/screen/sprites.h"

namespace game {

extern bool DRAWBLANK;       // paint a black cell behind every character
extern std::uint32_t SZ;     // side of the square the frame was last scaled to

// The glyph of a character; codes the font does not cover are drawn as a blank.
display::PBITMAP glyph(char character);
// A sprite cell in a colour: in one pass where the display unit can, otherwise painted
// on the scratch cell and copied from there. (Dozens a frame, hence inline.)
void draw_cell_through_blank(display::PBITMAP sprite, std::int32_t x, std::int32_t y, display::COLOR colour);
inline void DRAWBMPC(display::PBITMAP sprite, std::int32_t x, std::int32_t y, display::COLOR colour) {
    if (!display::draw_tinted(sprite, BMPMAIN, x, y, CELL, colour)) draw_cell_through_blank(sprite, x, y, colour);
}
void DRAWSTRING(const std::string& text, std::int32_t x, std::int32_t y, display::COLOR colour);
void DRAWSTRLEFT(const std::string& text, std::int32_t row, display::COLOR colour);
void DRAWSTRMID(const std::string& text, std::int32_t row, display::COLOR colour);
void DRAWSTRRIGHT(const std::string& text, std::int32_t row, display::COLOR colour);
void DRAWWIN();

}  // namespace game
