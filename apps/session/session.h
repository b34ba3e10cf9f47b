// Starting a recorded or a replayed session, for both executables: the journal, the
// seed and score table the game starts from, and the check values of its games.
#pragma once

#include <cstdint>
#include <string>

namespace session {

// Records the session into path, seeded with seed. Returns the problem, or an empty
// text (the game then runs unrecorded).
std::string start_recording(const std::string& path, std::uint64_t seed);

// Replays the journal at path: the game starts from its seed and score table and
// writes no score file. Returns the problem when the journal is refused.
std::string start_replay(const std::string& path);

}  // namespace session
