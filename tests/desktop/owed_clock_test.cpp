// The desktop clock's owed sleeps: the clock never reads earlier than a sleep's end,
// a second sleep first takes what is still owed, and paying waits out the rest.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/backend.h"
#include "platform/desktop/owed_clock.h"

namespace {

using namespace std::chrono_literals;
using platform::owed_clock::Clock;
using platform::owed_clock::Debt;

const Clock::time_point T{1000s};

TEST(OwedSleep, TheClockSeenNeverPrecedesTheEndOfWhatIsOwed) {
    Debt debt;
    EXPECT_EQ(platform::owed_clock::owe(debt, T, 1), Clock::duration::zero());
    struct Case {
        Clock::duration after;
        Clock::time_point seen;
        Clock::duration left;
    };
    for (const Case& c : {Case{0ms, T + 1ms, 1ms}, Case{400us, T + 1ms, 600us},
                          Case{1ms, T + 1ms, 0ms}, Case{3ms, T + 3ms, 0ms}}) {
        SCOPED_TRACE(std::chrono::duration_cast<std::chrono::microseconds>(c.after).count());
        EXPECT_EQ(platform::owed_clock::seen(debt, T + c.after), c.seen);
        EXPECT_EQ(platform::owed_clock::left(debt, T + c.after), c.left);
    }
}

TEST(OwedSleep, ASleepWhileOwingTakesTheRestFirstAndEndsOneSleepLater) {
    Debt debt;
    platform::owed_clock::owe(debt, T, 1);
    EXPECT_EQ(platform::owed_clock::owe(debt, T + 400us, 2), 600us);
    EXPECT_EQ(debt.until, T + 3ms);
    EXPECT_EQ(platform::owed_clock::owe(debt, T + 10ms, 1), Clock::duration::zero());
    EXPECT_EQ(debt.until, T + 11ms);
}

// The program's own clock: a sleep shows in the next reading at once, and paying
// returns only once the sleep has really passed.
TEST(OwedSleep, TheProgramsClockOwesItsSleepsUntilPaid) {
    const std::uint32_t before_ms = platform::backend::now_ms();
    const Clock::time_point before = Clock::now();
    platform::backend::sleep_ms(20);
    EXPECT_GE(platform::backend::now_ms() - before_ms, 20u);
    platform::owed_clock::pay();
    EXPECT_GE(Clock::now() - before, 20ms);
}

// A wait for a reading lasts to the very millisecond the reading begins: ending short
// would cost another wake-up, and a reading never comes before its time.
TEST(OwedSleep, AWaitForAReadingEndsOnItsMillisecond) {
    const std::uint32_t now = platform::backend::now_ms();
    EXPECT_EQ(platform::owed_clock::until_reading(now), std::chrono::nanoseconds::zero());
    EXPECT_EQ(platform::owed_clock::until_reading(now - 5), std::chrono::nanoseconds::zero());
    for (const std::uint32_t ahead : {1u, 3u, 7u}) {
        SCOPED_TRACE(ahead);
        const std::uint32_t target = platform::backend::now_ms() + ahead;
        const std::chrono::nanoseconds wait = platform::owed_clock::until_reading(target);
        EXPECT_LE(wait, std::chrono::milliseconds(ahead));
        // Waited out on the clock itself: a system's sleep may end short of its
        // length (Windows sleeps in whole milliseconds), which is not what is tested.
        const platform::owed_clock::Clock::time_point end = platform::owed_clock::Clock::now() + wait;
        while (platform::owed_clock::Clock::now() < end) {
        }
        EXPECT_EQ(platform::owed_clock::until_reading(target), std::chrono::nanoseconds::zero());
        EXPECT_GE(static_cast<std::int32_t>(platform::backend::now_ms() - target), 0);
    }
}

}  // namespace
