// The window model below the display unit: re-entrant creation, the order in which
// the queue hands out input, character translation and the window timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/virtual_clock.h"
#include "platform/input.h"
#include "platform/window.h"

namespace {

namespace pw = platform::window;
namespace hl = platform::headless;
using platform::Msg;

// Tests of the headless window model that sits below the display unit, driven by a virtual clock
// in place of real time. Each fixture test resets the backend, sets the clock to 0 and empties the
// shared `calls` vector, which the window procedure fills with every message it is handed, whether
// fetched and dispatched or sent straight to it. `open` registers a class and creates the one main
// window, optionally with a timer of id 7, and `fetch` gets, translates and dispatches messages
// the way the game's loop does. Scripted keys, mouse moves and resizes are placed at virtual
// times, and a blocking fetch advances the clock to whatever comes next, so every asserted time is
// exact.
struct Call {
    std::uint32_t message;
    std::uint32_t wParam;
    std::int32_t lParam;
    bool operator==(const Call&) const = default;
};
// Shared by the procedure and the tests; `SetUp` and `open` clear it, so creation messages never
// leak into what a test compares.
std::vector<Call> calls;

// The window handle is ignored, since only one window can exist, and every message gets 0 back.
std::int32_t recording_proc(std::uint32_t, std::uint32_t message, std::uint32_t wParam,
                            std::int32_t lParam) {
    calls.push_back({message, wParam, lParam});
    return 0;
}

class WindowModel : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears backend state so each test can register "Test" and create the main window again,
        // and puts the clock at 0 so the asserted times count from the start.
        hl::reset();
        hl::set_virtual_now(0);
        calls.clear();
    }
    void TearDown() override { hl::reset(); }

    // A window with a 384 x 384 client area and a running timer of the given period.
    void open(std::uint32_t period = 0) {
        ASSERT_NE(pw::register_class({3, recording_proc, "Test"}), 0);
        // `create_window` takes the outer size, so the 384 client size is grown by a frame on each
        // side plus the caption; the creation test derives the same client size in reverse.
        const int outer_w = 384 + 2 * hl::FRAME_WIDTH;
        const int outer_h = 384 + 2 * hl::FRAME_HEIGHT + hl::CAPTION_HEIGHT;
        ASSERT_EQ(pw::create_window("Test", "caption", 0, 10, 20, outer_w, outer_h),
                  pw::MAIN_WINDOW);
        // The period is passed as given; the tests below show that periods below
        // `MIN_TIMER_PERIOD` are raised to it.
        if (period != 0) pw::set_timer(pw::MAIN_WINDOW, 7, period);
        // Drops the WM_CREATE and WM_SIZE that creation sent, so a test sees only what happens
        // after `open`.
        calls.clear();
    }

    // Fetches n messages, translating and dispatching each like the game's fetch.
    std::vector<Msg> fetch(int n) {
        std::vector<Msg> got;
        for (int i = 0; i < n; ++i) {
            Msg msg;
            // A false return means a quit message was fetched, which these callers never expect;
            // translating is what adds the WM_CHAR after a key-down.
            EXPECT_TRUE(pw::get_message(msg));
            pw::translate_message(msg);
            pw::dispatch_message(msg);
            got.push_back(msg);
        }
        return got;
    }
};

TEST_F(WindowModel, CreationSendsCreateThenClientSizeBeforeReturning) {
    ASSERT_NE(pw::register_class({3, recording_proc, "Test"}), 0);
    const std::uint32_t hwnd = pw::create_window("Test", "t", 0, 0, 0, 500, 400);
    EXPECT_EQ(hwnd, pw::MAIN_WINDOW);
    // For example, a 500 wide outer window loses two frame widths and a 400 high one loses two
    // frame heights and the caption.
    const int client_w = 500 - 2 * hl::FRAME_WIDTH;
    const int client_h = 400 - 2 * hl::FRAME_HEIGHT - hl::CAPTION_HEIGHT;
    // WM_SIZE packs the client height into the high 16 bits of lParam and the width into the low
    // 16, and it reaches the procedure before `create_window` returns.
    const std::vector<Call> expected = {{platform::WM_CREATE, 0, 0},
                                        {platform::WM_SIZE, 0, client_h << 16 | client_w}};
    EXPECT_EQ(calls, expected);
    ASSERT_NE(pw::client_surface(), nullptr);
    EXPECT_EQ(pw::client_surface()->width, client_w);
    EXPECT_EQ(pw::client_surface()->height, client_h);
    EXPECT_EQ(pw::get_dc(hwnd)->target, pw::client_surface());
}

