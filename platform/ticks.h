// Readings of the program's millisecond clock, which wraps at 2^32: which of two
// readings comes first is decided by their difference, never by their values.
#pragma once

#include <cstdint>

namespace platform {

// Whether the clock reading now is at or past when (across the wrap, as long as the
// two lie less than 2^31 ms apart).
constexpr bool reached(std::uint32_t now, std::uint32_t when) {
    return static_cast<std::int32_t>(now - when) >= 0;
}

}  // namespace platform
