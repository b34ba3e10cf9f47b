// The daily challenge: one seed a UTC day, drawn from the board's own secret so that
// nobody can know tomorrow's seed, and the same in every process of the board.
#pragma once

#include <cstdint>
#include <string>

namespace board {

// Whole days since 1970-01-01 (UTC) at Unix time ms.
std::int64_t day_of(std::int64_t unix_ms);
// "YYYY-MM-DD".
std::string day_text(std::int64_t day);
// The day's seed: below 2^53, so that a browser's numbers hold it exactly.
std::uint64_t daily_seed(std::uint64_t secret, std::int64_t day);
// Unix time now in milliseconds.
std::int64_t now_ms();

}  // namespace board