TEST_F(WindowModel, RegistrationAndCreationRefuseWhatCannotWork) {
    // Each refusal returns 0: no procedure, an empty name, a name already registered, an unknown
    // class, a second window; handle 2 names no window, so posting to it fails and it has no
    // context.
    EXPECT_EQ(pw::register_class({3, nullptr, "NoProc"}), 0);
    EXPECT_EQ(pw::register_class({3, recording_proc, ""}), 0);
    const std::uint16_t atom = pw::register_class({3, recording_proc, "Test"});
    EXPECT_NE(atom, 0);
    EXPECT_EQ(pw::register_class({3, recording_proc, "Test"}), 0) << "same name twice";
    EXPECT_EQ(pw::create_window("Unknown", "t", 0, 0, 0, 100, 100), 0u);
    EXPECT_EQ(pw::create_window("Test", "t", 0, 0, 0, 100, 100), pw::MAIN_WINDOW);
    EXPECT_EQ(pw::create_window("Test", "t", 0, 0, 0, 100, 100), 0u) << "one window only";
    EXPECT_FALSE(pw::post_message(2, platform::WM_USER, 0, 0));
    EXPECT_EQ(pw::get_dc(2), nullptr);
}

TEST_F(WindowModel, TimerTicksWithoutInputAtTheTenMillisecondFloor) {
    // A period of 1 runs at the floor: with no input the fetch waits, so the clock lands on tick ×
    // `MIN_TIMER_PERIOD` after each fetch.
    open(1);
    for (std::uint32_t tick = 1; tick <= 3; ++tick) {
        Msg msg;
        ASSERT_TRUE(pw::get_message(msg));
        EXPECT_EQ(msg.message, platform::WM_TIMER);
        EXPECT_EQ(msg.wParam, 7u);
        EXPECT_EQ(hl::virtual_now(), tick * pw::MIN_TIMER_PERIOD);
    }
}

TEST_F(WindowModel, MissedTicksCoalesceAndStayOnTheirGrid) {
    open(20);
    // With a period of 20 the clock moves to 75 past three due ticks; the first fetch hands out
    // one tick at 75, and the next falls on the original grid at 80, not at 95.
    hl::advance(75);  // ticks at 20, 40 and 60 were missed
    Msg msg;
    ASSERT_TRUE(pw::get_message(msg));
    EXPECT_EQ(msg.message, platform::WM_TIMER);
    EXPECT_EQ(hl::virtual_now(), 75u) << "the missed tick is handed out at once";
    ASSERT_TRUE(pw::get_message(msg));
    EXPECT_EQ(msg.message, platform::WM_TIMER);
    EXPECT_EQ(hl::virtual_now(), 80u) << "one tick for the three missed ones";
}

TEST_F(WindowModel, InputGoesBeforeADueTick) {
    open(10);
    // The key is due at 10, the same moment as the first tick; the key-down and its translated
    // WM_CHAR are fetched before the tick, and the key-down keeps its scripted time.
    hl::script_key(10, 65, true);
    const std::vector<Msg> got = fetch(3);
    EXPECT_EQ(got[0].message, platform::WM_KEYDOWN);
    EXPECT_EQ(got[1].message, platform::WM_CHAR);
    EXPECT_EQ(got[2].message, platform::WM_TIMER);
    EXPECT_EQ(got[0].time, 10u);
}

