// Surfaces and the platform drawing operations: size caps, remaking in old memory,
// fills, lines and the keyed blit, against literal expectations and against the naive
// reference blit.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/surface.h"
#include "platform/surface_writes.h"
#include "tests/gfx/fixtures.h"

namespace {

using namespace gfx_test;

// Owns a surface and a context that draws onto it; context.target points at the owned surface, so
// the context is only usable while its Target lives.
struct Target {
    SurfacePtr surface;
    platform::Context context;
    explicit Target(platform::Surface* s) : surface(s) { context.target = s; }
};

// Counts calls of a context's changed hook; each test that reads it sets it to 0 just before the
// call it measures, after installing count_change.
int changes = 0;
void count_change(platform::Context&) { ++changes; }

// Creation gives null when either side is zero or negative or above MAX_SURFACE_SIDE; a created
// one holds width * height pixels, counted in size_t, so 384 by 384 gives 147456, and begins
// black.
TEST(Surface, CreationRespectsTheCaps) {
    struct Case {
        int width, height;
        bool made;
    } cases[] = {
        {1, 1, true},
        {384, 384, true},
        {platform::MAX_SURFACE_SIDE, 1, true},
        {0, 5, false},
        {5, 0, false},
        {-1, 5, false},
        {5, INT_MIN, false},
        {platform::MAX_SURFACE_SIDE + 1, 1, false},
        {100000, 100000, false},
        {platform::MAX_SURFACE_SIDE, platform::MAX_SURFACE_SIDE, false},  // beyond the area cap
    };
    for (const Case& c : cases) {
        SurfacePtr surface(platform::create_surface(c.width, c.height));
        EXPECT_EQ(surface != nullptr, c.made) << c.width << "x" << c.height;
        if (!surface) continue;
        EXPECT_EQ(surface->width, c.width);
        EXPECT_EQ(surface->height, c.height);
        EXPECT_EQ(surface->pixels.size(), std::size_t(c.width) * c.height);
        EXPECT_EQ(surface->pixels.front(), 0u);
    }
}

// The copy starts with equal pixels in storage of its own: writing its first pixel leaves the
// original's unchanged, and copying null gives null.
TEST(Surface, CopyIsIndependentAndNullStaysNull) {
    SurfacePtr original(patterned_surface(5, 4));
    SurfacePtr copy(platform::copy_surface(original.get()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->pixels, original->pixels);
    copy->pixels[0] = 0x123456;
    EXPECT_NE(original->pixels[0], 0x123456u);
    EXPECT_EQ(platform::copy_surface(nullptr), nullptr);
}

// A remade surface is a new black one, of the size asked for, in the old one's memory
// where that holds enough; its stamp and records start afresh as a created one's do.
TEST(Surface, RemakeIsBlackAndTakesTheOldMemoryWhereItFits) {
    struct Case {
        const char* what;
        int width, height;
        bool made, same_memory;  // (a larger one may or may not land where the old one was)
    } cases[] = {
        {"the same size", 6, 5, true, true},
        {"smaller", 4, 3, true, true},
        {"larger", 7, 5, true, false},
        {"refused by the caps", 0, 5, false, false},
    };
    for (const Case& c : cases) {
        platform::Surface* old = patterned_surface(6, 5);
        // Row stamps and no_colour are set before the remake so that finding them empty and
        // unknown afterwards shows the remake resets them rather than carrying them over.
        old->row_stamps.assign(5, 1);
        old->no_colour = platform::KeyPixels::some;
        // The old pixel storage's address is taken before the remake and compared only in the
        // cases that must reuse it.
        const platform::Colour* memory = old->pixels.data();
        const std::uint64_t old_stamp = old->stamp.value;
        SurfacePtr remade(platform::remake_surface(old, c.width, c.height));
        EXPECT_EQ(remade != nullptr, c.made) << c.what;
        if (!remade) continue;
        EXPECT_EQ(remade->width, c.width) << c.what;
        EXPECT_EQ(remade->height, c.height) << c.what;
        EXPECT_EQ(remade->pixels, platform::Pixels(std::size_t(c.width) * c.height, 0)) << c.what;
        if (c.same_memory) {
            EXPECT_EQ(remade->pixels.data(), memory) << c.what;
        }
        // The new stamp must be strictly greater than the old one, so nothing keyed by stamp can
        // take the remade surface for the old.
        EXPECT_GT(remade->stamp.value, old_stamp) << c.what;
        EXPECT_TRUE(remade->row_stamps.empty()) << c.what;
        EXPECT_EQ(remade->no_colour, platform::KeyPixels::unknown) << c.what;
    }
    // Remaking from null makes a new surface: 3 by 2 gives six black pixels.
    SurfacePtr from_nothing(platform::remake_surface(nullptr, 3, 2));
    ASSERT_TRUE(from_nothing);
    EXPECT_EQ(from_nothing->pixels, platform::Pixels(6, 0));
}

// Memory given back is kept and handed out again, holding what was drawn there: every
// block must hold all it was asked for, and a new surface must still come out black.
TEST(Surface, NewOnesAreBlackAndWholeInMemoryGivenBack) {
    struct Case {
        const char* what;
        int width, height;
    } cases[] = {
        {"from the heap", 60, 40},
        {"one huge page", 384, 384},
        {"just past one huge page", 725, 724},
        {"too large to be kept", 1920, 1080},
    };
    // Each of three rounds patterns a surface, frees it, then creates one of the same size
    // straight away, so the new one is the likeliest to land in memory still holding the pattern;
    // 384 by 384 is 147456 pixels, 725 by 724 is 524900.
    for (const Case& c : cases) {
        for (int again = 0; again < 3; ++again) {
            SurfacePtr old(patterned_surface(c.width, c.height));
            ASSERT_TRUE(old) << c.what;
            old.reset();
            SurfacePtr fresh(platform::create_surface(c.width, c.height));
            ASSERT_TRUE(fresh) << c.what;
            EXPECT_TRUE(std::all_of(fresh->pixels.begin(), fresh->pixels.end(),
                                    [](platform::Colour colour) { return colour == 0; }))
                << c.what << ", time " << again;
            // Every pixel must be writable: a kept block too small would fault here.
            std::fill(fresh->pixels.begin(), fresh->pixels.end(), 0x123456);
        }
    }
}

// Zero or negative sizes fill nothing, {8, 0} and {0, 7} start exactly on the right and bottom
// edges of the 8 by 7 surface, and the far-right case's end only exists beyond int.
TEST(FillRect, FillsTheHalfOpenAreaClipped) {
    struct Case {
        int x, y, w, h;
    } cases[] = {
        {2, 3, 4, 2}, {-3, -2, 5, 4}, {6, 5, 10, 10}, {-100, -100, 1000, 1000},
        {3, 3, 0, 4}, {3, 3, 4, 0},   {3, 3, -2, 4},  {INT_MAX - 1, 2, INT_MAX, 3},
        {8, 0, 3, 3}, {0, 7, 3, 3},
    };
    for (const Case& c : cases) {
        Target t(filled_surface(8, 7, BACKGROUND));
        // The first brush field is false for a brush that draws; the null-brush test below sets it
        // to true.
        t.context.brush = {false, 0x00ABCDEF};
        platform::fill_rect(t.context, c.x, c.y, c.w, c.h);
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The expected area is computed in 64 bits so that INT_MAX - 1 + INT_MAX does not
                // overflow int.
                const bool inside = x >= c.x && y >= c.y && std::int64_t{x} < std::int64_t{c.x} + c.w &&
                                    std::int64_t{y} < std::int64_t{c.y} + c.h;
                EXPECT_EQ(at(*t.surface, x, y), inside ? 0x00ABCDEFu : BACKGROUND)
                    << "rect " << c.x << "," << c.y << "," << c.w << "," << c.h << " at " << x << "," << y;
            }
        }
    }
}

