// The real-time clock both desktops use, whose sleeps are owed rather than taken (see
// owed_clock.cpp).
#pragma once

#include <chrono>
#include <cstdint>

namespace platform::owed_clock {

using Clock = std::chrono::steady_clock;

// A sleep not taken yet: nothing the program can see may happen before `until`.
struct Debt {
    Clock::time_point until{};
};

// The moment the program is to see at now: never before the owed sleep ends.
Clock::time_point seen(const Debt& debt, Clock::time_point now);
// What is still owed at now (zero once it has passed).
Clock::duration left(const Debt& debt, Clock::time_point now);
// Owes a sleep of ms from now; returns the rest of the sleep owed before, which the
// caller sleeps first, so that the program never runs more than one sleep ahead.
Clock::duration owe(Debt& debt, Clock::time_point now, std::uint32_t ms);

// How long from now until the program's clock (platform::backend::now_ms) reads ms;
// zero once it has.
std::chrono::nanoseconds until_reading(std::uint32_t ms);

// Sleeps until the program's owed sleep has passed (at once when nothing is owed).
// Called before anything time shows in: input taken from the desktop, sound commands.
void pay();

}  // namespace platform::owed_clock
