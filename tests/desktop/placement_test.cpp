// Where the window opens: the remembered place only while it still fits a monitor,
// and the command line's multiple of the game's size centred on the window's monitor,
// smaller when that does not fit.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/placement.h"
#include "platform/headless/headless.h"
#include "platform/window.h"

namespace {

using platform::Rect;

// Two monitors side by side, the left one with a panel along its top, and a third
// one above the left one, at negative coordinates.
const std::vector<Rect> MONITORS = {{0, 30, 1920, 1080}, {1920, 0, 3200, 1024}, {0, -768, 1024, 0}};

// Rect is left, top, right, bottom. A client must lie wholly inside one monitor's rectangle, and a
// 192 by 192 client fits while a 191-wide one does not; an inverted rectangle never fits.
TEST(Placement, ARememberedPlaceFitsOnlyWhollyOnOneMonitor) {
    struct Case {
        const char* what;
        Rect client;
        bool fits;
    };
    const Case cases[] = {
        {"inside the first", {100, 100, 868, 868}, true},
        {"filling the first's usable area", {0, 30, 1920, 1080}, true},
        {"under the first's panel", {100, 0, 484, 384}, false},
        {"on the second", {2000, 100, 2384, 484}, true},
        {"across both", {1800, 100, 2184, 484}, false},
        {"on the one above, at negative coordinates", {10, -700, 394, -316}, true},
        {"past the second's right edge", {3000, 100, 3384, 484}, false},
        {"on a monitor no longer there", {4000, 100, 4384, 484}, false},
        {"larger than any monitor", {0, 30, 2000, 1080}, false},
        {"narrower than the game's frame", {100, 100, 291, 484}, false},
        {"the game's frame exactly", {100, 100, 292, 292}, true},
        {"upside down", {484, 484, 100, 100}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::desktop::fits(c.client, MONITORS), c.fits) << c.what;
    // With no monitors, no place fits.
    EXPECT_FALSE(platform::desktop::fits({100, 100, 484, 484}, {})) << "no monitors";
}

// Worked case: the 384-pixel client doubled is 768; on the first monitor (1920 by 1050 usable)
// left = (1920-768)/2 = 576 and top = 30 + (1050-768)/2 = 171. Three times (1152) exceeds 1050
// rows and falls back to twice. With frame {8, 31} the outer size is 776 by 799, which gives top
// 30 + 125 = 155, rounded down. On the 1024-high third monitor even twice fails, so the asked
// rectangle stays. A request off every monitor goes to the first one.
TEST(Placement, AScaledWindowIsCentredOnItsMonitorAndShrinksToFit) {
    struct Case {
        const char* what;
        Rect asked;
        int scale;
        platform::Point frame;
        Rect placed;
    };
    const Case cases[] = {
        {"twice, on the first", {768, 363, 1152, 747}, 2, {0, 0}, {576, 171, 1344, 939}},
        {"three times does not fit 1050 rows: twice", {768, 363, 1152, 747}, 3, {0, 0}, {576, 171, 1344, 939}},
        {"once stays where it was asked", {768, 363, 1152, 747}, 1, {0, 0}, {768, 363, 1152, 747}},
        {"the frame is not scaled", {10, 40, 402, 455}, 2, {8, 31}, {572, 155, 1348, 954}},
        {"on the second monitor", {2000, 100, 2384, 484}, 2, {0, 0}, {2176, 128, 2944, 896}},
        {"nothing smaller fits: as asked", {0, -700, 600, -100}, 2, {0, 0}, {0, -700, 600, -100}},
        {"asked off every monitor: the first", {5000, 5000, 5384, 5384}, 2, {0, 0}, {576, 171, 1344, 939}},
    };
    for (const Case& c : cases) {
        const Rect got = platform::desktop::scaled(c.asked, c.scale, c.frame, MONITORS);
        EXPECT_EQ((std::vector<int>{got.left, got.top, got.right, got.bottom}),
                  (std::vector<int>{c.placed.left, c.placed.top, c.placed.right, c.placed.bottom}))
            << c.what;
    }
}

// A window procedure that handles nothing and always returns 0, needed only to register a class.
std::int32_t quiet_proc(std::uint32_t, std::uint32_t, std::uint32_t, std::int32_t) { return 0; }

// On a headless 1920 by 1080 screen (a frame of 4 pixels and a caption of 23), a window
// asked for at (10, 20) with 384 by 384 client pixels.
TEST(Placement, TheWindowOpensWhereItWasLeftWhileThatFitsOrAtTheAskedScale) {
    using Place = platform::desktop::Settings::Place;
    // kept is x, y, width and height of the whole window. The client is 8 narrower than the window
    // (a 4-pixel frame each side) and 31 shorter (frames plus a 23-pixel caption), so 500 wide
    // gives a 492-wide client.
    struct Case {
        const char* what;
        Place kept;
        int scale;
        Rect place;
        int client_width;
    };
    // Cases: 1700 + 500 runs past 1920, so that remembered place is off the screen; 100 wide
    // leaves a 92-pixel client, under the 192 minimum; scale 2 gives 776 by 799, centred at
    // (1920-776)/2 = 572 and (1080-799)/2 = 140.
    const Case cases[] = {
        {"nothing remembered", {}, 0, {10, 20, 402, 435}, 384},
        {"remembered, fits", {100, 50, 500, 400}, 0, {100, 50, 600, 450}, 492},
        {"remembered, off the screen now", {1700, 100, 500, 400}, 0, {10, 20, 402, 435}, 384},
        {"remembered, too small", {100, 50, 100, 100}, 0, {10, 20, 402, 435}, 384},
        {"the command line's scale wins", {100, 50, 500, 400}, 2, {572, 140, 1348, 939}, 768},
    };
    namespace pw = platform::window;
    for (const Case& c : cases) {
        // Each case starts from a fresh headless screen. The reset after the loop leaves no window
        // behind for later tests.
        platform::headless::reset();
        platform::headless::set_screen_size(1920, 1080);
        platform::desktop::Settings settings;
        settings.window = c.kept;
        platform::desktop::use_settings(settings, "", false);
        // With scale 0 the remembered place decides; 2 overrides it.
        platform::desktop::override_for_run(std::nullopt, c.scale);
        ASSERT_NE(pw::register_class({3, quiet_proc, "Test"}), 0);
        // An outer size of 392 by 415 at (10, 20) is a 384 by 384 client, which is what comes back
        // when nothing remembered fits.
        ASSERT_EQ(pw::create_window("Test", "caption", 0, 10, 20, 392, 415), pw::MAIN_WINDOW);
        const Rect got = platform::backend::window_place();
        EXPECT_EQ((std::vector<int>{got.left, got.top, got.right, got.bottom}),
                  (std::vector<int>{c.place.left, c.place.top, c.place.right, c.place.bottom}))
            << c.what;
        // The client surface has to follow the chosen place minus its frame.
        EXPECT_EQ(pw::client_surface()->width, c.client_width) << c.what;
    }
    platform::headless::reset();
}

}  // namespace
