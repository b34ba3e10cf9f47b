// The desktop game: the program on the SDL2 backend. Its command line holds only
// --help and --version; started from anywhere, it finds its installed data.
#include <cstdio>
#include <string>

#include "game/flow/flow.h"
#include "platform/end_signals.h"
#include "platform/paths.h"
#include "platform/quit.h"

namespace {

constexpr int USAGE_EXIT_CODE = 2;

const char* const USAGE =
    "usage: quorvax [--help | --version]\n"
    "Starts Quorvax in a window. Menu: Up and Down choose, Space or Enter takes the\n"
    "choice, Escape quits. Game: Left and Right move, Space fires, Escape ends it.\n"
    "High scores are kept in $XDG_DATA_HOME/quorvax/ (~/.local/share/quorvax/), or in\n"
    "the current folder when it holds the game's image/ folder. See quorvax(6).\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const std::string option = argv[1];
        if (argc == 2 && option == "--help") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (argc == 2 && option == "--version") {
            std::puts("quorvax " QUORVAX_VERSION);
            return 0;
        }
        // Either option stands alone: what follows a good one is as wrong as a bad one.
        const bool known = option == "--help" || option == "--version";
        const std::string wrong = known ? argv[2] : argv[1];
        std::fprintf(stderr, "quorvax: unknown option '%s'\n", wrong.c_str());
        std::fputs(USAGE, stderr);
        return USAGE_EXIT_CODE;
    }
    platform::end_signals::install();
    platform::choose_folders();
    platform::quit(game::run_program());
}