TEST(FillRect, RepeatedAfterDrawingOverPartsFillsThemAgain) {
    // The rows a repeated fill leaves alone must really still show its colour.
    Target t(patterned_surface(8, 8));
    t.context.brush = {false, 0x10};
    t.context.pen = {false, 0x20};
    Target ink(filled_surface(2, 2, 0x30));
    // Each pass fills the 6 by 6 area, checks it, then draws over parts of it (a line across row 2
    // + pass, a keyed 2 by 2 block at 3, 5 and two tinted cells), so the next pass's fill must
    // cover all of that.
    for (int pass = 0; pass < 4; ++pass) {
        platform::fill_rect(t.context, 1, 1, 6, 6);
        for (int y = 1; y < 7; ++y)
            for (int x = 1; x < 7; ++x) ASSERT_EQ(at(*t.surface, x, y), 0x10u) << pass << ": " << x << "," << y;
        platform::draw_line(t.context, 0, 2 + pass, 8, 2 + pass);
        platform::keyed_blit(ink.context, 0, 0, 2, 2, t.context, 3, 5, 2, 2, KEY);
        // Cells far apart in the same rows, the second left of the first.
        platform::tinted_blit(ink.context, 0, 0, 2, 2, t.context, 5, 1, 0x50, 0x30, 0);
        platform::tinted_blit(ink.context, 0, 0, 1, 1, t.context, 1, 1, 0x50, 0x30, 0);
        // On the second pass a pixel at 6, 6 (index 6 * 8 + 6 in the 8-wide surface) is written
        // directly and announced with touch, and the third pass's fill must still cover it.
        if (pass == 1) {
            t.surface->pixels[6 * 8 + 6] = 0x40;
            platform::touch(*t.surface);
        }
    }
}

