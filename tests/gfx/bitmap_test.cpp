// Bitmap records: the argument orders of every DRAWBMP and COPYBMP form, the copy's
// pre-fill, the window record's no-image path, cutting a cell, LOADBMP's header fields
// and its bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "display/detail.h"
#include "display/display.h"
#include "tests/gfx/fixtures.h"
#include "tests/support/folder_as_file.h"

namespace {

using namespace gfx_test;
using display::PBITMAP;

// Lets unique_ptr release each bitmap through free_bitmap, so an ASSERT that ends a test early
// still frees what it made.
struct BitmapFree {
    void operator()(display::BITMAPREC* bitmap) const { free_bitmap(bitmap); }
};
using BitmapPtr = std::unique_ptr<display::BITMAPREC, BitmapFree>;

// The source: 10 by 9 of distinct colours with KEY and colour 1 scattered in it,
// recorded as 6 by 5 with key 0x00112233 so that forms using the recorded size or the
// recorded key are told apart from forms that do not.
constexpr platform::Colour RECORDED_KEY = 0x00100203;  // pattern(3, 2)
// The image is 10 by 9 but is recorded as 6 by 5. Forms that fall back to the recorded size
// therefore copy 6 by 5, and this shows whether a form read the record or the image.
BitmapPtr make_source() {
    BitmapPtr source(make_bitmap(patterned_surface(10, 9), RECORDED_KEY));
    source->WIDTH = 6;
    source->HEIGHT = 5;
    return source;
}

// A source rectangle, a destination rectangle and a key, in the order reference_blit takes them.
struct Blit {
    int sx, sy, sw, sh, dx, dy, dw, dh;
    platform::Colour key;
};

// Each form is checked against the full blit it should amount to. For example, DRAWBMP(s, d, 1, 2,
// 7, 3, 5, 4, KEY) must copy 5 by 4 from (1, 2) to (7, 3). Forms without a size use the recorded 6
// by 5, and the form without a key uses RECORDED_KEY.
TEST(DrawBmp, EveryFormPassesItsArgumentsOn) {
    struct Case {
        const char* form;
        std::function<void(PBITMAP, PBITMAP)> draw;
        Blit expected;
    } cases[] = {
        {"full", [](PBITMAP s, PBITMAP d) { display::DRAWBMP(s, d, 1, 2, 3, 4, 5, 6, 7, 8, KEY); },
         {1, 2, 3, 4, 5, 6, 7, 8, KEY}},
        {"sx sy dx dy w h key", [](PBITMAP s, PBITMAP d) { display::DRAWBMP(s, d, 1, 2, 7, 3, 5, 4, KEY); },
         {1, 2, 5, 4, 7, 3, 5, 4, KEY}},
        {"x y w h key", [](PBITMAP s, PBITMAP d) { display::DRAWBMP(s, d, 7, 3, 5, 4, KEY); },
         {0, 0, 5, 4, 7, 3, 5, 4, KEY}},
        {"x y key", [](PBITMAP s, PBITMAP d) { display::DRAWBMP(s, d, 7, 3, KEY); },
         {0, 0, 6, 5, 7, 3, 6, 5, KEY}},
        {"key", [](PBITMAP s, PBITMAP d) { display::DRAWBMP(s, d, KEY); }, {0, 0, 6, 5, 0, 0, 6, 5, KEY}},
        {"none", [](PBITMAP s, PBITMAP d) { display::DRAWBMP(s, d); },
         {0, 0, 6, 5, 0, 0, 6, 5, RECORDED_KEY}},
        {"negative position", [](PBITMAP s, PBITMAP d) { display::DRAWBMP(s, d, static_cast<std::uint32_t>(-3), static_cast<std::uint32_t>(-2), KEY); },
         {0, 0, 6, 5, -3, -2, 6, 5, KEY}},
    };
    for (const Case& c : cases) {
        BitmapPtr source = make_source();
        // The destination's image is 16 by 14 and filled with BACKGROUND, so every drawn pixel is
        // visible against it.
        BitmapPtr dest(make_bitmap(filled_surface(16, 14, BACKGROUND), 0));
        dest->WIDTH = 3;  // the destination's recorded size plays no part
        dest->HEIGHT = 3;
        const platform::Pixels before = dest->IMAGE->pixels;
        // The expected picture is drawn on a copy of the destination's surface, so only the pixels
        // the blit touches can differ.
        platform::Surface reference = *dest->IMAGE;
        const Blit& e = c.expected;
        reference_blit(*source->IMAGE, e.sx, e.sy, e.sw, e.sh, reference, e.dx, e.dy, e.dw, e.dh, e.key);
        c.draw(source.get(), dest.get());
        EXPECT_EQ(dest->IMAGE->pixels, reference.pixels) << c.form;
        // Guards the case itself: if the expected blit changed nothing, a form that drew nothing
        // would pass unnoticed.
        EXPECT_NE(reference.pixels, before) << c.form << ": the case draws nothing";
    }
}

TEST(DrawBmp, NullBitmapsAndImagesDrawNothing) {
    BitmapPtr source = make_source();
    BitmapPtr dest(make_bitmap(filled_surface(8, 8, BACKGROUND), 0));
    // Has a recorded size of 8 by 8 but no image. A recorded size alone must not make a bitmap
    // drawable, whether it is the source or the destination.
    BitmapPtr no_image(make_bitmap(nullptr, 0));
    no_image->WIDTH = 8;
    no_image->HEIGHT = 8;
    display::DRAWBMP(nullptr, dest.get());
    display::DRAWBMP(source.get(), nullptr);
    display::DRAWBMP(no_image.get(), dest.get());
    display::DRAWBMP(source.get(), no_image.get());
    display::DRAWBMP(nullptr, dest.get(), 0, 0, KEY);
    for (platform::Colour c : dest->IMAGE->pixels) EXPECT_EQ(c, BACKGROUND);
}

// What a copy must hold: the whole source image, with the destination rectangle an
// exact copy of the source rectangle (key-coloured pixels included) unless the key is
// 1, in which case source pixels of colour 1 leave the copied image showing.
platform::Surface expected_copy(const platform::Surface& source, const Blit& e) {
    // The copy starts as the whole source image. Pre-filling the destination rectangle with the
    // key means that source pixels the keyed blit skips still come out as the key, so the
    // rectangle ends up an exact copy.
    platform::Surface result = source;
    if (e.key != platform::NO_COLOUR) {
        // Only pixels with dx <= x < dx + dw and dy <= y < dy + dh are pre-filled.
        for (int y = 0; y < source.height; ++y)
            for (int x = 0; x < source.width; ++x)
                if (x >= e.dx && y >= e.dy && x < e.dx + e.dw && y < e.dy + e.dh) result.pixels[y * source.width + x] = e.key;
    }
    reference_blit(source, e.sx, e.sy, e.sw, e.sh, result, e.dx, e.dy, e.dw, e.dh, e.key);
    return result;
}

// The copy's image always has the source image's size (10 by 9), while its recorded WIDTH and
// HEIGHT become the destination size. In "scaled", a 3 by 2 source rectangle is stretched into 6
// by 4 at (2, 3).
TEST(CopyBmp, EveryFormPassesItsArgumentsOn) {
    struct Case {
        const char* form;
        std::function<PBITMAP(PBITMAP)> copy;
        Blit expected;
    } cases[] = {
        {"full", [](PBITMAP s) { return display::COPYBMP(s, 1, 2, 3, 4, 5, 3, 4, 6, KEY); },
         {1, 2, 3, 4, 5, 3, 4, 6, KEY}},
        {"sx sy dx dy w h key", [](PBITMAP s) { return display::COPYBMP(s, 4, 3, 1, 2, 5, 4, KEY); },
         {4, 3, 5, 4, 1, 2, 5, 4, KEY}},
        {"sx sy dx dy w h", [](PBITMAP s) { return display::COPYBMP(s, 4, 3, 1, 2, 5, 4); },
         {4, 3, 5, 4, 1, 2, 5, 4, RECORDED_KEY}},
        {"x y w h key", [](PBITMAP s) { return display::COPYBMP(s, 4, 3, 5, 4, KEY); },
         {0, 0, 5, 4, 4, 3, 5, 4, KEY}},
        {"x y key", [](PBITMAP s) { return display::COPYBMP(s, 2, 1, KEY); }, {0, 0, 6, 5, 2, 1, 6, 5, KEY}},
        {"key", [](PBITMAP s) { return display::COPYBMP(s, KEY); }, {0, 0, 6, 5, 0, 0, 6, 5, KEY}},
        {"none", [](PBITMAP s) { return display::COPYBMP(s); }, {0, 0, 6, 5, 0, 0, 6, 5, RECORDED_KEY}},
        {"key 1, no pre-fill", [](PBITMAP s) { return display::COPYBMP(s, 4, 3, 1, 2, 5, 4, 1); },
         {4, 3, 5, 4, 1, 2, 5, 4, 1}},
        {"scaled", [](PBITMAP s) { return display::COPYBMP(s, 1, 1, 3, 2, 2, 3, 6, 4, KEY); },
         {1, 1, 3, 2, 2, 3, 6, 4, KEY}},
    };
    for (const Case& c : cases) {
        BitmapPtr source = make_source();
        BitmapPtr copy(c.copy(source.get()));
        // Stops this test at once on a missing copy, image or context, since the checks below
        // dereference all three.
        ASSERT_TRUE(copy && copy->IMAGE && copy->DC) << c.form;
        // The copy's context must draw into the copy's own image, which must be separate from the
        // source's image.
        EXPECT_EQ(copy->DC->target, copy->IMAGE) << c.form;
        EXPECT_NE(copy->IMAGE, source->IMAGE) << c.form;
        const platform::Surface expected = expected_copy(*source->IMAGE, c.expected);
        EXPECT_EQ(copy->IMAGE->width, 10) << c.form;
        EXPECT_EQ(copy->IMAGE->height, 9) << c.form;
        EXPECT_EQ(copy->IMAGE->pixels, expected.pixels) << c.form;
        EXPECT_EQ(copy->WIDTH, std::uint32_t(c.expected.dw)) << c.form;
        EXPECT_EQ(copy->HEIGHT, std::uint32_t(c.expected.dh)) << c.form;
        EXPECT_EQ(copy->KEYCOLOR, c.expected.key) << c.form;
        EXPECT_TRUE(copy->FILENAME.empty()) << c.form;
        // The source must come out unchanged: a fresh surface with the same pattern is the
        // yardstick.
        const SurfacePtr original(patterned_surface(10, 9));
        EXPECT_EQ(source->IMAGE->pixels, original->pixels) << c.form << ": source changed";
    }
}

// Traced: the source rows are {1, 0x20, 0x30, 0x40} and {0x50, 0x60, 0x70, 0x80}. Copying 2 by 2
// from (0, 0) to (2, 0) with key 1 skips the source's 1. The copy's own 0x30 at (2, 0) therefore
// stays, while the other three destination pixels take 0x20, 0x50 and 0x60.
TEST(CopyBmp, KeyOneLeavesTheCopiedImageWhereTheSourceHasColourOne) {
    // Source rectangle column 0 holds colour 1 at row 0; the copy's own pixel there stays.
    BitmapPtr source(make_bitmap(platform::create_surface(4, 2), 0));
    source->IMAGE->pixels = {1, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80};
    BitmapPtr copy(display::COPYBMP(source.get(), 0, 0, 2, 0, 2, 2, 1));
    const platform::Pixels expected = {1, 0x20, 0x30, 0x20, 0x50, 0x60, 0x50, 0x60};
    EXPECT_EQ(copy->IMAGE->pixels, expected);
    // With any other key the rectangle is pre-filled, so the same blit copies exactly.
    source->IMAGE->pixels[0] = 0x10;
    // With key 0x10, the rectangle is first filled with 0x10. The skipped source pixel of 0x10
    // then still shows as 0x10 at (2, 0).
    BitmapPtr keyed(display::COPYBMP(source.get(), 0, 0, 2, 0, 2, 2, 0x10));
    const platform::Pixels exact = {0x10, 0x20, 0x10, 0x20, 0x50, 0x60, 0x50, 0x60};
    EXPECT_EQ(keyed->IMAGE->pixels, exact);
    // The pre-fill goes through the shared brush, which afterwards holds the key colour.
    EXPECT_EQ(display::detail::BR.null, false) << "the copy replaces the shared brush";
    EXPECT_EQ(display::detail::BR.colour, 0x10u);
}

// A record with a context but no image: COPYBMP must read the pixels through the context's target
// surface, at the record's size of 6 by 4.
TEST(CopyBmp, WindowRecordTakesTheNoImagePath) {
    // The window record has no image of its own: its context draws on the window.
    SurfacePtr window(filled_surface(6, 4, 0x00445566));
    // Index 7 is (1, 1) in a 6-wide surface. This one distinct pixel shows whether rows and
    // columns are copied in their places.
    window->pixels[7] = 0x00ABCDEF;
    platform::Context window_context;
    window_context.target = window.get();
    display::BITMAPREC record;
    record.DC = &window_context;
    record.WIDTH = 6;
    record.HEIGHT = 4;
    record.KEYCOLOR = 1;
    BitmapPtr back(display::COPYBMP(&record));
    ASSERT_TRUE(back && back->IMAGE);
    EXPECT_EQ(back->IMAGE->width, 6);
    EXPECT_EQ(back->IMAGE->height, 4);
    EXPECT_EQ(back->IMAGE->pixels, window->pixels);
    EXPECT_EQ(back->KEYCOLOR, 1u);
}

TEST(CopyBmp, AbsurdRecordedSizesAllocateNothing) {
    struct Case {
        std::uint32_t width, height;
    } cases[] = {{100000, 100000}, {0xFFFFFFFFu, 4}, {4, 0x80000000u}, {0, 4}};
    for (const Case& c : cases) {
        BitmapPtr no_image(make_bitmap(nullptr, 0));
        no_image->WIDTH = c.width;
        no_image->HEIGHT = c.height;
        BitmapPtr copy(display::COPYBMP(no_image.get()));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->IMAGE, nullptr) << c.width << "x" << c.height;
        BitmapPtr dest(make_bitmap(filled_surface(4, 4, BACKGROUND), 0));
        // Drawing such a copy must leave the destination untouched.
        display::DRAWBMP(copy.get(), dest.get());
        for (platform::Colour p : dest->IMAGE->pixels) EXPECT_EQ(p, BACKGROUND);
    }
    // A null source gives no record at all.
    EXPECT_EQ(display::COPYBMP(nullptr), nullptr);
}

