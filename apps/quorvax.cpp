// The desktop game: the program on the SDL2 backend, with the player's settings.
#include "game/flow/flow.h"
#include "platform/desktop/desktop.h"
#include "platform/end_signals.h"
#include "platform/quit.h"

int main() {
    platform::end_signals::install();
    platform::desktop::start();
    platform::quit(game::run_program());
}
