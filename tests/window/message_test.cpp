// The current message's questions and the unit's clock.
#include <gtest/gtest.h>

#include "display/detail.h"
#include "display/display.h"
#include "fixture.h"
#include "platform/headless/virtual_clock.h"

namespace {

using namespace display;
using window_test::DisplayTest;

// Builds a message with only the code, wParam and lParam set; the other fields keep their
// defaults.
MSG message(std::uint32_t code, std::uint32_t wParam, std::int32_t lParam) {
    MSG m;
    m.message = code;
    m.wParam = wParam;
    m.lParam = lParam;
    return m;
}

// The expected answers of each key question for one current message.
struct Question {
    const char* name;
    MSG current;
    bool iskey;
    std::uint32_t getkey;
    bool iskey_space, iskey_escape, iskey_enter;
    std::uint64_t getmsg_keydown;
};

// The key-up lParam, 0xC0390001, stored as a negative signed value.
constexpr std::int32_t KEYUP_BITS = static_cast<std::int32_t>(0xC0390001u);

TEST(CurrentMessage, KeyQuestions) {
    // Only code 256 counts as a key: ISKEY is true and GETKEY returns wParam. Otherwise GETKEY
    // gives 0. GETMSG packs wParam into the high 32 bits and lParam, taken as unsigned, into the
    // low 32 bits. For example, lParam −1 becomes 0xFFFFFFFF.
    const Question cases[] = {
        {"space down", message(256, 32, 0x390001), true, 32, true, false, false,
         32ULL << 32 | 0x390001},
        {"space up", message(257, 32, KEYUP_BITS), false, 0, false, false, false, 0},
        {"escape up", message(257, 27, KEYUP_BITS), false, 0, false, false, false, 0},
        {"escape char", message(258, 27, 0x10001), false, 0, false, false, false, 0},
        {"enter down", message(256, 13, 1), true, 13, false, false, true, 13ULL << 32 | 1},
        {"negative lParam taken unsigned", message(256, 27, -1), true, 27, false, true, false,
         27ULL << 32 | 0xFFFFFFFFu},
        {"timer", message(275, 0, 0), false, 0, false, false, false, 0},
    };
    for (const Question& q : cases) {
        live::MS = q.current;
        EXPECT_EQ(ISKEY(), q.iskey) << q.name;
        EXPECT_EQ(GETKEY(), q.getkey) << q.name;
        EXPECT_EQ(ISKEY(32), q.iskey_space) << q.name;
        EXPECT_EQ(ISKEY(27), q.iskey_escape) << q.name;
        EXPECT_EQ(ISKEY(13), q.iskey_enter) << q.name;
        EXPECT_EQ(GETMSG(256), q.getmsg_keydown) << q.name;
    }
    // Clears the current message so later tests do not see it.
    live::MS = MSG{};
}

// A key-up message is not a key for ISKEY, but ISMSG and GETMSG on 257 still report it with its
// wParam of 32.
TEST(CurrentMessage, KeyUpStillCarriesItsKeyInWParam) {
    live::MS = message(257, 32, KEYUP_BITS);
    EXPECT_TRUE(ISMSG(257));
    EXPECT_FALSE(ISKEY());
    EXPECT_EQ(live::MS.wParam, 32u);
    EXPECT_EQ(GETMSG(257), 32ULL << 32 | 0xC0390001u);
    live::MS = MSG{};
}

// An empty list matches nothing, and GETMSG then returns 0. A list matches when any entry equals
// the current code; repeated entries change nothing.
TEST(CurrentMessage, ListForms) {
    live::MS = message(257, 40, 7);
    EXPECT_FALSE(ISMSG({}));
    EXPECT_EQ(GETMSG({}), 0u);
    EXPECT_TRUE(ISMSG({256, 257}));
    EXPECT_TRUE(ISMSG({257, 256, 257}));
    EXPECT_FALSE(ISMSG({256, 258}));
    EXPECT_EQ(GETMSG({256, 257}), 40ULL << 32 | 7);
    EXPECT_EQ(GETMSG({256, 258}), 0u);
    live::MS = MSG{};
}

struct ClockCase {
    std::uint32_t tbegin, now, expected;
};

// GETTIME is now − TBEGIN in unsigned 32-bit arithmetic. For example, 0x10 − 0xFFFFFF00 wraps to
// 0x110, and 4 − 5 gives 0xFFFFFFFF.
TEST(Clock, ElapsedSinceCreationAcrossTheWrap) {
    const ClockCase cases[] = {
        {0, 12345, 12345},                // before the window: the raw count
        {1000, 1500, 500},
        {0xFFFFFF00u, 0xFFFFFFFFu, 0xFF},
        {0xFFFFFF00u, 0x10, 0x110},       // the count has wrapped
        {0xFFFFFFFFu, 0, 1},
        {5, 4, 0xFFFFFFFFu},
    };
    for (const ClockCase& c : cases) {
        detail::TBEGIN = c.tbegin;
        platform::headless::set_virtual_now(c.now);
        EXPECT_EQ(GETTIME(), c.expected) << c.tbegin << " " << c.now;
    }
    detail::TBEGIN = 0;
    platform::headless::set_virtual_now(0);
}

// The clock starts at 0xFFFFFFF0, and DELAY(0x25) wraps it to 0x15. The next tick comes at once,
// with no time passing, and the one after lands at 0x28.
TEST_F(DisplayTest, ClockStartedJustBeforeTheWrapKeepsCounting) {
    window_test::reset_all(0xFFFFFFF0u);
    CREATEWIN(64, 64);
    EXPECT_EQ(detail::TBEGIN, 0xFFFFFFF0u);
    DELAY(0x25);
    EXPECT_EQ(platform::headless::virtual_now(), 0x15u);
    EXPECT_EQ(GETTIME(), 0x25u);
    NEXTMSG();
    EXPECT_EQ(live::MS.message, platform::WM_TIMER);
    EXPECT_EQ(GETTIME(), 0x25u) << "the tick missed across the wrap is due at once";
    NEXTMSG();
    EXPECT_EQ(GETTIME(), 0x28u);
}

}  // namespace
