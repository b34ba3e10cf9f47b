// Presentation on demand: a run whose window is read only at its end shows, in the
// window and in the back buffer, exactly what a run that reads after every step
// shows, and a reader that skips the catch-up finds no pixels instead of old ones.
#include <gtest/gtest.h>

#include <vector>

#include "display/detail.h"
#include "display/display.h"
#include "fixture.h"
#include "platform/headless/headless.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace {

namespace hl = platform::headless;
namespace pw = platform::window;
using namespace display;
using window_test::DisplayTest;

constexpr COLOR RED = 0x0000FF, BLUE = 0xFF0000, GREEN = 0x00FF00;
constexpr COLOR BACKGROUND = 0x123456;
constexpr int SIDE = 32;

struct Step {
    enum Kind { paint, hole, scale, present, fill } kind;
    COLOR colour = 0;
    std::uint32_t x = 0, y = 0, w = 0, h = 0;  // paint, fill: the area; scale: where the frame goes
};

Step paint(COLOR c, std::uint32_t x = 0, std::uint32_t y = 0, std::uint32_t w = 8, std::uint32_t h = 8) {
    return {Step::paint, c, x, y, w, h};
}
Step hole(std::uint32_t x, std::uint32_t y) { return {Step::hole, 0, x, y}; }
Step scale(std::uint32_t x, std::uint32_t y, std::uint32_t side) { return {Step::scale, 0, x, y, side, side}; }
Step present() { return {Step::present}; }
Step fill(COLOR c, std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h) {
    return {Step::fill, c, x, y, w, h};
}

struct Shown {
    std::vector<platform::Colour> window, back;
};

// Runs the steps on a fresh window with an 8 by 8 frame; read_each: catches up after
// every step, as a reader between the steps would make it.
Shown run(const std::vector<Step>& steps, bool read_each) {
    window_test::reset_all();
    CREATEWIN(SIDE, SIDE, BACKGROUND);
    BITMAPREC frame;
    frame.IMAGE = platform::create_surface(8, 8);
    frame.DC = platform::create_context();
    frame.DC->target = frame.IMAGE;
    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::paint:
                BAR(&frame, step.x, step.y, static_cast<std::int32_t>(step.w), static_cast<std::int32_t>(step.h),
                    step.colour);
                break;
            case Step::hole:
                frame.IMAGE->pixels[step.y * 8 + step.x] = platform::NO_COLOUR;
                platform::touch(*frame.IMAGE);
                break;
            case Step::scale:
                DRAWBMP(&frame, live::PMAIN, 0, 0, 8, 8, step.x, step.y, step.w, step.h, platform::NO_COLOUR);
                break;
            case Step::present:
                FRESHWIN();
                break;
            case Step::fill:
                BAR(step.x, step.y, static_cast<std::int32_t>(step.w), static_cast<std::int32_t>(step.h),
                    step.colour);
                break;
        }
        if (read_each) detail::catch_up();
        if (!read_each && (step.kind == Step::scale || step.kind == Step::present)) {
            EXPECT_TRUE(live::PMAIN->IMAGE->pixels.empty()) << "the back buffer's pixels wait in the record";
            EXPECT_TRUE(pw::get_dc(pw::MAIN_WINDOW)->target->pixels.empty());
        }
    }
    Shown shown;
    shown.window = hl::window_pixels()->pixels;
    shown.back = live::PMAIN->IMAGE->pixels;
    platform::release_surface(frame.IMAGE);
    platform::release_context(frame.DC);
    return shown;
}

struct Case {
    const char* name;
    std::vector<Step> steps;
};

class PresentOnDemand : public DisplayTest, public ::testing::WithParamInterface<Case> {};

TEST_P(PresentOnDemand, ShowsWhatDrawingAtOnceShows) {
    const Shown eager = run(GetParam().steps, true);
    const Shown lazy = run(GetParam().steps, false);
    ASSERT_EQ(eager.window.size(), static_cast<std::size_t>(SIDE * SIDE));
    EXPECT_EQ(lazy.window, eager.window);
    EXPECT_EQ(lazy.back, eager.back);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PresentOnDemand,
    ::testing::Values(
        Case{"FrameScaledAfterTheLastCopyIsInTheBackBufferOnly",
             {paint(RED), scale(0, 0, 16), present(), paint(BLUE), scale(0, 0, 16)}},
        Case{"FramesEachCopied",
             {paint(RED), scale(0, 0, 16), present(), paint(BLUE, 2, 2, 3, 3), scale(0, 0, 16), present(),
              paint(GREEN, 0, 0, 8, 1), scale(0, 0, 16), present(), present()}},
        Case{"HolesInAFrameShowTheFrameBefore",
             {paint(RED), scale(4, 4, 16), present(), hole(1, 1), paint(BLUE, 4, 0, 4, 8), scale(4, 4, 16),
              present()}},
        Case{"AScaleElsewhereLeavesTheEarlierOne",
             {paint(RED), scale(0, 0, 16), paint(BLUE), scale(16, 16, 16), present(), paint(GREEN),
              scale(8, 8, 8), present()}},
        Case{"ASmallerScaleAfterACopy", {paint(RED), scale(0, 0, 32), present(), paint(BLUE), scale(8, 8, 8),
                                         present()}},
        Case{"FillsOfTheBackBufferBetween",
             {paint(RED), scale(0, 0, 16), present(), fill(GREEN, 20, 0, 4, 4), fill(BLUE, 0, 0, 0, 4),
              paint(BLUE), scale(0, 0, 16), present()}},
        Case{"CopiesWithNoFrame", {present(), fill(RED, 0, 0, 4, 4), present(), present()}},
        Case{"MarginsFilledAsTheyAreBesideTheFrame",
             {paint(RED), fill(BACKGROUND, 16, 0, 16, 32), scale(0, 0, 16), present(), fill(BACKGROUND, 16, 0, 16, 32),
              paint(BLUE), scale(0, 0, 16), present(), fill(BACKGROUND, 0, 16, 32, 16), present()}},
        Case{"AFillOfWhatIsShownOverAnOwedScale",
             {paint(RED), scale(0, 0, 16), present(), fill(BACKGROUND, 8, 8, 4, 4), paint(BLUE), scale(0, 0, 16),
              fill(BACKGROUND, 12, 12, 8, 8), present()}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
