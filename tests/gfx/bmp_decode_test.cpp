// BMP decoding: every depth and row order our pictures may use comes out as 0x00BBGGRR
// pixels at the image's natural size; files that cannot be decoded give null.
#include <gtest/gtest.h>

#include "platform/decode/asset_limits.h"
#include "platform/decode/bmp_decode.h"
#include "tests/gfx/fixtures.h"

namespace {

using namespace gfx_test;

// Five depths times two row orders gives ten files, each decoded and compared pixel by pixel with
// bmp_colour for its depth, so a fault in one combination cannot hide behind a passing one.
TEST(DecodeBmp, EveryDepthAndRowOrder) {
    const int depths[] = {1, 4, 8, 24, 32};
    TempDir dir;
    for (int bits : depths) {
        for (bool top_down : {false, true}) {
            // Odd width so that rows need padding at every depth.
            const std::string path = dir.write("image.bmp", bmp_bytes(bits, 13, 6, top_down));
            platform::Surface* surface = platform::decode_bmp(path);
            // ASSERT ends the test at the first combination that fails, and the streamed depth and
            // row order say which one it was.
            ASSERT_NE(surface, nullptr) << bits << " bits, top-down " << top_down;
            ASSERT_EQ(surface->width, 13);
            ASSERT_EQ(surface->height, 6);
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 13; ++x)
                    ASSERT_EQ(at(*surface, x, y), bmp_colour(bits, x, y))
                        << bits << " bits, top-down " << top_down << " at " << x << "," << y;
            // Released inside the loop because each pass writes image.bmp again and decodes a new
            // surface from it.
            platform::release_surface(surface);
        }
    }
}

// The file is written under forward-slash names, then opened through a name whose separators after
// the directory are backslashes; a width of 3 shows that this file is the one that decoded.
TEST(DecodeBmp, BackslashNamesAreOpened) {
    TempDir dir;
    dir.write("image/small.bmp", bmp_bytes(24, 3, 2, false));
    const std::string name = dir.path.string() + "\\image\\small.bmp";
    platform::Surface* surface = platform::decode_bmp(name);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->width, 3);
    platform::release_surface(surface);
}

// Stores value little-endian in the four bytes from offset at of a copy of bytes, so each case
// patches its own copy: 100000 at 18 writes 0xA0, 0x86, 0x01, 0x00 into bytes 18 to 21. Offset at
// + 3 must lie inside the vector.
std::vector<unsigned char> with_u32(std::vector<unsigned char> bytes, std::size_t at, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<unsigned char>(value >> (8 * k));
    return bytes;
}

// One picture is MAX_PICTURE_SIDE wide and 1 high, the other the reverse, so in both the area
// equals MAX_PICTURE_SIDE, which the check on the product confirms whichever side is the long one.
TEST(DecodeBmp, PicturesAtTheSideLimitDecode) {
    TempDir dir;
    for (const auto& [w, h] : {std::pair{platform::MAX_PICTURE_SIDE, 1}, std::pair{1, platform::MAX_PICTURE_SIDE}}) {
        platform::Surface* surface = platform::decode_bmp(dir.write("edge.bmp", bmp_bytes(8, w, h, false)));
        ASSERT_NE(surface, nullptr) << w << " by " << h;
        EXPECT_EQ(surface->width * surface->height, platform::MAX_PICTURE_SIDE);
        platform::release_surface(surface);
    }
}

// The patched offsets 18, 22, 28 and 30 hold width, height, bit count and compression in the BMP
// info header after the 14-byte file header; 54 bytes is both headers together, so "header only"
// has no pixels at all.
TEST(DecodeBmp, UndecodableFilesGiveNull) {
    const std::vector<unsigned char> good = bmp_bytes(24, 4, 4, false);
    std::vector<unsigned char> truncated = good;
    truncated.resize(good.size() - 10);
    std::vector<unsigned char> wrong_magic = good;
    wrong_magic[0] = 'X';
    std::vector<unsigned char> garbage(300);
    // Bytes k * 97 + 13, cut to eight bits, fill the file; the first two then become BM so the
    // magic check passes and the file must be refused on what follows.
    for (std::size_t k = 0; k < garbage.size(); ++k) garbage[k] = static_cast<unsigned char>(k * 97 + 13);
    garbage[0] = 'B';
    garbage[1] = 'M';
    // At 24 bits a 4000 by 4000 image needs 12000 bytes a row, already a multiple of four, so
    // 48000000 bytes of pixels against the 48 that a 4 by 4 file holds.
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"header only", std::vector<unsigned char>(good.begin(), good.begin() + 54)},
        {"pixels cut short", truncated},
        {"not a BMP", wrong_magic},
        {"garbage", garbage},
        {"huge", with_u32(with_u32(good, 18, 100000), 22, 100000)},
        {"wide beyond the cap", with_u32(good, 18, platform::MAX_SURFACE_SIDE + 1)},
        {"negative width", with_u32(good, 18, static_cast<std::uint32_t>(-4))},
        {"zero height", with_u32(good, 22, 0)},
        {"within the caps but longer than the file", with_u32(with_u32(good, 18, 4000), 22, 4000)},
        {"unknown depth", with_u32(good, 28, 7)},
        {"a side beyond the picture limit", with_u32(bmp_bytes(8, platform::MAX_PICTURE_SIDE + 1, 1, false), 22, 1)},
        {"more pixels than the picture limit", bmp_bytes(8, 2049, 2048, false)},
        {"RLE8 within the limits", with_u32(good, 30, 1)},
        {"bit fields at 24 bits", with_u32(good, 30, 3)},
        {"RLE8 declaring 4096 by 4096", with_u32(with_u32(with_u32(good, 18, 4096), 22, 4096), 30, 1)},
    };
    TempDir dir;
    for (const Case& c : cases) {
        // Every case rewrites bad.bmp, so the decoder always reads the bytes of the case being
        // checked.
        const std::string path = dir.write("bad.bmp", c.bytes);
        platform::Surface* surface = platform::decode_bmp(path);
        EXPECT_EQ(surface, nullptr) << c.what;
        platform::release_surface(surface);
    }
    // A path that names no file gives null as well.
    EXPECT_EQ(platform::decode_bmp((dir.path / "missing.bmp").string()), nullptr);
}

}  // namespace