TEST(FillRect, RepeatedAfterDrawingBesideItLeavesThoseColumnsAlone) {
    // A margin's fill repeated after drawing in its rows but wholly outside its columns,
    // to the right and to the left: its columns are the first span's to have nothing
    // to do. (Searching such a span as a range ran from its start past its end, and
    // the fill then cleared from there on.)
    Target t(patterned_surface(12, 4));
    t.context.brush = {false, 0x10};
    Target ink(filled_surface(2, 2, 0x30));
    platform::fill_rect(t.context, 4, 0, 4, 4);
    // Both blits land in rows the fill covers, at columns 9 to 10 and 1 to 2, all outside its
    // columns 4 to 7, so the repeated fill has nothing to paint.
    platform::keyed_blit(ink.context, 0, 0, 2, 2, t.context, 9, 0, 2, 2, KEY);
    platform::keyed_blit(ink.context, 0, 0, 2, 2, t.context, 1, 2, 2, 2, KEY);
    const platform::Pixels before = t.surface->pixels;
    const std::uint64_t stamp = t.surface->stamp.value;
    platform::fill_rect(t.context, 4, 0, 4, 4);
    EXPECT_EQ(t.surface->pixels, before);
    // An unchanged stamp means a fill that finds its whole area already in its colour does not
    // count as a change.
    EXPECT_EQ(t.surface->stamp.value, stamp) << "the repeated fill counted as a change";
}

TEST(FillRect, FillsTakingTurnsEachFillAgainWhatWasDrawnSince) {
    // Margins around a picture are several fills that take turns, one more here than
    // a surface keeps; drawing lands on each of them in between.
    struct Area {
        int x, y, w, h;
        platform::Colour colour;
    } areas[] = {{0, 0, 12, 2, 0x10}, {0, 10, 12, 2, 0x10}, {0, 2, 3, 8, 0x10},
                 {9, 2, 3, 8, 0x11}, {4, 4, 4, 4, 0x12}};
    // Three areas are 0x10, one 0x11 and one 0x12, so neighbouring fills do not all share a
    // colour.
    Target t(patterned_surface(12, 12));
    t.context.pen = {false, 0x20};
    Target ink(filled_surface(2, 2, 0x30));
    for (int pass = 0; pass < 6; ++pass) {
        for (std::size_t i = 0; i < std::size(areas); ++i) {
            const Area& a = areas[i];
            t.context.brush = {false, a.colour};
            platform::fill_rect(t.context, a.x, a.y, a.w, a.h);
            for (int y = a.y; y < a.y + a.h; ++y)
                for (int x = a.x; x < a.x + a.w; ++x)
                    ASSERT_EQ(at(*t.surface, x, y), a.colour) << "pass " << pass << ", area " << i << " at " << x << "," << y;
            // Across the next area's rows, and a cell into the one after.
            const Area& next = areas[(i + 1 + pass) % std::size(areas)];
            platform::draw_line(t.context, 0, next.y + pass % next.h, 12, next.y + pass % next.h);
            const Area& later = areas[(i + 2) % std::size(areas)];
            // pass % later.w keeps the block's left column inside the area: for the area at x 9, 3
            // wide, pass 4 gives x 9 + 4 % 3 = 10.
            platform::keyed_blit(ink.context, 0, 0, 2, 2, t.context, later.x + pass % later.w, later.y, 2, 2, KEY);
        }
    }
}

// A brush whose first field is true draws nothing, and a context with no target must return
// without drawing.
TEST(FillRect, NullBrushOrSurfaceDrawsNothing) {
    Target t(filled_surface(4, 4, BACKGROUND));
    t.context.brush = {true, 0x00ABCDEF};
    platform::fill_rect(t.context, 0, 0, 4, 4);
    EXPECT_EQ(at(*t.surface, 1, 1), BACKGROUND);
    platform::Context empty;
    empty.brush = {false, 0x00ABCDEF};
    platform::fill_rect(empty, 0, 0, 4, 4);
}

// From 8, 8 on a 17 by 17 surface every end stays inside, so nothing is clipped; a line paints one
// pixel per step of its longer axis, the start included and the end left out: 6, 2 paints 6
// pixels, all inside its bounding box.
TEST(DrawLine, StartPaintedEndExcludedInEveryDirection) {
    struct Case {
        int dx, dy;
    } cases[] = {
        {5, 0}, {-5, 0}, {0, 5}, {0, -5}, {4, 4}, {-4, 4}, {4, -4}, {-4, -4},
        {6, 2}, {-6, 2}, {2, 6}, {2, -6}, {-3, -7}, {7, -1}, {1, 0}, {0, -1},
    };
    const int x0 = 8, y0 = 8;
    for (const Case& c : cases) {
        Target t(filled_surface(17, 17, BACKGROUND));
        t.context.pen = {false, 0x00FFFFFF};
        platform::draw_line(t.context, x0, y0, x0 + c.dx, y0 + c.dy);
        int painted = 0;
        for (int y = 0; y < 17; ++y) {
            for (int x = 0; x < 17; ++x) {
                if (at(*t.surface, x, y) == BACKGROUND) continue;
                ++painted;
                EXPECT_TRUE(x >= std::min(x0, x0 + c.dx) && x <= std::max(x0, x0 + c.dx) &&
                            y >= std::min(y0, y0 + c.dy) && y <= std::max(y0, y0 + c.dy))
                    << "stray pixel " << x << "," << y << " for " << c.dx << "," << c.dy;
            }
        }
        EXPECT_EQ(at(*t.surface, x0, y0), 0x00FFFFFFu) << c.dx << "," << c.dy;
        EXPECT_EQ(at(*t.surface, x0 + c.dx, y0 + c.dy), BACKGROUND) << c.dx << "," << c.dy;
        EXPECT_EQ(painted, std::max(std::abs(c.dx), std::abs(c.dy))) << c.dx << "," << c.dy;
    }
}