// cut_bmp holds what COPYBMP(src, sx, sy, 0, 0, w, h) holds within w by h: the corner
// of the copy, no larger than the source's image.
TEST(CutBmp, HoldsTheCornerOfTheWholeCopy) {
    struct Case {
        const char* what;
        std::uint32_t sx, sy, w, h;
        platform::Colour key;
        int width, height;  // the cut's image
    } cases[] = {
        {"inside", 2, 3, 4, 3, RECORDED_KEY, 4, 3},
        {"across the source's edge", 7, 6, 5, 4, RECORDED_KEY, 5, 4},
        {"wider than the source", 0, 1, 12, 2, RECORDED_KEY, 10, 2},
        {"key 1: the copy's own pixels show through", 4, 3, 5, 4, platform::NO_COLOUR, 5, 4},
    };
    // In "across the source's edge", the cut starts at (7, 6) and is 5 by 4, but only 3 by 3 of it
    // lies inside the 10 by 9 image. In "wider than the source", the recorded width stays 12 while
    // the image is only 10 wide.
    for (const Case& c : cases) {
        BitmapPtr source = make_source();
        source->KEYCOLOR = c.key;
        // Sets pixel (5, 3) to NO_COLOUR, so the last case has a source pixel the keyed blit skips
        // and the copy's own pixel shows through.
        source->IMAGE->pixels[3 * 10 + 5] = platform::NO_COLOUR;
        BitmapPtr whole(display::COPYBMP(source.get(), c.sx, c.sy, 0, 0, c.w, c.h));
        BitmapPtr cut(display::cut_bmp(source.get(), c.sx, c.sy, c.w, c.h));
        ASSERT_TRUE(cut && cut->IMAGE && cut->DC) << c.what;
        EXPECT_EQ(cut->DC->target, cut->IMAGE) << c.what;
        ASSERT_EQ(cut->IMAGE->width, c.width) << c.what;
        ASSERT_EQ(cut->IMAGE->height, c.height) << c.what;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                EXPECT_EQ(at(*cut->IMAGE, x, y), at(*whole->IMAGE, x, y)) << c.what << " at " << x << "," << y;
        EXPECT_EQ(cut->WIDTH, c.w) << c.what;
        EXPECT_EQ(cut->HEIGHT, c.h) << c.what;
        EXPECT_EQ(cut->KEYCOLOR, c.key) << c.what;
    }
}

