// The Windows clock: the system's millisecond counter, and Sleep at the 1 ms
// resolution that timeBeginPeriod asks for, so that frame pacing holds.
#include "platform/backend.h"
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

namespace platform::backend {

std::uint32_t now_ms() {
    win32::fine_timer_resolution();
    return timeGetTime();
}

void sleep_ms(std::uint32_t ms) {
    win32::fine_timer_resolution();
    Sleep(ms);
}

}  // namespace platform::backend