TEST(DrawLine, VerticalSevenPaintsSevenPixels) {
    Target t(filled_surface(4, 12, BACKGROUND));
    t.context.pen = {false, 0x00FFFFFF};
    // Rows 1 to 7 are painted and row 8, the end, is not.
    platform::draw_line(t.context, 2, 1, 2, 8);
    for (int y = 0; y < 12; ++y)
        EXPECT_EQ(at(*t.surface, 2, y), y >= 1 && y <= 7 ? 0x00FFFFFFu : BACKGROUND) << y;
}

TEST(DrawLine, NothingForZeroLengthNullPenOrNoSurface) {
    Target t(filled_surface(4, 4, BACKGROUND));
    t.context.pen = {false, 0x00FFFFFF};
    // A zero-length line paints nothing, its start being also its excluded end; the next line uses
    // a null pen.
    platform::draw_line(t.context, 1, 1, 1, 1);
    t.context.pen = {true, 0x00FFFFFF};
    platform::draw_line(t.context, 0, 0, 3, 0);
    for (platform::Colour c : t.surface->pixels) EXPECT_EQ(c, BACKGROUND);
    platform::Context empty;
    empty.pen = {false, 0x00FFFFFF};
    platform::draw_line(empty, 0, 0, 3, 3);
}

TEST(DrawLine, HugeCoordinatesClipQuickly) {
    Target t(filled_surface(6, 6, BACKGROUND));
    t.context.pen = {false, 0x00FFFFFF};
    // Both ends lie far outside, so the whole of row 2 and of column 4 must be painted, reaching
    // the surface's edges both ways.
    platform::draw_line(t.context, INT_MIN, 2, INT_MAX, 2);
    platform::draw_line(t.context, 4, INT_MAX, 4, INT_MIN);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(at(*t.surface, x, y), (y == 2 || x == 4) ? 0x00FFFFFFu : BACKGROUND) << x << "," << y;
}

TEST(KeyedBlit, DoubleSizeMakesTwoByTwoBlocks) {
    Target source(platform::create_surface(2, 2));
    // The source's bottom-right pixel is the key, so at double size the destination's block at
    // 2..3, 2..3 keeps the background; the expected list holds two 4-wide rows per line.
    source.surface->pixels = {0x11, 0x22, 0x33, KEY};
    Target dest(filled_surface(4, 4, BACKGROUND));
    platform::keyed_blit(source.context, 0, 0, 2, 2, dest.context, 0, 0, 4, 4, KEY);
    const platform::Pixels expected = {
        0x11, 0x11, 0x22,       0x22,       0x11, 0x11, 0x22,       0x22,
        0x33, 0x33, BACKGROUND, BACKGROUND, 0x33, 0x33, BACKGROUND, BACKGROUND,
    };
    EXPECT_EQ(dest.surface->pixels, expected);
}

TEST(KeyedBlit, MatchesTheReferenceWithClippingAndScaling) {
    struct Case {
        int sx, sy, sw, sh, dx, dy, dw, dh;
    } cases[] = {
        {0, 0, 10, 9, 0, 0, 10, 9},          // straight copy
        {2, 1, 5, 4, 3, 6, 5, 4},            // a rectangle moved
        {0, 0, 10, 9, -3, -2, 10, 9},        // off the top-left edge
        {0, 0, 10, 9, 15, 12, 10, 9},        // off the bottom-right edge
        {0, 0, 10, 9, -50, 0, 10, 9},        // entirely left of the destination
        {-2, -3, 6, 6, 1, 1, 6, 6},          // source rectangle starts outside the source
        {6, 5, 8, 8, 0, 0, 8, 8},            // source rectangle runs past the source
        {0, 0, 10, 9, 0, 0, 20, 18},         // exact double
        {0, 1, 10, 8, -1, 0, 20, 16},        // double, starting on the right half of a pair
        {1, 2, 7, 5, -3, -1, 14, 10},        // double, odd negative start
        {1, 2, 7, 5, 9, 11, 14, 10},         // double, clipped at right and bottom
        {-1, 0, 5, 5, 2, 2, 10, 10},         // double, source starts outside
        {0, 0, 5, 4, 1, 1, 15, 12},          // triple
        {0, 0, 10, 9, 2, 2, 5, 4},           // shrink
        {1, 1, 6, 6, 0, 0, 9, 9},            // one and a half
        {0, 0, 10, 9, 0, 0, 0, 9},           // empty destination
        {0, 0, -4, 9, 0, 0, 4, 9},           // negative source width
        {0, 0, 10, 9, INT_MAX - 5, 0, 10, 9} // far right
    };
    // Key 1 over a source with no pixel of colour 1 takes the opaque paths (rows
    // copied, repeated rows duplicated); the pattern's scattered 1s take the keyed ones.
    struct Variant {
        const char* what;
        Colour key;
        bool without_colour_one;
    } variants[] = {{"key", KEY, false}, {"key 1", platform::NO_COLOUR, false},
                    {"key 1, opaque source", platform::NO_COLOUR, true}};
    for (const Variant& v : variants) {
        for (const Case& c : cases) {
            // Every case starts from a new source and destination, and the destination is compared
            // whole against the same reference blit drawn onto a second surface with the same
            // background.
            Target source(patterned_surface(10, 9));
            if (v.without_colour_one) {
                // Turning each pixel of colour NO_COLOUR into 2 leaves the source with none of the
                // key this variant uses; touch announces the direct writes, as the other tests do
                // after writing pixels.
                for (Colour& p : source.surface->pixels) p = p == platform::NO_COLOUR ? 2 : p;
                platform::touch(*source.surface);
            }
            Target dest(filled_surface(20, 16, BACKGROUND));
            SurfacePtr expected(filled_surface(20, 16, BACKGROUND));
            platform::keyed_blit(source.context, c.sx, c.sy, c.sw, c.sh, dest.context, c.dx, c.dy, c.dw, c.dh, v.key);
            reference_blit(*source.surface, c.sx, c.sy, c.sw, c.sh, *expected, c.dx, c.dy, c.dw, c.dh, v.key);
            EXPECT_EQ(dest.surface->pixels, expected->pixels)
                << v.what << ": src " << c.sx << "," << c.sy << "," << c.sw << "," << c.sh << " dst " << c.dx
                << "," << c.dy << "," << c.dw << "," << c.dh;
        }
    }
}

