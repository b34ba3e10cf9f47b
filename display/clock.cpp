// The unit's millisecond clock, counted from the window's creation, and its sleep.
#include "display/detail.h"
#include "display/display.h"
#include "display/journal/boundary.h"
#include "platform/backend.h"

namespace display {

namespace detail {
std::uint32_t TBEGIN = 0;
}

// Unsigned 32-bit subtraction is the elapsed time across the counter's wrap too.
std::uint32_t GETTIME() {
    if (journal::replaying()) return journal::replay_clock(detail::TBEGIN);
    const std::uint32_t reading = platform::backend::now_ms() - detail::TBEGIN;
    journal::note_clock(reading);
    return reading;
}

void DELAY(std::uint32_t ms) { platform::backend::sleep_ms(ms); }

}  // namespace display
