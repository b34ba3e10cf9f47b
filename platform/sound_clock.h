// Channel positions that follow the clock while no device mixes them (silence, or a
// backend on virtual time), written once for every backend.
#pragma once

#include <cstdint>

namespace platform::sound_clock {

// Moves the playing channels on by the time since the last call, now being a reading
// of the program's clock. The first call only starts counting.
void follow(std::uint32_t now);

}  // namespace platform::sound_clock
