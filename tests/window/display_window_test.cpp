// The display unit's window: creation and centring, the back buffer, presentation,
// the message fetch with the user-message ring, and the close button.
#include <gtest/gtest.h>

#include "display/detail.h"
#include "display/display.h"
#include "fixture.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/headless/virtual_clock.h"
#include "platform/window.h"

namespace {

namespace hl = platform::headless;
namespace pw = platform::window;
using namespace display;
using window_test::DisplayTest;
using window_test::pixel;

// The virtual clock stands at 5000 when the window is made, yet GETTIME reads 0, so creation
// records the start time. The back buffer is filled with the background and has no key colour.
// FRESHWIN copies it to the headless window.
TEST_F(DisplayTest, CreateWinBuildsAClientSizedWindowAndBackBuffer) {
    hl::set_virtual_now(5000);
    CREATEWIN(384, 384, 0x00FF00, 0x123456);
    ASSERT_TRUE(pw::is_window(pw::MAIN_WINDOW));
    EXPECT_EQ(live::W, 384);
    EXPECT_EQ(live::H, 384);
    EXPECT_EQ(detail::CFG, 0x00FF00u) << "kept, though nothing draws with it";
    EXPECT_EQ(GETTIME(), 0u) << "the clock starts with the window";
    ASSERT_NE(live::PMAIN, nullptr);
    ASSERT_NE(live::PMAIN->IMAGE, nullptr);
    EXPECT_EQ(live::PMAIN->WIDTH, 384u);
    EXPECT_EQ(live::PMAIN->IMAGE->width, 384);
    EXPECT_EQ(live::PMAIN->IMAGE->height, 384);
    EXPECT_EQ(live::PMAIN->KEYCOLOR, platform::NO_COLOUR);
    EXPECT_EQ(pixel(live::PMAIN, 0, 0), 0x123456u);
    EXPECT_EQ(pixel(live::PMAIN, 383, 383), 0x123456u);
    FRESHWIN();
    const platform::Surface* shown = hl::window_pixels();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width, 384);
    EXPECT_EQ(shown->height, 384);
    EXPECT_EQ(shown->pixels[383 * 384 + 383], 0x123456u) << "the window shows the back buffer";
    EXPECT_EQ(pw::caption(pw::MAIN_WINDOW), "Display unit default title");
    EXPECT_TRUE(pw::accepts_files());
}

// With only a size given, the foreground is 0xFFFFFF and the background is 0.
TEST_F(DisplayTest, ShortFormsGiveWhiteOnBlack) {
    CREATEWIN(100, 50);
    EXPECT_EQ(detail::CFG, 0xFFFFFFu);
    EXPECT_EQ(pixel(live::PMAIN, 99, 49), 0u);
}

// The third argument sets only the background; the foreground stays white.
TEST_F(DisplayTest, ThreeArgumentFormTakesTheBackground) {
    CREATEWIN(100, 50, 0x0000FF);
    EXPECT_EQ(detail::CFG, 0xFFFFFFu);
    EXPECT_EQ(pixel(live::PMAIN, 0, 0), 0x0000FFu);
}

// One case: screen size, requested client size, and the expected window position.
struct Centring {
    int screen_w, screen_h;
    std::uint32_t w, h;
    std::int32_t x, y;
};

