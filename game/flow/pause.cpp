// Pausing play: the keys and window events that pause, and the loop that holds the
// game still while the clock runs on.
#include "display/display.h"
#include "game/flow/flow.h"
#include "game/sounds/sounds.h"
#include "game/screen/screens.h"
#include "game/sim/sim.h"
#include "game/sim/state.h"

namespace game {

namespace {

constexpr std::uint32_t VK_P = 'P';

// A fresh press only: a held P's auto-repeat neither pauses nor resumes.
bool pause_key() { return fresh_press(VK_P) || fresh_press(display::VK_PAUSE); }

// The picture only changes when the window does; timer ticks show the back buffer.
bool redraw_due(std::int32_t& drawn_w, std::int32_t& drawn_h) {
    const bool due = !display::ISMSG(display::WM_TIMER) || drawn_w != display::live::W ||
                     drawn_h != display::live::H;
    drawn_w = display::live::W;
    drawn_h = display::live::H;
    return due;
}

}  // namespace

bool pause_asked() { return pause_key() || display::ISMSG(display::WM_KILLFOCUS); }

void pause_play() {
    const std::uint32_t began = display::GETTIME();
    const bool saucer_sound = saucer_flying();
    if (saucer_sound) stop_sound(WAVUFO);
    SHIPL = SHIPR = SHIPF = false;
    play_paused = true;
    std::int32_t drawn_w = -1, drawn_h = -1;
    do {
        if (redraw_due(drawn_w, drawn_h)) DRAWPLAY();
        display::NEXTMSG();
        take_mute_key();
    } while (!pause_key() && !display::ISKEY(display::VK_ESCAPE));
    play_paused = false;
    STARTTIME += display::GETTIME() - began;
    if (saucer_sound) resume_sound(WAVUFO);
}

}  // namespace game
