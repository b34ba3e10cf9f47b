// The check values a journal holds at the end of each game, and what each of the
// journal's opaque check numbers stands for. Readers of journals that know nothing of
// the game (the score board) read a game's results through here.
#pragma once

#include <cstdint>

#include "session/format.h"

namespace session {

struct CheckValues {
    std::int32_t game = 0;  // 1 for the session's first game
    std::int32_t score = 0;
    std::int32_t wave = 0;
    std::int32_t lives = 0;
    std::int32_t frame = 0;    // frames of the last wave
    std::uint32_t digest = 0;  // a CRC-32 of the playfield (every actor and counter)
};

// The order of the numbers is the journal's: changing it makes older journals read
// wrong.
inline journal::Check to_record(const CheckValues& v) {
    return {{v.game, v.score, v.wave, v.lives, v.frame}, v.digest};
}

inline CheckValues from_record(const journal::Check& c) {
    return {c.numbers[0], c.numbers[1], c.numbers[2], c.numbers[3], c.numbers[4], c.digest};
}

}  // namespace session
