// Starts the journal and sets the game up to be recorded or replayed.
#include "apps/session/session.h"

#include <fstream>
#include <sstream>

#include "apps/session/games.h"
#include "display/journal/session.h"
#include "game/flow/flow.h"
#include "game/score/score_table.h"
#include "platform/paths.h"

namespace session {

namespace {

// The score file's bytes as the game is about to read them (none when it is missing
// or cannot be read: the game's own reading then decides what happens).
std::string score_file_bytes() {
    std::string problem;
    std::ifstream file(platform::player_path(game::SCOREFILE, problem), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace

std::string start_recording(const std::string& path, std::uint64_t seed) {
    game::start_seed = seed;
    const std::string problem = display::journal::record_session(path, seed, score_file_bytes());
    if (problem.empty()) watch_games();
    return problem;
}

std::string start_replay(const std::string& path) {
    display::journal::Header header;
    const std::string problem = display::journal::replay_session(path, header);
    if (!problem.empty()) return problem;
    game::start_seed = header.seed;
    game::recorded_table = header.score_table;
    game::recorded_table_source = path + " (the score table it recorded)";
    watch_games();
    return {};
}

}  // namespace session
