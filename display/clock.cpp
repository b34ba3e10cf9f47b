// The unit's millisecond clock, counted from the window's creation, and its sleep.
#include "display/detail.h"
#include "display/display.h"
#include "display/port.h"
#include "platform/backend.h"

namespace display {

namespace detail {
std::uint32_t TBEGIN = 0;
}

// Unsigned 32-bit subtraction is the elapsed time across the counter's wrap too.
std::uint32_t GETTIME() {
    const std::uint32_t tbegin = detail::TBEGIN;
    return detail::input().clock(tbegin);
}

void DELAY(std::uint32_t ms) { platform::backend::sleep_ms(ms); }

}  // namespace display