TEST(CutBmp, WithoutAnImage) {
    BitmapPtr blank(make_bitmap(nullptr, 0));
    blank->WIDTH = 3;
    blank->HEIGHT = 5;
    // Without an image, the recorded 3 by 5 stands in for the image size. A 4 by 4 cut therefore
    // gets a 3 by 4 image, all 0.
    BitmapPtr cut(display::cut_bmp(blank.get(), 0, 0, 4, 4));
    ASSERT_TRUE(cut && cut->IMAGE);
    EXPECT_EQ(cut->IMAGE->width, 3);
    EXPECT_EQ(cut->IMAGE->height, 4);
    for (platform::Colour p : cut->IMAGE->pixels) EXPECT_EQ(p, 0u);
    // A file that did not decode has nothing to copy.
    blank->load_problem = "not a picture";
    BitmapPtr none(display::cut_bmp(blank.get(), 0, 0, 4, 4));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->IMAGE, nullptr);
    EXPECT_EQ(display::cut_bmp(nullptr, 0, 0, 4, 4), nullptr);
}

// ---- LOADBMP ------------------------------------------------------------------------

std::vector<unsigned char> with_u32(std::vector<unsigned char> bytes, std::size_t at, std::uint32_t value) {
    // Writes value little-endian at offset at, as BMP header fields are stored.
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<unsigned char>(value >> (8 * k));
    return bytes;
}

