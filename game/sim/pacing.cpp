// Frame pacing against the millisecond clock.
#include "game/sim/pacing.h"

namespace game {

bool frames_ahead(std::uint32_t frames, std::uint32_t now, std::uint32_t start) {
    const std::uint32_t elapsed = now - start;  // modulo 2^32
    return static_cast<long double>(frames) >
           static_cast<long double>(elapsed) * static_cast<long double>(FRAMESPEED);
}

}  // namespace game
