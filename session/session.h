// Live, recorded or replayed sessions, for the executables: the display unit's input
// port is chosen here once, before the game starts. A session is recorded from
// start-up to the end of the program into a journal; a replay runs the program on a
// journal's input instead of the desktop's, and ends the program through its usual way
// out (a close request at the next message fetch):
//   - when the replay and the journal disagree: a line naming the game and frame,
//     and DIFFERS_EXIT_CODE;
//   - where a journal cut off by a crash or a kill ends: a line, and status 0;
//   - on Escape or the close button of the desktop it is shown on: status 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace session {

constexpr int DIFFERS_EXIT_CODE = 5;

// The live desktop's input, seeded with seed when one is given.
void start_live(std::optional<std::uint64_t> seed);

// Records the session into path (created or emptied), seeded with seed. Returns the
// problem, or an empty text (the game then runs unrecorded). The journal is completed
// by a step of the program's way out.
std::string start_recording(const std::string& path, std::uint64_t seed);

// Sends the recorded session to the score board at url (nothing leaves the machine
// when it is empty): after each game that enters the high-score table, the journal so
// far, in the background; what the board does not take is sent again at the next
// start. Call after the recording has started.
void submit_to_board(const std::string& url);

// Replays the journal at path: the game starts from its seed and score table and
// writes none of the player's files. Returns the problem when the journal is refused.
std::string start_replay(const std::string& path);

// The desktop game's journals: one a session in the replays/ folder beside the score
// file (in the player's data folder, or the working directory), named by the date and
// time the session began and, once it ends, its best score
// ("20261212-150301-best-1230.qvj", with "-table" before the dot when one of its games
// entered the high-score table). The newest KEPT_SESSIONS are kept, and every session
// with a game in the table.
constexpr std::size_t KEPT_SESSIONS = 50;
constexpr const char* REPLAYS_FOLDER = "replays";

// Starts recording this session into the folder. Returns the problem, or an empty
// text; either way the game runs.
std::string record_in_replays_folder(std::uint64_t seed);

// Removes the journals beyond the newest KEPT_SESSIONS, except those with "-table".
// Returns what could not be removed, or an empty text.
std::string prune_replays(const std::string& folder);

}  // namespace session