// An OS/2 file: the 12-byte core header with 16-bit sizes and no key field, 24 bits.
std::vector<unsigned char> core_bmp_bytes(int width, int height) {
    // Rows are padded to 4 bytes: width 5 gives (120 + 31) / 32 * 4 = 16 bytes. Every byte starts
    // as 0x40, so all pixels match.
    const std::size_t row_bytes = (static_cast<std::size_t>(width) * 24 + 31) / 32 * 4;
    std::vector<unsigned char> bytes(26 + row_bytes * height, 0x40);
    // The pixel offset 26 is at offset 10 and the core header size 12 is at 14. Width and height
    // are 16-bit fields at 18 and 20, followed by 1 plane and 24 bits. Size, width and height are
    // written as single bytes, so they must stay under 256.
    const unsigned char header[26] = {'B', 'M', static_cast<unsigned char>(bytes.size()), 0, 0, 0, 0, 0, 0, 0, 26, 0,
                                      0, 0, 12, 0, 0, 0, static_cast<unsigned char>(width), 0,
                                      static_cast<unsigned char>(height), 0, 1, 0, 24, 0};
    std::copy(std::begin(header), std::end(header), bytes.begin());
    return bytes;
}

TEST(LoadBmp, HeaderGivesSizeAndKey) {
    TempDir dir;
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        std::uint32_t width, height;
        platform::Colour key;
    } cases[] = {
        {"bottom-up 24 bits", bmp_bytes(24, 7, 5, false, 0x00123456), 7, 5, 0x00123456},
        {"top-down 32 bits", bmp_bytes(32, 7, 5, true, 0x00000001), 7, 5, 1},
        {"palette, no key", bmp_bytes(8, 3, 9, false), 3, 9, 0},
        {"OS/2 core header", core_bmp_bytes(5, 3), 5, 3, 0},
    };
    // The header's key becomes KEYCOLOR; without a key field, as in the palette and OS/2 cases, it
    // is 0. FILENAME keeps the path exactly as given.
    for (const Case& c : cases) {
        const std::string path = dir.write("image.bmp", c.bytes);
        BitmapPtr bitmap(display::LOADBMP(path));
        ASSERT_TRUE(bitmap && bitmap->IMAGE && bitmap->DC) << c.what;
        EXPECT_EQ(bitmap->DC->target, bitmap->IMAGE) << c.what;
        EXPECT_EQ(bitmap->WIDTH, c.width) << c.what;
        EXPECT_EQ(bitmap->HEIGHT, c.height) << c.what;
        EXPECT_EQ(bitmap->KEYCOLOR, c.key) << c.what;
        EXPECT_EQ(bitmap->FILENAME, path) << c.what;
        EXPECT_EQ(bitmap->IMAGE->width, int(c.width)) << c.what;
    }
}