// What a replay reads of the desktop while it waits: queued input only, at once, never
// a timer tick, and never a wait.
TEST_F(WindowModel, PeekTakesQueuedInputWithoutTicksOrWaiting) {
    open(10);
    hl::script_key(30, 27, true);
    // At 20 a tick is due and the key at 30 has not happened yet, so peeking must return false
    // without handing the tick out or moving the clock.
    platform::backend::sleep_ms(20);  // a tick is due, the key still to come
    Msg msg;
    EXPECT_FALSE(pw::peek_message(msg));
    EXPECT_EQ(hl::virtual_now(), 20u);
    platform::backend::sleep_ms(15);
    // After sleeping to 35 the key scripted at 30 is queued, so the peek returns it; the next peek
    // is false even though ticks are due.
    ASSERT_TRUE(pw::peek_message(msg));
    EXPECT_EQ(msg.message, platform::WM_KEYDOWN);
    EXPECT_EQ(msg.wParam, 27u);
    EXPECT_FALSE(pw::peek_message(msg));
}

struct KeySequence {
    const char* name;
    std::vector<std::pair<std::uint32_t, bool>> keys;  // vk, down; all at 5 ms
    std::vector<Call> fetched;
};

// The lParam layout of Windows key messages: a repeat count of 1 in the low bits, the scan code
// from bit 16, bit 30 for a key that was already down and bit 31 for a release; down_bits(0x39) is
// 0x00390001.
constexpr std::int32_t down_bits(std::uint32_t sc) { return static_cast<std::int32_t>(1 | sc << 16); }
constexpr std::int32_t repeat_bits(std::uint32_t sc) {
    return static_cast<std::int32_t>(1 | sc << 16 | 1u << 30);
}
constexpr std::int32_t up_bits(std::uint32_t sc) {
    return static_cast<std::int32_t>(1 | sc << 16 | 1u << 30 | 1u << 31);
}

class KeySequences : public WindowModel, public ::testing::WithParamInterface<KeySequence> {};

TEST_P(KeySequences, FetchOrder) {
    open(10);
    // Every key is scripted at 5 ms, before the first tick at 10, and exactly as many messages are
    // fetched as each case expects, so a missing or extra message shifts the comparison.
    for (const auto& [vk, down] : GetParam().keys) hl::script_key(5, vk, down);
    std::vector<Call> got;
    for (const Msg& msg : fetch(static_cast<int>(GetParam().fetched.size()))) {
        got.push_back({msg.message, msg.wParam, msg.lParam});
    }
    EXPECT_EQ(got, GetParam().fetched);
}

using platform::WM_CHAR;
using platform::WM_KEYDOWN;
using platform::WM_KEYUP;
using platform::WM_TIMER;

