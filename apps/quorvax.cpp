// The desktop game: the program on the SDL2 backend.
#include "game/flow/flow.h"
#include "platform/end_signals.h"
#include "platform/quit.h"

int main() {
    platform::end_signals::install();
    platform::quit(game::run_program());
}
