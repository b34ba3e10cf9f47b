// The desktop game's journals: one a session in the replays/ folder beside the score
// file (in the player's data folder, or the working directory), named by the date and
// time the session began and, once it ends, its best score
// ("20261212-150301-best-1230.qvj", with "-table" before the dot when one of its games
// entered the high-score table). The newest KEPT_SESSIONS are kept, and every session
// with a game in the table.
#pragma once

#include <cstdint>
#include <string>

namespace session {

constexpr std::size_t KEPT_SESSIONS = 50;
constexpr const char* REPLAYS_FOLDER = "replays";

// Starts recording this session into the folder. Returns the problem, or an empty
// text; either way the game runs.
std::string record_in_replays_folder(std::uint64_t seed);

// Removes the journals beyond the newest KEPT_SESSIONS, except those with "-table".
void prune_replays(const std::string& folder);

}  // namespace session
