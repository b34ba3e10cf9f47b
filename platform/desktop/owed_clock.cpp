// The desktops' millisecond clock and its sleeps, one for every real-time backend.
// The screen loops sleep a millisecond after showing a frame and then wait for their
// next message, which mostly comes later anyway; taking both wake-ups costs the
// scheduler's work twice. So a sleep is owed instead: the clock reads no earlier than
// its end, and input and sound wait for it (owed_clock::pay) before they happen. What
// the program can observe is what a sleep taken at once would have given; the wait
// that follows pays it for nothing.
#include "platform/desktop/owed_clock.h"

#include <algorithm>
#include <thread>

#include "platform/backend.h"

namespace platform::owed_clock {

namespace {

Debt debt;

}  // namespace

Clock::time_point seen(const Debt& owed, Clock::time_point now) {
    return std::max(now, owed.until);
}

Clock::duration left(const Debt& owed, Clock::time_point now) {
    return std::max(Clock::duration::zero(), owed.until - now);
}

Clock::duration owe(Debt& owed, Clock::time_point now, std::uint32_t ms) {
    const Clock::duration earlier = left(owed, now);
    owed.until = seen(owed, now) + std::chrono::milliseconds(ms);
    return earlier;
}

std::chrono::nanoseconds until_reading(std::uint32_t ms) {
    using std::chrono::milliseconds;
    const Clock::time_point now = Clock::now();
    const auto reading =
        std::chrono::duration_cast<milliseconds>(seen(debt, now).time_since_epoch());
    const auto ahead = static_cast<std::int32_t>(ms - static_cast<std::uint32_t>(reading.count()));
    if (ahead <= 0) return std::chrono::nanoseconds::zero();
    return reading + milliseconds(ahead) - now.time_since_epoch();
}

void pay() {
    // Until the clock says so: a system's sleep may end short of its length (Windows
    // sleeps in ticks of its timer), and a debt paid short would let the program run
    // ahead of the readings it has been given.
    while (left(debt, Clock::now()) > Clock::duration::zero()) std::this_thread::sleep_until(debt.until);
}

}  // namespace platform::owed_clock

namespace platform::backend {

std::uint32_t now_ms() {
    const auto since =
        owed_clock::seen(owed_clock::debt, owed_clock::Clock::now()).time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void sleep_ms(std::uint32_t ms) {
    std::this_thread::sleep_for(owed_clock::owe(owed_clock::debt, owed_clock::Clock::now(), ms));
}

}  // namespace platform::backend
