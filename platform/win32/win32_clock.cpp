// Sleeps and waits at the 1 ms resolution that timeBeginPeriod asks for, so that
// frame pacing holds; the clock itself is the desktops' shared one.
#include "platform/quit.h"
#include "platform/win32/win32.h"

#include <mmsystem.h>

namespace platform::win32 {

namespace {

bool fine = false;

int coarse_timer_resolution(int status) {
    timeEndPeriod(1);
    return status;
}

}  // namespace

void fine_timer_resolution() {
    if (fine) return;
    fine = timeBeginPeriod(1) == TIMERR_NOERROR;
    if (fine) on_quit(QuitStage::backend, coarse_timer_resolution);
}

}  // namespace platform::win32
