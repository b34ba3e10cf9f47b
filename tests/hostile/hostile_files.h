// Recipes for hostile asset files: BMP and WAV files built field by field, so that
// each case says in a line what is wrong with it (a header that lies about its size,
// a rate of 1 Hz, a data chunk larger than the file) instead of shipping a binary.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hostile {

using Bytes = std::vector<std::uint8_t>;

struct Bmp {
    std::uint32_t info_size = 40;  // 12: the OS/2 core header with 16-bit sizes
    std::int32_t width = 8;
    std::int32_t height = 8;
    std::uint16_t bits = 24;
    std::uint32_t compression = 0;  // 1: RLE8
    // Pixel bytes written after the headers (and the palette at 8 bits or fewer):
    // -1 for exactly what the size calls for, otherwise this many.
    std::int64_t pixel_bytes = -1;
    std::uint8_t fill = 0xFF;       // value of every pixel byte
};

struct Wav {
    std::uint16_t tag = 1;  // 1: PCM
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 8;
    std::uint32_t data_bytes = 1000;  // bytes present
    // The size the data chunk declares; 0 for the bytes present.
    std::uint32_t declared = 0;
};

Bytes bmp(const Bmp& recipe);
// An RLE8 picture of any declared size whose pixel data is just "end of bitmap".
Bytes rle8_end_only(std::int32_t width, std::int32_t height);
Bytes wav(const Wav& recipe);

void write(const std::string& path, const Bytes& bytes);

}  // namespace hostile
