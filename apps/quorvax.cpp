// The desktop game: the program on the desktop backend (SDL2, or Win32), with the
// player's settings. Its command line holds only --help, --version and --replay FILE;
// started from anywhere, it finds its installed data. Each session is recorded in the replays/ folder beside
// the score file.
#include <cstdio>
#include <string>
#include <vector>

#include "session/session.h"
#include "game/flow/flow.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/desktop/desktop.h"
#include "platform/end_signals.h"
#include "platform/paths.h"
#include "platform/quit.h"

namespace {

constexpr int USAGE_EXIT_CODE = 2;

const char* const USAGE =
    "usage: quorvax [--help | --version | --replay FILE]\n"
    "Starts Quorvax in a window. Menu: Up and Down choose, Space or Enter takes the\n"
    "choice, Escape quits. Game: Left and Right move, Space fires, P or Pause pauses,\n"
    "Escape ends it. M mutes; Alt+Enter or F11 switch full screen; F12 saves a\n"
    "screenshot. High scores are kept in $XDG_DATA_HOME/quorvax/\n"
    "(~/.local/share/quorvax/), or in the current folder when it holds the game's\n"
    "image/ folder; each session is recorded in replays/ beside them. --replay shows\n"
    "the recorded session FILE at real speed instead (Escape ends it). Settings:\n"
    "$XDG_CONFIG_HOME/quorvax/settings.toml\n"
    "(~/.config/quorvax/). See quorvax(6).\n";

int refuse(const std::string& problem) {
    platform::tell("quorvax: " + problem + "\n" + USAGE, true);
    return USAGE_EXIT_CODE;
}

}  // namespace

int main(int argc, char** argv) {
    platform::attach_console();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool replay = !args.empty() && args[0] == "--replay";
    if (args.size() == 1 && args[0] == "--help") {
        platform::tell(USAGE, false);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        platform::tell("quorvax " QUORVAX_VERSION "\n", false);
        return 0;
    }
    if (replay && args.size() == 1) return refuse("--replay needs a journal file");
    // Each option stands alone: what follows a good one is as wrong as a bad one.
    if (args.size() > (replay ? 2u : 0u)) {
        const bool known = args[0] == "--help" || args[0] == "--version" || replay;
        return refuse("unknown option '" + (known ? args[replay ? 2 : 1] : args[0]) + "'");
    }
    platform::end_signals::install();
    platform::choose_folders();
    platform::desktop::start();
    platform::desktop::apply_volume();
    platform::desktop::apply_keys();
    if (replay) {
        const std::string problem = session::start_replay(args[1]);
        if (!problem.empty()) {
            platform::tell("quorvax: " + args[1] + ": " + problem + "\n", true);
            return USAGE_EXIT_CODE;
        }
    } else {
        // Seeded from the clock, as start-up would, but known before the journal starts.
        const std::string problem = session::record_in_replays_folder(platform::backend::now_ms());
        if (!problem.empty()) std::fprintf(stderr, "quorvax: this session is not recorded: %s\n", problem.c_str());
        session::submit_to_board(platform::desktop::current().board_url);
    }
    platform::quit(game::run_program());
}
