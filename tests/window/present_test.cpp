// Presentation and drawing on demand: a run whose window is read only at its end
// shows, in the window, the back buffer and the frame, exactly what a run that reads
// after every step shows, and a reader that skips the catch-up finds no pixels
// instead of old ones.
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
    enum Kind { paint, hole, scale, present, fill, tint, tint_other, line, stamp, scribble, covers } kind;
    COLOR colour = 0;
    // paint, fill: the area; scale: where the frame goes; tint, tint_other, stamp: where
    // the sprite (or the other sprite) goes; line: from (x, y) by (w, h); scribble: the
    // area of the sprite painted over
    std::uint32_t x = 0, y = 0, w = 0, h = 0;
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
Step tint(COLOR c, std::uint32_t x, std::uint32_t y) { return {Step::tint, c, x, y}; }
Step tint_other(COLOR c, std::uint32_t x, std::uint32_t y) { return {Step::tint_other, c, x, y}; }
Step line(COLOR c, std::uint32_t x, std::uint32_t y, std::int32_t dx, std::int32_t dy) {
    return {Step::line, c, x, y, static_cast<std::uint32_t>(dx), static_cast<std::uint32_t>(dy)};
}
Step stamp(std::uint32_t x, std::uint32_t y) { return {Step::stamp, 0, x, y}; }
Step scribble(COLOR c, std::uint32_t x, std::uint32_t y) { return {Step::scribble, c, x, y, 2, 2}; }
Step covers() { return {Step::covers}; }

struct Shown {
    platform::Pixels window, back, frame;
    std::vector<bool> covered;  // the answers of covers_when_keyed for the frame
};

// An 8 by 8 sprite cell: white ink, black clear, a column of another colour and,
// where key_pixel, one pixel of NO_COLOUR.
BITMAPREC make_sprite(bool key_pixel) {
    BITMAPREC sprite;
    sprite.IMAGE = platform::create_surface(8, 8);
    sprite.DC = platform::create_context();
    sprite.DC->target = sprite.IMAGE;
    sprite.WIDTH = sprite.HEIGHT = 8;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const platform::Colour c = x == 6 ? GREEN : (x + y) % 3 == 0 ? 0xFFFFFF : 0;
            sprite.IMAGE->pixels[static_cast<std::size_t>(y * 8 + x)] = c;
        }
    }
    if (key_pixel) sprite.IMAGE->pixels[3 * 8 + 7] = platform::NO_COLOUR;
    platform::touch(*sprite.IMAGE);
    return sprite;
}

void release(BITMAPREC& bitmap) {
    platform::release_surface(bitmap.IMAGE);
    platform::release_context(bitmap.DC);
}

// Runs the steps on a fresh window with an 8 by 8 frame; read_each: catches up after
// every step, as a reader between the steps would make it. key_pixel: the sprite the
// steps draw holds a pixel of NO_COLOUR.
Shown run(const std::vector<Step>& steps, bool read_each, bool key_pixel) {
    window_test::reset_all();
    CREATEWIN(SIDE, SIDE, BACKGROUND);
    BITMAPREC frame;
    frame.IMAGE = platform::create_surface(8, 8);
    frame.DC = platform::create_context();
    frame.DC->target = frame.IMAGE;
    frame.WIDTH = frame.HEIGHT = 8;
    BITMAPREC sprite = make_sprite(key_pixel);
    BITMAPREC other = make_sprite(false);
    Shown shown;
    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::paint:
                BAR(&frame, step.x, step.y, static_cast<std::int32_t>(step.w), static_cast<std::int32_t>(step.h),
                    step.colour);
                break;
            case Step::hole:
                detail::before_use(&frame);  // a writer from outside the unit catches up first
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
            case Step::tint:
            case Step::tint_other:
                EXPECT_TRUE(draw_tinted(step.kind == Step::tint ? &sprite : &other, &frame,
                                        static_cast<std::int32_t>(step.x), static_cast<std::int32_t>(step.y),
                                        8, step.colour));
                break;
            case Step::line:
                LINE(&frame, step.x, step.y, static_cast<std::int32_t>(step.w), static_cast<std::int32_t>(step.h),
                     step.colour);
                break;
            case Step::stamp:
                DRAWBMP(&sprite, &frame, step.x, step.y, 0);
                break;
            case Step::scribble:
                BAR(&sprite, step.x, step.y, static_cast<std::int32_t>(step.w), static_cast<std::int32_t>(step.h),
                    step.colour);
                break;
            case Step::covers:
                shown.covered.push_back(covers_when_keyed(&frame, 8, 8));
                break;
        }
        if (read_each) detail::catch_up();
        if (!read_each && (step.kind == Step::scale || step.kind == Step::present)) {
            EXPECT_TRUE(live::PMAIN->IMAGE->pixels.empty()) << "the back buffer's pixels wait in the record";
            EXPECT_TRUE(pw::get_dc(pw::MAIN_WINDOW)->target->pixels.empty());
        }
        if (!read_each && detail::RECORDED != nullptr) {
            EXPECT_TRUE(frame.IMAGE->pixels.empty()) << "the frame's pixels wait in the record";
        }
    }
    shown.window = hl::window_pixels()->pixels;
    shown.back = live::PMAIN->IMAGE->pixels;
    shown.frame = frame.IMAGE->pixels;
    release(frame);
    release(sprite);
    release(other);
    return shown;
}