TEST(KeyedBlit, ColourOneAddedToAnOpaqueSourceIsSkippedAgain) {
    Target source(filled_surface(4, 4, 0x22));
    Target dest(filled_surface(8, 8, BACKGROUND));
    // The first blit sees a source without colour one; the pixels added next must then be keyed
    // out, not copied from what the blit knew before.
    platform::keyed_blit(source.context, 0, 0, 4, 4, dest.context, 0, 0, 8, 8, platform::NO_COLOUR);
    ASSERT_EQ(at(*dest.surface, 0, 0), 0x22u);
    // Through a drawing operation, and written directly and announced with touch().
    source.context.brush = {false, platform::NO_COLOUR};
    platform::fill_rect(source.context, 0, 0, 1, 1);
    source.surface->pixels[3] = platform::NO_COLOUR;
    platform::touch(*source.surface);
    Target fresh(filled_surface(8, 8, BACKGROUND));
    platform::keyed_blit(source.context, 0, 0, 4, 4, fresh.context, 0, 0, 8, 8, platform::NO_COLOUR);
    // At double size destination 0, 0 comes from source 0, 0 and destination 7, 1 from source 3 /
    // 1, 0 = 3, 0, the two pixels made colour one; destination 2, 0 comes from source 1, 0, still
    // 0x22.
    EXPECT_EQ(at(*fresh.surface, 0, 0), BACKGROUND);
    EXPECT_EQ(at(*fresh.surface, 7, 1), BACKGROUND);
    EXPECT_EQ(at(*fresh.surface, 2, 0), 0x22u);
}

TEST(KeyedBlit, RepeatingTheLastBlitWritesOnlyAfterAChange) {
    struct Case {
        const char* what;
        void (*between)(Target& source, Target& dest);
        Colour key;
        int writes;
    } cases[] = {
        {"nothing changed", [](Target&, Target&) {}, KEY, 0},
        {"another key", [](Target&, Target&) {}, 0x10, 1},
        {"source drawn on", [](Target& s, Target&) { platform::fill_rect(s.context, 0, 0, 1, 1); }, KEY, 1},
        {"source written directly", [](Target& s, Target&) { s.surface->pixels[5] = 0x77; platform::touch(*s.surface); }, KEY, 1},
        {"source redrawn with the same pixels", [](Target& s, Target&) { platform::touch(*s.surface); }, KEY, 0},
        {"destination drawn on", [](Target&, Target& d) { platform::fill_rect(d.context, 7, 7, 1, 1); }, KEY, 1},
    };
    for (const Case& c : cases) {
        Target source(patterned_surface(4, 4));
        Target dest(filled_surface(8, 8, BACKGROUND));
        // Both brushes are 0x77, so the fills done between the blits paint 0x77.
        source.context.brush = dest.context.brush = {false, 0x77};
        platform::keyed_blit(source.context, 0, 0, 4, 4, dest.context, 0, 0, 8, 8, KEY);
        c.between(source, dest);
        // The hook is installed only now, so only the second blit's writes are counted.
        dest.context.changed = count_change;
        changes = 0;
        platform::keyed_blit(source.context, 0, 0, 4, 4, dest.context, 0, 0, 8, 8, c.key);
        EXPECT_EQ(changes, c.writes) << c.what;
    }
}