// The expected positions are (screen − size) / 2, truncated and never below 0. For example, (1365
// − 384) / 2 = 490.5 gives 490, and 300 − 384 gives 0. In the last case, the width 0x80000000 read
// as signed is −2147483648, so (1000 + 2147483648) / 2 = 1073742324, and (1000 − 10) / 2 = 495.
TEST(CreateWinCentring, ClientSizeCentredTruncatedAndClamped) {
    const Centring cases[] = {
        {1366, 768, 384, 384, 491, 192},  {1365, 768, 384, 384, 490, 192},
        {300, 200, 384, 384, 0, 0},       {1920, 1080, 384, 384, 768, 348},
        {384, 384, 384, 384, 0, 0},       {385, 1000, 384, 1001, 0, 0},
        {1000, 1000, 0x80000000u, 10, 1073742324, 495},  // width taken as signed: negative
    };
    for (const Centring& c : cases) {
        // Each case needs a fresh desktop and display unit before CREATEWIN makes another window.
        window_test::reset_all();
        hl::set_screen_size(c.screen_w, c.screen_h);
        CREATEWIN(c.w, c.h);
        // When no window could be made, only detail::X and detail::Y hold the computed position.
        if (pw::is_window(pw::MAIN_WINDOW)) {
            EXPECT_EQ(GETPOSX(), c.x) << c.screen_w << "x" << c.screen_h << " " << c.w;
            EXPECT_EQ(GETPOSY(), c.y) << c.screen_w << "x" << c.screen_h << " " << c.h;
        } else {
            // No window to place: the position worked out for it is all there is.
            EXPECT_EQ(detail::X, c.x) << c.screen_w << "x" << c.screen_h << " " << c.w;
            EXPECT_EQ(detail::Y, c.y) << c.screen_w << "x" << c.screen_h << " " << c.h;
        }
    }
    window_test::reset_all();
}

// The pointer is scripted at client point (17, 9). The expected absolute x adds the window's x of
// 491 (centred on 1366) and the frame width. The window-relative x adds only the frame width.
TEST_F(DisplayTest, WindowMetricsAndPointer) {
    hl::set_screen_size(1366, 768);
    CREATEWIN(384, 384);
    EXPECT_EQ(GETSCRWIDTH(), 1366u);
    EXPECT_EQ(GETSCRHEIGHT(), 768u);
    EXPECT_EQ(GETBORDERWIDTH(), static_cast<std::uint32_t>(hl::FRAME_WIDTH));
    EXPECT_EQ(GETBORDERHEIGHT(), static_cast<std::uint32_t>(hl::FRAME_HEIGHT));
    EXPECT_EQ(GETBORDERTITLE(), static_cast<std::uint32_t>(hl::CAPTION_HEIGHT));
    hl::script_mouse(0, 17, 9);
    NEXTMSG();
    EXPECT_EQ(live::MS.message, platform::WM_MOUSEMOVE);
    EXPECT_EQ(GETMOUSEABSX(), 491 + hl::FRAME_WIDTH + 17);
    EXPECT_EQ(GETMOUSEWINX(), hl::FRAME_WIDTH + 17);
    EXPECT_EQ(GETMOUSEPOSX(), 17);
    EXPECT_EQ(GETMOUSEPOSY(), 9);
}

// Each NEXTMSG returns the next timer tick, one MIN_TIMER_PERIOD later on the unit's clock. Over
// three ticks only one frame is presented, because the back buffer did not change after that. BAR
// changes a pixel, so the next tick presents again.
TEST_F(DisplayTest, TimerTicksPresentTheBackBufferWhenItChanged) {
    CREATEWIN(384, 384);
    const std::uint64_t shown = hl::frames_shown();
    for (std::uint32_t tick = 1; tick <= 3; ++tick) {
        EXPECT_TRUE(NEXTMSG());
        EXPECT_EQ(live::MS.message, platform::WM_TIMER);
        EXPECT_EQ(GETTIME(), tick * pw::MIN_TIMER_PERIOD);
    }
    EXPECT_EQ(hl::frames_shown(), shown + 1) << "the window already holds an unchanged back buffer";
    EXPECT_EQ(hl::window_pixels()->pixels[0], 0u);
    BAR(0u, 0u, 1, 1, 0x00FF00);
    EXPECT_TRUE(NEXTMSG());
    EXPECT_EQ(hl::frames_shown(), shown + 2);
    EXPECT_EQ(hl::window_pixels()->pixels[0], 0x00FF00u);
}

