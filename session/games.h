// The games of a recorded or replayed session as the journal sees them: the check
// values at the end of each game, taken from what the game exposes, where the
// program is for a replay's messages, and what a session's journal is named by (its
// best score, whether a game entered the table).
#pragma once

#include <cstdint>
#include <string>

#include "session/format.h"

namespace session {

// The check values of the game that has just ended, and the step that counts it
// (after a replay has compared them, so that a message still names the game).
journal::Check check_values();
void count_game(const journal::Check& values);

// Where the program is ("in game 2, wave 1, frame 310").
std::string position();

std::int32_t best_score();
bool entered_table();
// Whether the game just counted is in the table.
bool last_game_in_table();

}  // namespace session
