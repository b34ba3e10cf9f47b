// The program's top level: start-up, the menu loop and the play loop.
#pragma once

#include <cstdint>

namespace game {

void INIT();
void MENU();
void PLAY();

// The whole program, shared by both executables: start-up and the menu loop. Returns
// the process exit status: 0, or 1 after an input/output failure, which it reports
// on stderr as "quorvax: <message>" and in a message box where there is a display.
int run_program();

// The frame operation the wave's phase calls for: the start or end wait, the
// cannon's explosion, or a frame of play.
void simulate_frame();
// One logical frame of a wave: simulate_frame, then the tempo test that may march
// the formation.
void play_frame();
// The play loop's wait: while the simulation is ahead of the clock, fetch a message,
// let the cannon controls read it when play is on, and redraw. Returns the number of
// messages fetched.
std::uint32_t play_wait();

// Whether the current message is a key-down of key that is not an auto-repeat.
bool fresh_press(std::uint32_t key);
// M on the menu and in play mutes or unmutes the sound (name entry types an M).
void take_mute_key();

// Whether the current message asks play to pause: P or Pause pressed, or the window
// lost the focus or was minimised.
bool pause_asked();
// Holds play still until P, Pause or Escape is pressed: "PAUSED" shows over the play
// screen, the saucer's flight sound stops and later plays on, the held cannon keys
// are forgotten, and the wave's start time moves by the paused span so that pacing
// goes on where it stood instead of catching up. The key that ended the pause stays
// current (an Escape then ends the game).
void pause_play();

}  // namespace game