// FRESHWIN copies only back-buffer pixels that are not NO_COLOUR, so the window keeps what it
// showed at those points. touch marks the surface as changed so that the copy happens.
TEST_F(DisplayTest, ColourOnePixelsAreNotCopiedToTheWindow) {
    CREATEWIN(16, 16, 0x0000FF);
    FRESHWIN();
    const platform::Surface* window = hl::window_pixels();
    ASSERT_EQ(window->pixels[5 * 16 + 5], 0x0000FFu);
    live::PMAIN->IMAGE->pixels[5 * 16 + 5] = platform::NO_COLOUR;
    live::PMAIN->IMAGE->pixels[5 * 16 + 6] = 0xABCDEF;
    platform::touch(*live::PMAIN->IMAGE);
    FRESHWIN();
    window = hl::window_pixels();
    EXPECT_EQ(window->pixels[5 * 16 + 5], 0x0000FFu) << "the window keeps what it showed";
    EXPECT_EQ(window->pixels[5 * 16 + 6], 0xABCDEFu);
}

// NEXTMSG handles the scripted size change itself and returns the timer tick that follows. The new
// back buffer is 500×300 and is filled from what the window showed.
TEST_F(DisplayTest, ResizeRebuildsTheRecordAndBackBuffer) {
    CREATEWIN(384, 384, 0x00FF00);
    FRESHWIN();
    hl::script_resize(3, 500, 300);
    EXPECT_TRUE(NEXTMSG());
    EXPECT_EQ(live::MS.message, platform::WM_TIMER) << "the size change is not fetched";
    EXPECT_EQ(live::W, 500);
    EXPECT_EQ(live::H, 300);
    ASSERT_NE(live::PMAIN->IMAGE, nullptr);
    EXPECT_EQ(live::PMAIN->IMAGE->width, 500);
    EXPECT_EQ(live::PMAIN->IMAGE->height, 300);
    EXPECT_EQ(pixel(live::PMAIN, 100, 100), 0x00FF00u) << "copied from what the window showed";
    EXPECT_EQ(hl::window_pixels()->width, 500);
    EXPECT_EQ(hl::window_pixels()->height, 300);
    // Many size changes leave exactly one back buffer behind (the leak checker of
    // the sanitizer build sees any replaced one that was not released).
    for (int i = 0; i < 20; ++i) hl::script_resize(4, 200 + i, 100 + i);
    // One fetch applies all twenty queued size changes. The last one has width 200 + 19 = 219.
    NEXTMSG();
    EXPECT_EQ(live::W, 219);
    EXPECT_EQ(live::PMAIN->IMAGE->width, 219);
}

// send_message returns 0. The next NEXTMSG returns that user message with its wParam and lParam
// without advancing the virtual clock, and the call after it waits for the timer.
TEST_F(DisplayTest, UserMessageSentDirectlyIsTakenFromTheRingWithoutWaiting) {
    CREATEWIN(64, 64);
    EXPECT_EQ(pw::send_message(pw::MAIN_WINDOW, platform::WM_USER, 11, 22), 0);
    const std::uint32_t before = hl::virtual_now();
    EXPECT_TRUE(NEXTMSG());
    EXPECT_EQ(live::MS.message, platform::WM_USER);
    EXPECT_EQ(live::MS.wParam, 11u);
    EXPECT_EQ(live::MS.lParam, 22);
    EXPECT_EQ(hl::virtual_now(), before);
    EXPECT_TRUE(NEXTMSG());
    EXPECT_EQ(live::MS.message, platform::WM_TIMER);
}

// One post yields two identical user messages before the timer tick.
TEST_F(DisplayTest, UserMessagePostedIsReturnedTwice) {
    CREATEWIN(64, 64);
    pw::post_message(pw::MAIN_WINDOW, platform::WM_USER, 5, -6);
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(NEXTMSG());
        EXPECT_EQ(live::MS.message, platform::WM_USER) << "round " << round;
        EXPECT_EQ(live::MS.wParam, 5u);
        EXPECT_EQ(live::MS.lParam, -6);
    }
    EXPECT_TRUE(NEXTMSG());
    EXPECT_EQ(live::MS.message, platform::WM_TIMER);
}