TEST(KeyedBlit, ABlitRepeatedAfterSomeSourceRowsChangedMatchesAFreshOne) {
    struct Change {
        const char* what;
        void (*apply)(Target& source);
    } changes_made[] = {
        {"one row filled", [](Target& s) { platform::fill_rect(s.context, 2, 3, 4, 1); }},
        {"a line down", [](Target& s) { platform::draw_line(s.context, 1, 0, 1, 9); }},
        {"redrawn as it was", [](Target& s) {
             // The source starts wholly 0x20; filling it with the 0x40 brush and then with 0x20
             // leaves every pixel as it was.
             platform::fill_rect(s.context, 0, 0, 10, 9);
             s.context.brush = {false, 0x20};
             platform::fill_rect(s.context, 0, 0, 10, 9);
         }},
        {"cleared and redrawn but for one cell", [](Target& s) {
             platform::fill_rect(s.context, 0, 0, 10, 9);
             s.context.brush = {false, 0x20};
             platform::fill_rect(s.context, 0, 0, 10, 9);
             Target cell(filled_surface(3, 3, 0xFFFFFF));
             // A wholly white cell tinted green paints a plain 3 by 3 green block at 6..8, 5..7,
             // inside the 10 by 9 source.
             platform::tinted_blit(cell.context, 0, 0, 3, 3, s.context, 6, 5, 0x00FF00, 0xFFFFFF, 0);
         }},
        {"a sprite cell that draws on two of its rows", [](Target& s) {
             Target cell(filled_surface(8, 8, 0));
             // Rows 2 and 5 of the cell are white and the rest black, so the tinted blit paints
             // green only on source rows 3 and 6.
             for (int x = 0; x < 8; ++x) cell.surface->pixels[2 * 8 + x] = cell.surface->pixels[5 * 8 + x] = 0xFFFFFF;
             platform::touch(*cell.surface);
             platform::tinted_blit(cell.context, 0, 0, 8, 8, s.context, 1, 1, 0x00FF00, 0xFFFFFF, 0);
         }},
        {"written directly", [](Target& s) { s.surface->pixels[44] = 0x99; platform::touch(*s.surface); }},
    };
    struct Scale {
        int dw, dh;
    } scales[] = {{10, 9}, {20, 18}, {15, 13}};
    for (const Scale& scale : scales) {
        for (const Change& change : changes_made) {
            Target source(filled_surface(10, 9, 0x20));
            source.context.brush = {false, 0x40};
            source.context.pen = {false, 0x50};
            Target dest(filled_surface(24, 20, BACKGROUND));
            // Each change is applied after each of two blits, and a third blit must then match a
            // fresh reference; the brush is set back because some changes leave it at 0x20.
            for (int pass = 0; pass < 2; ++pass) {
                platform::keyed_blit(source.context, 0, 0, 10, 9, dest.context, 1, 1, scale.dw, scale.dh,
                                     platform::NO_COLOUR);
                change.apply(source);
                source.context.brush = {false, 0x40};
            }
            platform::keyed_blit(source.context, 0, 0, 10, 9, dest.context, 1, 1, scale.dw, scale.dh,
                                 platform::NO_COLOUR);
            SurfacePtr expected(filled_surface(24, 20, BACKGROUND));
            reference_blit(*source.surface, 0, 0, 10, 9, *expected, 1, 1, scale.dw, scale.dh, platform::NO_COLOUR);
            EXPECT_EQ(dest.surface->pixels, expected->pixels) << change.what << " at " << scale.dw << "x" << scale.dh;
        }
    }
}

// What a window's presenters rely on to send only what changed: a frame shown again
// the way the game shows it (its black margins filled, the frame cleared, redrawn and
// scaled between them, the back buffer copied into the window) leaves every window row
// the frame did not change with its stamp, the margins included.
TEST(KeyedBlit, AFrameShownAgainRestampsOnlyTheWindowRowsItChanged) {
    // A 10 by 10 frame at twice its size.
    constexpr int W = 40, H = 30, SIDE = 20, LEFT = 10, TOP = 5;
    Target frame(filled_surface(10, 10, 0));
    Target back(filled_surface(W, H, BACKGROUND));
    Target window(filled_surface(W, H, BACKGROUND));
    // The four margin fills cover rows 0 to 4, rows 25 to 29, and columns 0 to 9 and 30 to 39 of
    // rows 5 to 24; the frame at double size covers columns 10 to 29 of rows 5 to 24, so together
    // they paint the whole back buffer every time.
    const auto show = [&](int changed_row) {
        back.context.brush = {false, 0};
        platform::fill_rect(back.context, 0, 0, W, TOP);
        platform::fill_rect(back.context, 0, TOP + SIDE, W, H - TOP - SIDE);
        platform::fill_rect(back.context, 0, TOP, LEFT, SIDE);
        platform::fill_rect(back.context, LEFT + SIDE, TOP, W - LEFT - SIDE, SIDE);
        frame.context.brush = {false, 0};
        platform::fill_rect(frame.context, 0, 0, 10, 10);
        frame.context.brush = {false, 0x40};
        platform::fill_rect(frame.context, 2, 2, 6, 6);
        frame.context.brush = {false, 0x50};
        // Frame row changed_row becomes back and window rows TOP + 2 * changed_row and the one
        // below.
        if (changed_row >= 0) platform::fill_rect(frame.context, 3, changed_row, 2, 1);
        // The frame's pixels are 0, 0x40 and 0x50, none equal to key 1, so every pixel is copied.
        platform::keyed_blit(frame.context, 0, 0, 10, 10, back.context, LEFT, TOP, SIDE, SIDE, 1);
        platform::keyed_blit(back.context, 0, 0, W, H, window.context, 0, 0, W, H,
                             platform::NO_COLOUR);
    };
    const auto stamps = [&] {
        std::vector<std::uint64_t> rows;
        // row_stamp reads the stamp the window surface keeps for row y.
        for (int y = 0; y < H; ++y) rows.push_back(platform::writes::row_stamp(*window.surface, y));
        return rows;
    };
    // The baseline stamps are taken only after two showings, and the third, identical showing must
    // leave every row's stamp as it was.
    show(-1);
    show(-1);
    const std::vector<std::uint64_t> settled = stamps();
    show(-1);
    EXPECT_EQ(stamps(), settled) << "the same frame again";
    show(4);  // window rows TOP + 8 and TOP + 9
    const std::vector<std::uint64_t> after = stamps();
    for (int y = 0; y < H; ++y) {
        const bool changed = y == TOP + 8 || y == TOP + 9;
        EXPECT_EQ(after[y] != settled[y], changed) << "window row " << y;
    }
    // Black everywhere the margins lie, and the frame doubled in between, is what the window must
    // finally hold.
    SurfacePtr expected(filled_surface(W, H, 0));
    reference_blit(*frame.surface, 0, 0, 10, 10, *expected, LEFT, TOP, SIDE, SIDE, 1);
    EXPECT_EQ(window.surface->pixels, expected->pixels);
}

