// The program entry shared by the desktop and the headless executables.
#include <new>

#include "display/display.h"
#include "game/flow/flow.h"

namespace game {

int run_program() {
    try {
        INIT();
        MENU();
    } catch (const display::IoError& error) {
        display::report_failure(error.what());
        return 1;
    } catch (const std::bad_alloc&) {
        // The asset limits keep start-up far below any machine's memory; should it
        // still run out, the player gets a line instead of an abort.
        display::report_failure("out of memory");
        return 1;
    }
    return 0;
}

}  // namespace game