// WNDPROC stores MSUSR_SIZE user messages with wParam 1 to 4096. The extra one overwrites the
// oldest slot, so reading starts with 9999 and then continues 2 to 4096 before the timer.
TEST_F(DisplayTest, RingWrapsAfter4096AndOverwritesTheOldest) {
    CREATEWIN(64, 64);
    for (std::uint32_t i = 1; i <= detail::MSUSR_SIZE; ++i) {
        WNDPROC(pw::MAIN_WINDOW, platform::WM_USER, i, 0);
    }
    WNDPROC(pw::MAIN_WINDOW, platform::WM_USER, 9999, 0);  // full: replaces entry 1
    EXPECT_TRUE(NEXTMSG());
    EXPECT_EQ(live::MS.wParam, 9999u);
    for (std::uint32_t i = 2; i <= detail::MSUSR_SIZE; ++i) {
        ASSERT_TRUE(NEXTMSG());
        ASSERT_EQ(live::MS.wParam, i);
    }
    EXPECT_TRUE(NEXTMSG());
    EXPECT_EQ(live::MS.message, platform::WM_TIMER);
}

// Paint, set-cursor (with no pointer placed) and message 0x233 each return 0 from WNDPROC.
TEST_F(DisplayTest, OtherMessagesGetTheDefaultHandling) {
    CREATEWIN(64, 64);
    EXPECT_EQ(WNDPROC(pw::MAIN_WINDOW, platform::WM_PAINT, 0, 0), 0);
    EXPECT_EQ(WNDPROC(pw::MAIN_WINDOW, platform::WM_SETCURSOR, pw::MAIN_WINDOW, 1), 0);
    EXPECT_EQ(WNDPROC(pw::MAIN_WINDOW, 0x233, 0, 0), 0);  // a file drop
}

// SETTITLE changes both the window's caption and the caption the backend holds.
TEST_F(DisplayTest, SetTitleChangesTheCaption) {
    CREATEWIN(64, 64);
    SETTITLE("Quorvax");
    EXPECT_EQ(pw::caption(pw::MAIN_WINDOW), "Quorvax");
    EXPECT_EQ(platform::backend::caption(), "Quorvax");
}

using DisplayDeathTest = DisplayTest;

// Runs in a child process. Exit code 7 would fail the expectation, so the scripted close must end
// the process with 0 from inside NEXTMSG before the loop ends.
TEST_F(DisplayDeathTest, CloseButtonEndsTheProcessWithCodeZero) {
    EXPECT_EXIT(
        {
            CREATEWIN(384, 384);
            hl::script_close(50);
            while (NEXTMSG()) {
            }
            std::exit(7);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

namespace {

// Pointer position relative to the client corner, and whether an arrow request is expected.
struct CursorCase {
    int client_x, client_y;  // pointer relative to the client area's corner
    bool arrow;
};

// The window procedure sets the arrow only with the pointer inside the client area,
// both bounds included; elsewhere the default handling keeps the frame's cursors.
TEST_F(DisplayTest, ArrowCursorOnlyOverTheClientArea) {
    // With a 384×384 client, coordinates 0 through 384 on both axes count as inside. −1 and 385
    // count as outside.
    const CursorCase cases[] = {
        {0, 0, true},     {383, 383, true}, {384, 384, true},  {192, 10, true},
        {-1, 10, false},  {10, -1, false},  {385, 10, false},  {10, 385, false},
        {-4, -27, false},
    };
    for (const CursorCase& c : cases) {
        // Each case starts from a fresh desktop and window.
        window_test::reset_all();
        CREATEWIN(384, 384);
        // Place the pointer without a move event, then ask as the window system would.
        hl::script_mouse(0, c.client_x, c.client_y);
        platform::backend::sleep_ms(0);
        // Counting the difference isolates the requests made by this single WNDPROC call.
        const std::uint64_t before = hl::arrow_cursor_requests();
        WNDPROC(pw::MAIN_WINDOW, platform::WM_SETCURSOR, pw::MAIN_WINDOW, 1);
        EXPECT_EQ(hl::arrow_cursor_requests() - before, c.arrow ? 1u : 0u)
            << c.client_x << "," << c.client_y;
    }
}

}  // namespace