TEST(KeyedBlit, AnOpaqueCopyOntoEqualPixelsWritesNothing) {
    Target source(filled_surface(4, 4, 0x22));
    Target dest(filled_surface(4, 4, 0x22));
    // The destination already holds the source's pixels, so the opaque copy writes nothing;
    // changing index 5 (pixel 1, 1) and touching must then cause exactly one write.
    dest.context.changed = count_change;
    changes = 0;
    platform::keyed_blit(source.context, 0, 0, 4, 4, dest.context, 0, 0, 4, 4, platform::NO_COLOUR);
    EXPECT_EQ(changes, 0);
    source.surface->pixels[5] = 0x33;
    platform::touch(*source.surface);
    platform::keyed_blit(source.context, 0, 0, 4, 4, dest.context, 0, 0, 4, 4, platform::NO_COLOUR);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(dest.surface->pixels, source.surface->pixels);
}

// The expected image is built the long way: a scratch square filled with ink, the cell blitted
// onto it skipping white, so white pixels stay ink, then blitted onto a copy of the destination
// skipping black, so black pixels leave the destination as it was.
TEST(TintedBlit, DrawsWhatTheFillAndTwoKeyedBlitsDraw) {
    constexpr Colour WHITE = 0xFFFFFF, BLACK = 0;
    struct Case {
        const char* what;
        int sx, sy, dx, dy;
        Colour ink;
        int side = 6;
    } cases[] = {
        {"inside", 1, 1, 4, 3, 0x3399FF},
        {"ink black: white pixels vanish", 0, 0, 2, 2, BLACK},
        {"ink white", 2, 1, 0, 0, WHITE},
        {"clipped top-left", 0, 0, -3, -5, 0x123456},
        {"clipped bottom-right", 3, 2, 9, 10, 0x123456},
        {"entirely outside", 0, 0, 40, 2, 0x123456},
        // Sprite cells, whose whole rows take a path of their own.
        {"8 wide inside", 1, 1, 2, 3, 0x3399FF, 8},
        {"8 wide, rows clipped above and below", 2, 0, 4, -2, 0x123456, 8},
        {"8 wide, rows clipped below", 0, 1, 0, 7, BLACK, 8},
        {"8 wide, columns clipped", 1, 0, -1, 2, 0x123456, 8},
    };
    for (const Case& c : cases) {
        // A cell of white ink, black holes and a few other colours.
        Target cell(patterned_surface(10, 9));
        // Every third index becomes black where k is even and white where it is odd: 0 black, 3
        // white, 6 black.
        for (std::size_t k = 0; k < cell.surface->pixels.size(); ++k)
            if (k % 3 == 0) cell.surface->pixels[k] = k % 2 ? WHITE : BLACK;
        platform::touch(*cell.surface);
        Target dest(patterned_surface(12, 12));
        SurfacePtr expected_pixels(platform::copy_surface(dest.surface.get()));
        Target expected(expected_pixels.release());
        const int s = c.side;
        // The scratch square is s on each side and is overwritten at once by the ink fill.
        Target scratch(filled_surface(s, s, 0x999999));
        scratch.context.brush = {false, c.ink};
        platform::fill_rect(scratch.context, 0, 0, s, s);
        platform::keyed_blit(cell.context, c.sx, c.sy, s, s, scratch.context, 0, 0, s, s, WHITE);
        platform::keyed_blit(scratch.context, 0, 0, s, s, expected.context, c.dx, c.dy, s, s, BLACK);
        platform::tinted_blit(cell.context, c.sx, c.sy, s, s, dest.context, c.dx, c.dy, c.ink, WHITE, BLACK);
        EXPECT_EQ(dest.surface->pixels, expected.surface->pixels) << c.what;
    }
}

