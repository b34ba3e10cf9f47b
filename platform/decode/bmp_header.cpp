// Reading and checking a BMP file's size fields before any pixel is decoded.
#include "platform/decode/bmp_header.h"

#include "platform/decode/asset_limits.h"
#include "platform/decode/little_endian.h"

namespace platform {

namespace {

// An info_size of exactly 12 selects the core header layout. Any other value is read with the
// 32-bit layout.
constexpr std::uint32_t CORE_HEADER_SIZE = 12;
constexpr std::uint32_t NO_COMPRESSION = 0;
constexpr std::uint32_t RLE8 = 1;
constexpr std::uint32_t RLE4 = 2;
constexpr std::uint32_t BIT_FIELDS = 3;

// What the pixel decoder reads: every depth of a plain pixel array, and bit fields of
// 16 or 32 bits; empty when it can read this.
std::string unsupported(const BmpHeader& header) {
    // The checks run in this order, so a file with both an odd depth and RLE compression is
    // reported for its depth.
    const std::uint32_t bits = header.bits;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return std::to_string(bits) + "-bpp BMP images are not supported";
    if (header.compression == RLE8 || header.compression == RLE4)
        return "RLE-compressed BMP images are not supported";
    if (header.compression == BIT_FIELDS && bits != 16 && bits != 32)
        return "bit fields of " + std::to_string(bits) + " bits a pixel are not supported";
    if (header.compression != NO_COMPRESSION && header.compression != BIT_FIELDS)
        return "BMP images of compression " + std::to_string(header.compression) +
               " are not supported";
    return "";
}

}  // namespace

std::optional<BmpHeader> read_bmp_header(const unsigned char* bytes, std::size_t count) {
    // This check alone covers the core header's reads, which end at bytes + 25. The longer layout
    // needs the second check before it reads up to bytes + 53.
    if (count < BMP_CORE_HEADER_BYTES) return std::nullopt;
    BmpHeader header;
    header.pixel_offset = read_u32(bytes + 10);
    header.info_size = read_u32(bytes + 14);
    if (header.info_size == CORE_HEADER_SIZE) {
        header.width = read_u16(bytes + 18);
        header.height = read_u16(bytes + 20);
        header.bits = read_u16(bytes + 24);
        return header;
    }
    if (count < BMP_HEADER_BYTES) return std::nullopt;
    // Casting through int32_t before widening keeps a negative height (top-down rows) negative,
    // instead of turning it into a value of 2^31 or more.
    header.width = static_cast<std::int32_t>(read_u32(bytes + 18));
    header.height = static_cast<std::int32_t>(read_u32(bytes + 22));
    header.bits = read_u16(bytes + 28);
    header.compression = read_u32(bytes + 30);
    header.important = read_u32(bytes + 50);
    return header;
}

std::string bmp_header_problem(const BmpHeader& header, std::int64_t file_size) {
    const std::int64_t width = header.width;
    // The height is made positive so that top-down files are measured like bottom-up ones.
    const std::int64_t height = header.height < 0 ? -header.height : header.height;
    const std::string size = std::to_string(width) + " by " + std::to_string(height);
    if (width <= 0 || height <= 0) return "the header gives an empty picture (" + size + ")";
    if (width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE ||
        width * height > MAX_PICTURE_PIXELS) {
        return "the header's " + size + " pixels are beyond the limit (a side of at most " +
               std::to_string(MAX_PICTURE_SIDE) + ", " + std::to_string(MAX_PICTURE_PIXELS) +
               " pixels in all)";
    }
    const std::string problem = unsupported(header);
    if (!problem.empty()) return "the pixels cannot be decoded: " + problem;
    // Each row is padded to a multiple of 4 bytes. For example, 10 pixels of 24 bits are 240 bits,
    // and (240 + 31) / 32 * 4 = 32 bytes, not 30.
    const std::int64_t row_bytes = (width * header.bits + 31) / 32 * 4;
    // Only uncompressed and bit-field files get this far, so the pixel array is exactly row_bytes
    // times the number of rows. A file that ends before pixel_offset plus that length is refused.
    if (header.pixel_offset + row_bytes * height > file_size)
        return "the file is too short for the " + size + " pixels its header gives";
    return "";
}

}  // namespace platform
