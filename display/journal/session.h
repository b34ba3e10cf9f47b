// Recording and replaying sessions, for the executables. A session is recorded from
// start-up to the end of the program; a replay runs the program on a journal's
// input instead of the desktop's, and stops the program:
//   - when the replay and the journal disagree: a line naming the game and frame,
//     and DIFFERS_EXIT_CODE;
//   - where a journal cut off by a crash or a kill ends: a line, and status 0;
//   - on Escape or the close button of the desktop it is shown on: status 0.
#pragma once

#include <cstdint>
#include <string>

#include "display/journal/format.h"

namespace display::journal {

constexpr int DIFFERS_EXIT_CODE = 5;

// Starts recording into path (created or emptied). Returns the problem, or an empty
// text. The journal is completed by a step of the program's way out.
std::string record_session(const std::string& path, std::uint64_t seed,
                           const std::string& score_table);

// Opens and checks the journal and starts replaying it. Returns the problem (the file
// is then not replayed), or an empty text and the journal's header.
std::string replay_session(const std::string& path, Header& header);

// Check values at the end of each game: recorded, or compared with the journal's.
void check_game(const Check& values);

// Where the program is, for the messages of a replay ("in game 2, wave 1, frame 310").
void set_position_text(std::string (*where)());

}  // namespace display::journal