TEST(DrawTinted, TakenOnlyWhereItDrawsExactlyWhatTheLongWayDraws) {
    constexpr Colour WHITE = 0xFFFFFF;
    // make_bitmap wraps a surface; draw_tinted(cell, frame, x, y, side, ink) returns whether it
    // drew.
    display::PBITMAP cell = make_bitmap(filled_surface(8, 8, WHITE), 0);
    display::PBITMAP small = make_bitmap(filled_surface(4, 8, WHITE), 0);
    display::PBITMAP frame = make_bitmap(filled_surface(16, 16, 0), 0);
    display::BITMAPREC empty;
    EXPECT_TRUE(display::draw_tinted(cell, frame, 2, 3, 8, 0x3399FF));
    // The cell is all white, so its square is all ink; the pixel left of it keeps the frame's
    // black.
    EXPECT_EQ(at(*frame->IMAGE, 2, 3), 0x3399FFu);
    EXPECT_EQ(at(*frame->IMAGE, 1, 3), 0u);
    EXPECT_FALSE(display::draw_tinted(cell, frame, 0, 0, 8, platform::NO_COLOUR)) << "a null brush";
    // A 4-wide cell is narrower than the side of 8 it is asked for.
    EXPECT_FALSE(display::draw_tinted(small, frame, 0, 0, 8, 0x10)) << "cell smaller than its side";
    EXPECT_FALSE(display::draw_tinted(&empty, frame, 0, 0, 8, 0x10)) << "no image";
    EXPECT_FALSE(display::draw_tinted(nullptr, frame, 0, 0, 8, 0x10));
    // The keyed copy of a frame covers its square only without pixels of colour 1.
    EXPECT_TRUE(display::covers_when_keyed(frame, 16, 16));
    EXPECT_FALSE(display::covers_when_keyed(frame, 17, 16)) << "larger than the surface";
    // After a fill and a pixel of colour NO_COLOUR written directly and announced with touch, the
    // frame's keyed copy no longer covers its square.
    display::BAR(frame, 5, 5, 1, 1, 0x10);
    frame->IMAGE->pixels[0] = platform::NO_COLOUR;
    platform::touch(*frame->IMAGE);
    EXPECT_FALSE(display::covers_when_keyed(frame, 16, 16));
    for (display::PBITMAP b : {cell, small, frame}) free_bitmap(b);
}

TEST(KeyedBlit, OntoItselfAndWithNullSurfaces) {
    Target t(patterned_surface(6, 6));
    SurfacePtr expected(platform::copy_surface(t.surface.get()));
    // A blit from a surface onto itself, at the same place and size, leaves every pixel as it was.
    platform::keyed_blit(t.context, 0, 0, 6, 6, t.context, 0, 0, 6, 6, KEY);
    EXPECT_EQ(t.surface->pixels, expected->pixels);
    platform::Context empty;
    // With no source or no destination surface nothing is drawn on t.
    platform::keyed_blit(empty, 0, 0, 6, 6, t.context, 0, 0, 6, 6, KEY);
    platform::keyed_blit(t.context, 0, 0, 6, 6, empty, 0, 0, 6, 6, KEY);
    EXPECT_EQ(t.surface->pixels, expected->pixels);
}

TEST(ChangeHook, CalledAfterWritingOnly) {
    Target source(patterned_surface(4, 4));
    Target t(filled_surface(4, 4, BACKGROUND));
    t.context.changed = count_change;
    t.context.brush = {false, 5};
    t.context.pen = {false, 6};
    struct Case {
        const char* what;
        void (*draw)(Target&, Target&);
        int calls;
    } cases[] = {
        {"fill", [](Target& d, Target&) { platform::fill_rect(d.context, 1, 1, 2, 2); }, 1},
        {"fill outside", [](Target& d, Target&) { platform::fill_rect(d.context, 9, 9, 2, 2); }, 0},
        {"line", [](Target& d, Target&) { platform::draw_line(d.context, 0, 0, 3, 3); }, 1},
        {"line outside", [](Target& d, Target&) { platform::draw_line(d.context, -5, -5, -1, -9); }, 0},
        {"blit", [](Target& d, Target& s) { platform::keyed_blit(s.context, 0, 0, 4, 4, d.context, 0, 0, 8, 8, KEY); }, 1},
        {"blit outside", [](Target& d, Target& s) { platform::keyed_blit(s.context, 0, 0, 4, 4, d.context, 4, 0, 4, 4, KEY); }, 0},
    };
    // The cases run in order on the same target; each must call the hook once if it wrote and not
    // at all if it was wholly clipped, like the blit placed entirely right of the 4 by 4 target.
    for (const Case& c : cases) {
        changes = 0;
        c.draw(t, source);
        EXPECT_EQ(changes, c.calls) << c.what;
    }
}

}  // namespace
