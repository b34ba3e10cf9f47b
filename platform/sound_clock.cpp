// Silent channels keep time with the program's clock, so that a sound still ends when
// it would have been heard to end.
#include "platform/sound_clock.h"

#include "platform/mixer.h"

namespace platform::sound_clock {

namespace {

bool synced = false;
std::uint32_t last_sync = 0;

}  // namespace

void follow(std::uint32_t now) {
    const std::uint32_t elapsed = now - last_sync;
    // The clock only moves forward, across its 2^32 wrap included; a reading behind
    // the last one means it was set back (a test starting afresh, a clock stepped
    // back under us), which moves no sound on.
    if (synced && elapsed < 0x80000000u) mixer::advance_ms(elapsed);
    synced = true;
    last_sync = now;
}

}  // namespace platform::sound_clock
