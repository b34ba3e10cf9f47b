// The window's opening size and the pace of logical frames against the clock, shared
// by the play loop and name entry.
#pragma once

#include <cstdint>

namespace game {

// The client size the window opens with. The player may resize it; the size it has
// now is display::live::W and H.
constexpr std::int32_t INITIAL_CLIENT_W = 384;
constexpr std::int32_t INITIAL_CLIENT_H = 384;
constexpr double FRAMESPEED = 0.1;  // logical frames per millisecond

// Frame pacing: whether `frames` frames of a wave that began at clock reading `start`
// are ahead of the clock reading `now`. The elapsed time is taken modulo 2^32, so a
// clock that wraps during a wave keeps the pace.
bool frames_ahead(std::uint32_t frames, std::uint32_t now, std::uint32_t start);

}  // namespace game
