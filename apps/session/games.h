// The games of a recorded or replayed session as the journal sees them: check values
// at the end of each game, where the program is for a replay's messages, and what a
// session's journal is named by (its best score, whether a game entered the table).
#pragma once

#include <cstdint>

namespace session {

// Hooks the end of each game and the journal's position text.
void watch_games();

std::int32_t best_score();
bool entered_table();

}  // namespace session
