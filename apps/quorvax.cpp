// The desktop game: the program on the desktop backend (SDL2, or Win32), with the
// player's settings. Its command line: --help, --version, --replay FILE and the
// window's options for one run. Started from anywhere, it finds its installed data.
// Each session is recorded in the replays/ folder beside the score file.
#include <cstdio>
#include <string>
#include <vector>

#include "apps/desktop_options.h"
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
    "usage: quorvax [--help | --version]\n"
    "       quorvax [--fullscreen | --windowed] [--scale N] [--replay FILE]\n"
    "Starts Quorvax in a window. Menu: Up and Down choose, Space or Enter takes the\n"
    "choice, Escape quits. Game: Left and Right move, Space fires, P or Pause pauses,\n"
    "Escape ends it. M mutes, - and + (or a gamepad's shoulder buttons) turn the\n"
    "volume down and up; Alt+Enter or F11 switch full screen; F12 saves a\n"
    "screenshot. The window opens where it was left. For this run only:\n"
    "  --fullscreen   start full screen\n"
    "  --windowed     start in a window\n"
    "  --scale N      open the window N times the game's size (N from 1 to 16)\n"
    "High scores are kept in $XDG_DATA_HOME/quorvax/ (~/.local/share/quorvax/), or in\n"
    "the current folder when it holds the game's image/ folder; each session is\n"
    "recorded in replays/ beside them. --replay shows the recorded session FILE at\n"
    "real speed instead (Escape ends it). Settings:\n"
    "$XDG_CONFIG_HOME/quorvax/settings.toml\n"
    "(~/.config/quorvax/). See quorvax(6).\n";

int refuse(const std::string& problem) {
    platform::tell("quorvax: " + problem + "\n" + USAGE, true);
    return USAGE_EXIT_CODE;
}

}  // namespace

int main(int argc, char** argv) {
    platform::attach_console();
    const desktop_options::Options options = desktop_options::parse({argv + 1, argv + argc});
    if (!options.problem.empty()) return refuse(options.problem);
    if (options.help) {
        platform::tell(USAGE, false);
        return 0;
    }
    if (options.version) {
        platform::tell("quorvax " QUORVAX_VERSION "\n", false);
        return 0;
    }
    platform::end_signals::install();
    platform::choose_folders();
    platform::desktop::start();
    platform::desktop::override_for_run(options.fullscreen, options.scale);
    platform::desktop::apply_volume();
    platform::desktop::apply_keys();
    if (!options.replay.empty()) {
        const std::string problem = session::start_replay(options.replay);
        if (!problem.empty()) {
            platform::tell("quorvax: " + options.replay + ": " + problem + "\n", true);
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