TEST(LoadBmp, KeyArgumentOverridesTheHeader) {
    TempDir dir;
    const std::string path = dir.write("image.bmp", bmp_bytes(24, 4, 4, false, 0x00123456));
    // The key argument replaces the header's 0x00123456, even though 0 is the value a missing key
    // would give.
    BitmapPtr bitmap(display::LOADBMP(path, 0x00000000));
    EXPECT_EQ(bitmap->KEYCOLOR, 0u);
    // The key then governs the short blit forms.
    BitmapPtr dest(make_bitmap(filled_surface(4, 4, BACKGROUND), 0));
    display::DRAWBMP(bitmap.get(), dest.get());
    // With key 0, the image's pixel at (1, 0) is drawn, and it matches pattern(1, 0).
    EXPECT_EQ(at(*dest->IMAGE, 1, 0), pattern(1, 0));
}

TEST(LoadBmp, BackslashNameAndLongNameIsCut) {
    TempDir dir;
    const std::string folder(120, 'd'), file(120, 'f');
    dir.write(folder + "/" + folder + "/" + file + ".bmp", bmp_bytes(24, 2, 2, false));
    // Backslash separators must still find the file. The name runs to more than 255 characters:
    // the folder path plus 3 × 121 + 4.
    const std::string name = dir.path.string() + "\\" + folder + "\\" + folder + "\\" + file + ".bmp";
    ASSERT_GT(name.size(), 255u);
    BitmapPtr bitmap(display::LOADBMP(name));
    ASSERT_TRUE(bitmap->IMAGE);
    // FILENAME keeps only the first 255 characters, while the file itself still loads.
    EXPECT_EQ(bitmap->FILENAME, name.substr(0, 255));
}

