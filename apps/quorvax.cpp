// The desktop game: the program on the SDL2 backend. Each session is recorded in the
// replays/ folder; --replay FILE shows a recorded session in the window instead.
#include <cstdio>
#include <string>

#include "apps/session/replays_folder.h"
#include "apps/session/session.h"
#include "game/flow/flow.h"
#include "platform/backend.h"
#include "platform/end_signals.h"
#include "platform/quit.h"

namespace {

constexpr int USAGE_EXIT_CODE = 2;

const char* const USAGE =
    "usage: quorvax [--replay FILE]\n"
    "Starts Quorvax in a window and records the session in replays/. With --replay,\n"
    "shows the recorded session FILE at real speed instead; Escape ends it.\n";

}  // namespace

int main(int argc, char** argv) {
    platform::end_signals::install();
    if (argc == 3 && std::string(argv[1]) == "--replay") {
        const std::string problem = session::start_replay(argv[2]);
        if (!problem.empty()) {
            std::fprintf(stderr, "quorvax: %s: %s\n", argv[2], problem.c_str());
            return USAGE_EXIT_CODE;
        }
    } else if (argc != 1) {
        std::fputs(USAGE, stderr);
        return USAGE_EXIT_CODE;
    } else {
        // Seeded from the clock, as start-up would, but known before the journal starts.
        const std::string problem = session::record_in_replays_folder(platform::backend::now_ms());
        if (!problem.empty()) std::fprintf(stderr, "quorvax: this session is not recorded: %s\n", problem.c_str());
    }
    platform::quit(game::run_program());
}
