// The fields of a BMP file's headers that decide its size, read as the header's own
// size calls for: 16-bit sizes in the 12-byte core header of OS/2 files, 32-bit
// sizes (a negative height for top-down rows) in every later header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct BmpHeader {
    std::uint32_t pixel_offset = 0;  // where the pixel array starts in the file
    std::uint32_t info_size = 0;     // 12 for the core header, 40 or more for later ones
    std::int64_t width = 0;
    std::int64_t height = 0;         // negative when rows are stored top-down
    std::uint32_t bits = 0;
    std::uint32_t compression = 0;   // 0 in the core header, which has no such field
    std::optional<std::uint32_t> important;  // important colours, when the header has them
};

// Bytes of the file that hold every field above (the core header ends sooner).
constexpr std::size_t BMP_HEADER_BYTES = 54;
constexpr std::size_t BMP_CORE_HEADER_BYTES = 26;

// Reads the headers from the first count bytes of a file; nothing when they are too
// few for the fields its header size calls for. The "BM" mark is not looked at.
std::optional<BmpHeader> read_bmp_header(const unsigned char* bytes, std::size_t count);

// Why a file of file_size bytes with this header cannot be decoded within the picture
// limits; empty when it can be tried.
std::string bmp_header_problem(const BmpHeader& header, std::int64_t file_size);

}  // namespace platform
