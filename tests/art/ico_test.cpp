// The Windows icon file: its directory points at each picture, small pictures are
// bitmaps stored bottom row first with a mask that marks the transparent pixels, and
// the 256-pixel one is a PNG (which the directory's size byte writes as 0).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tools/ico_write.h"

namespace {

std::uint32_t read16(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | b[at + 1] << 8; }
std::uint32_t read32(const std::vector<std::uint8_t>& b, std::size_t at) { return read16(b, at) | read16(b, at + 2) << 16; }

// A size by size picture, transparent but for an opaque red top-left pixel.
ico::Picture picture(int size) {
    ico::Picture p{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 0)};
    p.rgba[0] = 0xFF;
    p.rgba[3] = 0xFF;
    return p;
}

TEST(IcoWrite, DirectoryBitmapsMasksAndTheLargePng) {
    const std::vector<std::uint8_t> file = ico::encode({picture(16), picture(256)});
    ASSERT_GE(file.size(), 6u + 2 * 16);
    EXPECT_EQ(read16(file, 0), 0u);
    EXPECT_EQ(read16(file, 2), 1u);  // an icon
    ASSERT_EQ(read16(file, 4), 2u);

    // Entries: width and height bytes, then size and offset; the pictures follow one
    // another to the end of the file.
    std::size_t expected_offset = 6 + 2 * 16;
    for (std::size_t i = 0; i < 2; ++i) {
        const std::size_t entry = 6 + 16 * i;
        const std::uint8_t side = i == 0 ? 16 : 0;
        EXPECT_EQ(file[entry], side);
        EXPECT_EQ(file[entry + 1], side);
        EXPECT_EQ(read16(file, entry + 6), 32u);
        EXPECT_EQ(read32(file, entry + 12), expected_offset) << "entry " << i;
        expected_offset += read32(file, entry + 8);
    }
    EXPECT_EQ(expected_offset, file.size());

    // The 16-pixel bitmap: header, 16 rows of BGRA from the bottom, then the mask.
    const std::size_t bmp = read32(file, 6 + 12);
    EXPECT_EQ(read32(file, bmp), 40u);
    EXPECT_EQ(read32(file, bmp + 4), 16u);
    EXPECT_EQ(read32(file, bmp + 8), 32u);  // twice the height: colours and mask
    const std::size_t top_row = bmp + 40 + 15 * 16 * 4;
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + top_row, file.begin() + top_row + 4),
              (std::vector<std::uint8_t>{0x00, 0x00, 0xFF, 0xFF}));
    const std::size_t mask = bmp + 40 + 16 * 16 * 4;  // rows of 4 bytes, bottom first
    EXPECT_EQ(file[mask], 0xFF);                       // bottom row: all transparent
    EXPECT_EQ(file[mask + 15 * 4], 0x7F);              // top row: the first pixel shows
    EXPECT_EQ(read32(file, 6 + 8), 40u + 16 * 16 * 4 + 16 * 4);

    const std::size_t png = read32(file, 6 + 16 + 12);
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + png, file.begin() + png + 4),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}));
}

}  // namespace