TEST(LoadBmp, MissingOrShortFilesThrowNamingTheFile) {
    TempDir dir;
    const std::vector<unsigned char> good = bmp_bytes(24, 4, 4, false);
    const std::vector<unsigned char> core = core_bmp_bytes(5, 3);
    struct Case {
        const char* what;
        std::string path;
        std::string problem;
    } cases[] = {
        {"missing", (dir.path / "blank.bmp").string(), "cannot open: No such file or directory"},
        {"empty", dir.write("empty.bmp", {}), "file too short for a BMP header"},
        {"cut before the key field",
         dir.write("short.bmp", std::vector<unsigned char>(good.begin(), good.begin() + 53)),
         "file too short for a BMP header"},
        {"cut inside a core header", dir.write("core.bmp", std::vector<unsigned char>(core.begin(), core.begin() + 25)),
         "file too short for a BMP header"},
        {"a folder", (dir.path / "folder.bmp").string(),
         std::string(test_support::FOLDER_AS_FILE_STEP) + ": " + test_support::FOLDER_AS_FILE_ERROR},
    };
    // Created before the loop, so the "a folder" case opens a folder at a picture's name.
    std::filesystem::create_directory(dir.path / "folder.bmp");
    for (const Case& c : cases) {
        try {
            BitmapPtr bitmap(display::LOADBMP(c.path));
            // Reached only if LOADBMP returned without throwing.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const display::IoError& error) {
            // The message is always the path, a colon, and then the problem.
            EXPECT_EQ(std::string(error.what()), c.path + ": " + c.problem) << c.what;
        }
    }
}

TEST(LoadBmp, UndecodablePixelsGiveARecordWithoutImage) {
    TempDir dir;
    const std::vector<unsigned char> good = bmp_bytes(24, 4, 4, false, 0x00ABCDEF);
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        std::uint32_t width, height;
    } cases[] = {
        {"header only", std::vector<unsigned char>(good.begin(), good.begin() + 54), 4, 4},
        {"huge", with_u32(with_u32(good, 18, 100000), 22, 100000), 100000, 100000},
        {"negative width", with_u32(good, 18, static_cast<std::uint32_t>(-5)), static_cast<std::uint32_t>(-5), 4},
        {"not a BMP", with_u32(good, 0, 0x12345678), 4, 4},
    };
    for (const Case& c : cases) {
        BitmapPtr bitmap(display::LOADBMP(dir.write("bad.bmp", c.bytes)));
        ASSERT_TRUE(bitmap) << c.what;
        EXPECT_EQ(bitmap->IMAGE, nullptr) << c.what;
        EXPECT_EQ(bitmap->WIDTH, c.width) << c.what;
        EXPECT_EQ(bitmap->HEIGHT, c.height) << c.what;
        // The header's key is kept even though the pixels did not decode.
        EXPECT_EQ(bitmap->KEYCOLOR, 0x00ABCDEFu) << c.what;
        EXPECT_FALSE(bitmap->load_problem.empty()) << c.what;
        // Copying and drawing such a record neither allocates its claimed size nor draws.
        BitmapPtr copy(display::COPYBMP(bitmap.get()));
        EXPECT_EQ(copy->IMAGE, nullptr) << c.what;
        BitmapPtr dest(make_bitmap(filled_surface(4, 4, BACKGROUND), 0));
        display::DRAWBMP(bitmap.get(), dest.get());
        for (platform::Colour p : dest->IMAGE->pixels) EXPECT_EQ(p, BACKGROUND) << c.what;
    }
}

}  // namespace
