// Day numbers, their dates, and the seed of each day.
#include "apps/board/daily.h"

#include <chrono>
#include <cstdio>

namespace board {

namespace {

constexpr std::int64_t MS_PER_DAY = 86400000;
constexpr int SAFE_BITS_DROPPED = 11;

// SplitMix64's mixing step: every bit of the input reaches every bit of the output.
std::uint64_t mix(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

std::int64_t day_of(std::int64_t unix_ms) {
    return unix_ms >= 0 ? unix_ms / MS_PER_DAY : (unix_ms - MS_PER_DAY + 1) / MS_PER_DAY;
}

std::string day_text(std::int64_t day) {
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::uint64_t daily_seed(std::uint64_t secret, std::int64_t day) {
    return mix(secret ^ mix(static_cast<std::uint64_t>(day))) >> SAFE_BITS_DROPPED;
}

std::int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace board