// A WM_CHAR carries the lParam of the key-down it came from; Shift changes characters only while
// held, so 'b' after its release is lowercase, and Caps Lock changes letters but leaves '1' as it
// is.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeySequences,
    ::testing::Values(
        KeySequence{"SpaceGivesDownCharUp",
                    {{32, true}, {32, false}},
                    {{WM_KEYDOWN, 32, down_bits(0x39)},
                     {WM_CHAR, 32, down_bits(0x39)},
                     {WM_KEYUP, 32, up_bits(0x39)}}},
        KeySequence{"ArrowGivesNoChar",
                    {{37, true}, {37, false}},
                    {{WM_KEYDOWN, 37, down_bits(0x4B)}, {WM_KEYUP, 37, up_bits(0x4B)}}},
        KeySequence{"HeldKeyRepeatsWithTheRepeatBit",
                    {{13, true}, {13, true}, {13, false}},
                    {{WM_KEYDOWN, 13, down_bits(0x1C)},
                     {WM_CHAR, 13, down_bits(0x1C)},
                     {WM_KEYDOWN, 13, repeat_bits(0x1C)},
                     {WM_CHAR, 13, repeat_bits(0x1C)},
                     {WM_KEYUP, 13, up_bits(0x1C)}}},
        KeySequence{"ShiftMakesCapitalsAndSymbols",
                    {{16, true}, {65, true}, {49, true}, {16, false}, {66, true}},
                    {{WM_KEYDOWN, 16, down_bits(0x2A)},
                     {WM_KEYDOWN, 65, down_bits(0x1E)},
                     {WM_CHAR, 'A', down_bits(0x1E)},
                     {WM_KEYDOWN, 49, down_bits(0x02)},
                     {WM_CHAR, '!', down_bits(0x02)},
                     {WM_KEYUP, 16, up_bits(0x2A)},
                     {WM_KEYDOWN, 66, down_bits(0x30)},
                     {WM_CHAR, 'b', down_bits(0x30)}}},
        KeySequence{"CapsLockTogglesLettersOnly",
                    {{20, true}, {20, false}, {65, true}, {49, true}},
                    {{WM_KEYDOWN, 20, down_bits(0x3A)},
                     {WM_KEYUP, 20, up_bits(0x3A)},
                     {WM_KEYDOWN, 65, down_bits(0x1E)},
                     {WM_CHAR, 'A', down_bits(0x1E)},
                     {WM_KEYDOWN, 49, down_bits(0x02)},
                     {WM_CHAR, '1', down_bits(0x02)}}},
        KeySequence{"NothingPendingGivesTheTimer", {}, {{WM_TIMER, 7, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A desktop backend hands each key-down over with the character its layout made of it
// (Windows' TranslateMessage, SDL's text input): on a German layout the key in the US
// Y position shows Z and types 'z'. A dead key makes none; the key after it makes
// the composed character. Enter's comes from the desktop too.
TEST_F(WindowModel, LayoutKeysTranslateToTheLayoutsCharacters) {
    open(10);
    // The lambda runs when the clock reaches 5; the last argument of `layout_key` is the character
    // the layout made, and 0 gives a key-down with no WM_CHAR, as for the dead key 222.
    hl::at_time(5, [] {
        platform::input::layout_key('Z', down_bits(0x15), true, 'z');
        platform::input::layout_key(222, down_bits(0x28), true, 0);
        platform::input::layout_key('A', down_bits(0x1E), true, 0xE4);
        platform::input::layout_key(13, down_bits(0x1C), true, 13);
        platform::input::layout_key('Z', up_bits(0x15), false, 0);
    });
    std::vector<Call> got;
    for (const Msg& msg : fetch(8)) got.push_back({msg.message, msg.wParam, msg.lParam});
    EXPECT_EQ(got, (std::vector<Call>{{WM_KEYDOWN, 'Z', down_bits(0x15)},
                                      {WM_CHAR, 'z', down_bits(0x15)},
                                      {WM_KEYDOWN, 222, down_bits(0x28)},
                                      {WM_KEYDOWN, 'A', down_bits(0x1E)},
                                      {WM_CHAR, 0xE4, down_bits(0x1E)},
                                      {WM_KEYDOWN, 13, down_bits(0x1C)},
                                      {WM_CHAR, 13, down_bits(0x1C)},
                                      {WM_KEYUP, 'Z', up_bits(0x15)}}));
}

// The desktop's filter sees the keys queued since a mark, once its pump is over: it
// may hand on another key or take one out; what was queued before stays as it was.
TEST_F(WindowModel, KeyFilterReplacesOrTakesOutKeysQueuedSinceTheMark) {
    open(10);
    platform::input::key('A', 0x1E, true, false);
    // The queue length after the first 'A' is the mark; the filter sees only the messages queued
    // after it, so that 'A' comes out unchanged.
    const std::size_t mark = pw::queued_messages();
    platform::input::key(122, 0x57, true, false);
    platform::input::key('A', 0x1E, true, false);
    platform::input::layout_key(122, down_bits(0x57), false, 0);
    platform::input::key('B', 0x30, true, false);
    // Returning 0 takes a key out, and it takes out both the key-down and the key-up of 122;
    // another value replaces the key, so the second 'A' comes out as 37. Peeking does not
    // translate, so only key messages appear.
    pw::filter_keys(mark, [](std::uint32_t vk, bool) -> std::uint32_t {
        return vk == 'A' ? 37 : vk == 122 ? 0 : vk;
    });
    std::vector<std::uint32_t> got;
    Msg msg;
    while (pw::peek_message(msg)) got.push_back(msg.wParam);
    EXPECT_EQ(got, (std::vector<std::uint32_t>{'A', 37, 'B'}));
}

struct CharCase {
    std::uint32_t vk;
    bool shift, caps;
    std::uint32_t expected;
};

TEST(KeyChar, UsLayoutWithShiftAndCapsLock) {
    // Shift and Caps Lock cancel each other for letters ({65, true, true} gives 'a'), Caps Lock
    // leaves digits alone, numeric-pad keys give their digit or sign, and keys with no character,
    // codes past 255 included, give 0.
    const CharCase cases[] = {
        {65, false, false, 'a'}, {65, true, false, 'A'},  {65, false, true, 'A'},
        {65, true, true, 'a'},   {90, false, false, 'z'}, {48, false, false, '0'},
        {48, true, false, ')'},  {50, true, false, '@'},  {57, false, true, '9'},
        {32, true, false, ' '},  {13, false, false, 13},  {8, false, false, 8},
        {27, false, false, 27},  {9, true, false, 9},     {186, false, false, ';'},
        {186, true, false, ':'}, {187, true, false, '+'}, {188, false, false, ','},
        {189, true, false, '_'}, {190, true, false, '>'}, {191, false, false, '/'},
        {192, true, false, '~'}, {219, false, false, '['}, {220, true, false, '|'},
        {221, true, false, '}'}, {222, false, false, '\''}, {222, true, false, '"'},
        {96, false, false, '0'}, {106, false, false, '*'}, {37, false, false, 0},
        {40, true, false, 0},    {16, false, false, 0},   {112, false, false, 0},
        {123, false, false, 0},  {255, false, false, 0},  {1000, false, false, 0},
    };
    for (const CharCase& c : cases) {
        EXPECT_EQ(pw::key_char(c.vk, c.shift, c.caps), c.expected)
            << "vk " << c.vk << " shift " << c.shift << " caps " << c.caps;
    }
}

TEST(KeyParam, RepeatCountScanCodeAndFlags) {
    EXPECT_EQ(pw::key_lparam(0x39, true, false), 0x00390001);
    EXPECT_EQ(pw::key_lparam(0x39, true, true), 0x40390001);
    EXPECT_EQ(static_cast<std::uint32_t>(pw::key_lparam(0x39, false, false)), 0xC0390001u);
    // A scan code is cut to its low 8 bits: 0x1FF is stored as 0xFF.
    EXPECT_EQ(pw::key_lparam(0x1FF, true, false), 0x00FF0001) << "scan code keeps 8 bits";
}

TEST_F(WindowModel, MouseOverClientSetsCursorAndQueuesOneMove) {
    open(10);
    // All three moves come at 3 ms; each move over the client area sends WM_SETCURSOR straight to
    // the procedure, but the queue keeps one move, and the move at x = -1 lies outside the client
    // area and is neither sent nor queued.
    hl::script_mouse(3, 10, 20);
    hl::script_mouse(3, 11, 21);
    hl::script_mouse(3, -1, 5);  // over the frame: not the client area's business
    Msg msg;
    ASSERT_TRUE(pw::get_message(msg));
    EXPECT_EQ(msg.message, platform::WM_MOUSEMOVE);
    EXPECT_EQ(msg.lParam, 21 << 16 | 11) << "a waiting move takes the newer position";
    const std::vector<Call> sent = {
        {platform::WM_SETCURSOR, pw::MAIN_WINDOW, 1 | platform::WM_MOUSEMOVE << 16},
        {platform::WM_SETCURSOR, pw::MAIN_WINDOW, 1 | platform::WM_MOUSEMOVE << 16}};
    EXPECT_EQ(calls, sent);
    ASSERT_TRUE(pw::get_message(msg));
    EXPECT_EQ(msg.message, platform::WM_TIMER);
}

TEST_F(WindowModel, ResizeGoesStraightToTheProcedureWithANewSurface) {
    open(10);
    const platform::Surface* before = pw::client_surface();
    const int w = before->width;
    // The resize at 4 ms calls the procedure directly with the new client size and replaces the
    // client surface; the first fetched message is therefore the tick at 10.
    hl::script_resize(4, 500, 300);
    Msg msg;
    ASSERT_TRUE(pw::get_message(msg));
    EXPECT_EQ(msg.message, platform::WM_TIMER) << "WM_SIZE is never fetched";
    const std::vector<Call> sent = {{platform::WM_SIZE, 0, 300 << 16 | 500}};
    EXPECT_EQ(calls, sent);
    EXPECT_EQ(pw::client_surface()->width, 500);
    EXPECT_EQ(pw::client_surface()->height, 300);
    EXPECT_EQ(pw::get_dc(pw::MAIN_WINDOW)->target, pw::client_surface());
    // Confirms the resize really changed the width, since the window opened 384 wide.
    EXPECT_NE(w, 500);
}

TEST_F(WindowModel, QuitMessageEndsTheFetchWithFalse) {
    open(10);
    pw::post_message(pw::MAIN_WINDOW, platform::WM_USER, 1, 2);
    // The quit goes behind the posted WM_USER, so that message is fetched first; the quit then
    // ends `get_message` with false and its code in wParam.
    pw::post_quit_message(3);
    Msg msg;
    EXPECT_TRUE(pw::get_message(msg));
    EXPECT_EQ(msg.message, platform::WM_USER);
    EXPECT_FALSE(pw::get_message(msg));
    EXPECT_EQ(msg.message, pw::WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(WindowModel, CaptionAndRectangle) {
    // No timer is needed here; the rectangle starts at the position `open` passed, 10 by 20, and
    // spans the outer size.
    open();
    EXPECT_EQ(pw::caption(pw::MAIN_WINDOW), "caption");
    pw::set_caption(pw::MAIN_WINDOW, "Quorvax");
    EXPECT_EQ(pw::caption(pw::MAIN_WINDOW), "Quorvax");
    const platform::Rect r = pw::window_rect(pw::MAIN_WINDOW);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right - r.left, 384 + 2 * hl::FRAME_WIDTH);
    EXPECT_EQ(r.bottom - r.top, 384 + 2 * hl::FRAME_HEIGHT + hl::CAPTION_HEIGHT);
}

// Sleeping ahead: a still, quiet window lets the wait sleep past ticks, and the ticks
// slept past come one by one at the wake, before the input that woke it.
bool quiet_now = true;
// The predicate handed to `sleep_ahead_when`; it reads a global so each case can set the answer
// before fetching.
bool quiet() { return quiet_now; }

struct Fetched {
    std::uint32_t message;
    std::uint32_t at;  // the virtual clock when it was fetched
};

class SleepingAhead : public WindowModel {
protected:
    void SetUp() override {
        WindowModel::SetUp();
        quiet_now = true;
        open(10);
        // The predicate is installed after `open`, so the timer of period 10 exists before
        // sleeping ahead can begin.
        pw::sleep_ahead_when(quiet);
    }
    // Fetches (translating and dispatching) until the clock reaches until_ms.
    std::vector<Fetched> fetch_until(std::uint32_t until_ms) {
        std::vector<Fetched> got;
        // Each fetch may jump the clock by more than one step, so the last entry can lie past
        // `until_ms`.
        while (hl::virtual_now() < until_ms) {
            const Msg msg = fetch(1)[0];
            got.push_back({msg.message, hl::virtual_now()});
        }
        return got;
    }
    static std::vector<Fetched> ticks_of(const std::vector<Fetched>& fetched) {
        std::vector<Fetched> ticks;
        for (const Fetched& f : fetched) {
            if (f.message == platform::WM_TIMER) ticks.push_back(f);
        }
        return ticks;
    }
    // The longest time the program waited between two fetches.
    static std::uint32_t longest_wait(const std::vector<Fetched>& fetched) {
        std::uint32_t longest = 0;
        for (std::size_t i = 1; i < fetched.size(); ++i) {
            // Differences between consecutive fetch times; with one tick every 10 ms and nothing
            // else the result is 10.
            longest = std::max(longest, fetched[i].at - fetched[i - 1].at);
        }
        return longest;
    }
    // When the program first waited past a tick (0: never).
    static std::uint32_t first_sleep_ahead(const std::vector<Fetched>& fetched) {
        for (std::size_t i = 1; i < fetched.size(); ++i) {
            // A gap over one period of 10 ms means the wait slept past at least one tick; the time
            // before that gap is returned.
            if (fetched[i].at - fetched[i - 1].at > 10) return fetched[i - 1].at;
        }
        return 0;
    }
};

struct AheadCase {
    const char* name;
    bool quiet;
    bool key_down;             // a key goes down at 5 ms and stays down
    std::uint32_t touched_at;  // the client pixels change then (0: never)
    std::uint32_t sleeps_ahead_from;  // 0: never
};

class SleepAheadWhen : public SleepingAhead, public ::testing::WithParamInterface<AheadCase> {};

TEST_P(SleepAheadWhen, TheWindowIsStillAndQuiet) {
    const AheadCase& c = GetParam();
    quiet_now = c.quiet;
    // The key goes down at 5 and is never released, for the case that expects a held key to stop
    // sleeping ahead.
    if (c.key_down) hl::script_key(5, 65, true);
    std::vector<Fetched> got;
    if (c.touched_at) {
        got = fetch_until(c.touched_at);
        // Touching the client surface marks its pixels as changed; the cases show sleeping ahead
        // starting 1000 ms after the start or after the last change, at 1000 or at 1500 for a
        // touch at 500.
        platform::touch(*pw::get_dc(pw::MAIN_WINDOW)->target);
    }
    const std::vector<Fetched> rest = fetch_until(3000);
    got.insert(got.end(), rest.begin(), rest.end());
    EXPECT_EQ(first_sleep_ahead(got), c.sleeps_ahead_from);
    // Slept ahead or not, the program has every tick, none early, none coalesced.
    const std::vector<Fetched> ticks = ticks_of(got);
    // Tick k (counted from 0) is due at 10 × (k + 1); sleeping ahead may deliver it up to 100 ms
    // late but never early, and a coalesced tick would shift the later indices past their bound.
    const std::uint32_t late_by = c.sleeps_ahead_from ? 100 : 0;
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        const auto due = static_cast<std::uint32_t>(10 * (k + 1));
        ASSERT_GE(ticks[k].at, due) << "tick " << k + 1;
        ASSERT_LE(ticks[k].at, due + late_by) << "tick " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    WindowModel, SleepAheadWhen,
    ::testing::Values(AheadCase{"still_and_quiet", true, false, 0, 1000},
                      AheadCase{"sound_playing", false, false, 0, 0},
                      AheadCase{"key_held", true, true, 0, 0},
                      AheadCase{"pixels_changed", true, false, 500, 1500}),
    [](const ::testing::TestParamInfo<AheadCase>& info) { return std::string(info.param.name); });

TEST_F(SleepingAhead, TicksSleptPastComeOneByOneBeforeTheInputThatWoke) {
    // With the window quiet, sleeping ahead starts at 1000, so the key at 1534 falls inside a long
    // wait.
    hl::script_key(1534, 65, true);
    const std::vector<Fetched> got = fetch_until(1600);
    std::size_t key = 0;
    while (got[key].message != platform::WM_KEYDOWN) ++key;
    EXPECT_EQ(got[key].at, 1534u) << "input wakes the wait at once";
    const std::vector<Fetched> before(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(key));
    // Ticks from 10 to 1530, 153 of them, all come before the key-down, even those the wait slept
    // past.
    EXPECT_EQ(ticks_of(before).size(), 153u) << "a tick for each of 10, 20, ... 1530 ms";
    EXPECT_GT(longest_wait(before), 10u) << "the wait slept past ticks";
    EXPECT_EQ(got[key + 1].message, platform::WM_CHAR);
    // The tick due at 1540 comes on time, since after the input the ticks run on the grid again.
    EXPECT_EQ(got[key + 2].message, platform::WM_TIMER);
    EXPECT_EQ(got[key + 2].at, 1540u) << "after the input, ticks are on time again";
}

TEST_F(SleepingAhead, OffByDefault) {
    // Passing nullptr turns sleeping ahead off, so no wait ever exceeds the period of 10.
    pw::sleep_ahead_when(nullptr);
    EXPECT_EQ(longest_wait(fetch_until(2000)), 10u);
}

using WindowModelDeath = WindowModel;

TEST_F(WindowModelDeath, WaitingWithNothingToComeExitsInsteadOfHanging) {
    open();  // no timer
    // With no timer and nothing scripted, a blocking fetch could never return; the headless
    // backend ends the child process that `EXPECT_EXIT` runs with `STALL_EXIT_CODE` and the
    // message matched here.
    EXPECT_EXIT(
        {
            Msg msg;
            pw::get_message(msg);
        },
        ::testing::ExitedWithCode(hl::STALL_EXIT_CODE), "nothing is scripted");
}

}  // namespace