struct Case {
    const char* name;
    std::vector<Step> steps;
};

class PresentOnDemand : public DisplayTest, public ::testing::WithParamInterface<Case> {};

TEST_P(PresentOnDemand, ShowsWhatDrawingAtOnceShows) {
    for (const bool key_pixel : {false, true}) {
        SCOPED_TRACE(key_pixel ? "a sprite with a pixel of the key" : "a sprite without the key");
        const Shown eager = run(GetParam().steps, true, key_pixel);
        const Shown lazy = run(GetParam().steps, false, key_pixel);
        ASSERT_EQ(eager.window.size(), static_cast<std::size_t>(SIDE * SIDE));
        EXPECT_EQ(lazy.window, eager.window);
        EXPECT_EQ(lazy.back, eager.back);
        EXPECT_EQ(lazy.frame, eager.frame);
        EXPECT_EQ(lazy.covered, eager.covered);
    }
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
              fill(BACKGROUND, 12, 12, 8, 8), present()}},
        // The frame's own drawing, recorded once the frame has been scaled.
        Case{"FramesOfSpritesEachCleared",
             {paint(0), scale(0, 0, 16), present(), tint(RED, 0, 0), tint(BLUE, 3, -2), line(GREEN, 0, 7, 8, -7),
              covers(), scale(0, 0, 16), present(), paint(0), tint(GREEN, 4, 4), stamp(-3, 1), covers(),
              scale(0, 0, 16), present(), paint(0), covers()}},
        Case{"DrawingOnWhatTheFrameHeldBefore",
             {paint(RED), scale(0, 0, 16), present(), paint(BLUE, 2, 2, 3, 3), tint(GREEN, 1, 1), covers(),
              scale(8, 8, 16), present(), stamp(0, 0), covers(), scale(8, 8, 16)}},
        Case{"ASpriteChangedAfterItWasDrawn",
             {paint(0), scale(0, 0, 16), present(), paint(0), stamp(0, 0), tint(RED, 2, 2), scribble(BLUE, 0, 0),
              tint(GREEN, 4, 0), scale(0, 0, 16), present(), paint(0), tint(RED, 0, 0), scale(0, 0, 16),
              scribble(RED, 4, 4), present()}},
        // Enough cells that the record has room and later ones take the quick way: the
        // sprite drawn again after its change and another sprite's cells must still be
        // caught up before the sprite changes once more.
        Case{"ASpriteChangedDrawnAgainAfterOtherSprites",
             {paint(0), scale(0, 0, 16), present(), paint(0), tint(RED, 0, 0), tint(RED, 1, 0), tint(RED, 2, 0),
              tint(RED, 3, 0), scribble(BLUE, 0, 0), paint(0), tint_other(GREEN, 0, 4), tint_other(GREEN, 1, 4),
              tint_other(GREEN, 2, 4), tint(RED, 2, 2), scribble(GREEN, 4, 4), scale(0, 0, 16), present()}},
        Case{"FrameReadByAHoleBetweenRecordedDrawing",
             {paint(0), scale(0, 0, 16), present(), paint(0), tint(RED, 0, 0), hole(2, 2), tint(BLUE, 4, 4), covers(),
              scale(0, 0, 16), present(), paint(GREEN), covers(), scale(0, 0, 32), present()}},
        // A scale keeps the frame's drawing as it was then, whatever is drawn on the frame after.
        Case{"SpritesAddedToAFrameAlreadyScaled",
             {paint(0), scale(0, 0, 16), present(), paint(0), tint(RED, 0, 0), scale(0, 0, 16), tint(BLUE, 4, 4),
              line(GREEN, 0, 0, 7, 7), scale(16, 16, 16), present()}},
        Case{"FrameClearedWhileAScaleOfItIsOwed",
             {paint(0), scale(0, 0, 16), present(), paint(0), tint(RED, 0, 0), scale(0, 0, 16), paint(GREEN),
              tint(BLUE, 4, 4), scale(16, 16, 16), present(), paint(0), tint(RED, 1, 1), scale(16, 0, 16),
              paint(BLUE), scale(0, 16, 16), present()}},
        Case{"FrameReadWhileAScaleOfItIsOwed",
             {paint(0), scale(0, 0, 16), present(), paint(0), tint(RED, 0, 0), scale(0, 0, 16), hole(1, 1),
              tint(BLUE, 4, 4), scale(16, 16, 16), present()}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
