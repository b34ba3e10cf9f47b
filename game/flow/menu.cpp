// The menu loop: the screen every other screen returns to.
#include "display/display.h"
#include "game/flow/flow.h"
#include "game/score/score_table.h"
#include "game/sounds/sounds.h"
#include "game/screen/screens.h"

namespace game {

std::int32_t CHOOSE = 1;

void MENU() {
    for (;;) {
        display::SETTITLE("Quorvax");
        DRAWMENU();
        display::NEXTMSG();
        take_mute_key();
        if (display::ISKEY(display::VK_DOWN) && CHOOSE == 1) {
            CHOOSE = 2;
            PLAYWAV(WAVFIRE);
        }
        if (display::ISKEY(display::VK_UP) && CHOOSE == 2) {
            CHOOSE = 1;
            PLAYWAV(WAVFIRE);
        }
        if (display::ISKEY(display::VK_SPACE) || display::ISKEY(display::VK_RETURN)) {
            if (CHOOSE == 1) {
                PLAYWAV(WAVUFOHIT);
                PLAY();
            }
            if (CHOOSE == 2) {
                PLAYWAV(WAVHIT);
                HIGHSCORE();
            }
            // The key that closed the last screen is still current; fetch past it so
            // that an Escape on the high-score screen does not also leave the menu.
            display::NEXTMSG();
        }
        if (display::ISKEY(display::VK_ESCAPE)) return;
    }
}

}  // namespace game
