// The menu screen: the title, the points legend with its invaders, the two choices
// with the mark at the selected one, and the credit line.
#include <cstdint>

#include "display/display.h"
#include "game/screen/screens.h"
#include "game/screen/sprites.h"
#include "game/screen/text.h"

namespace game {

namespace {

constexpr display::COLOR WHITE = 0xFFFFFF;
constexpr display::COLOR CYAN = 0xFFFF00;
constexpr display::COLOR ORANGE = 0x3399FF;

constexpr const char* LEGEND[6] = {"", "  = 50 POINTS", "  = 40 POINTS", "  = 30 POINTS",
                                   "  = 20 POINTS", "  = 10 POINTS"};

// The last menu drawn: the drawing mark as it ended, its choice, and whether it was
// drawn on what the menu before it had left (nothing drawn anywhere in between).
struct ShownMenu {
    std::uint64_t mark = 0;
    std::int32_t choose = 0;
    bool on_its_own = false;
};
ShownMenu shown;

}  // namespace

void DRAWMENU() {
    // Every pass ends with the frame cleared. A menu drawn on what the last one left,
    // with nothing drawn anywhere since, draws the very pixels the window already
    // shows: the pass keeps only its millisecond's wait.
    const bool untouched = shown.mark == display::drawing_mark();
    if (untouched && shown.on_its_own && shown.choose == CHOOSE) {
        display::DELAY(1);
        return;
    }
    DRAWSTRMID("QUORVAX", 2, WHITE);
    for (std::int32_t j = 1; j <= 5; ++j) DRAWSTRMID(LEGEND[j], 4 + 2 * j, INVADERC[j]);
    if (CHOOSE == 1) {
        DRAWSTRMID("* PLAY GAME  ", 17, CYAN);
        DRAWSTRMID("  HIGH SCORE  ", 19, WHITE);
    } else {
        DRAWSTRMID("  PLAY GAME  ", 17, WHITE);
        DRAWSTRMID("* HIGH SCORE  ", 19, CYAN);
    }
    DRAWSTRMID("MADE BY ZEBRIND", 22, ORANGE);
    for (std::int32_t j = 1; j <= 5; ++j) DRAWBMPC(BMPINVADER[6 - j][2], 48, 16 * j + 32, INVADERC[j]);
    DRAWWIN();
    shown = {display::drawing_mark(), CHOOSE, untouched};
}

}  // namespace game
