// BMP files into surfaces, over stb_image on every platform (every depth and row
// order the format has, uncompressed and with bit fields), so that all platforms read
// the same pixels. The header is checked first, so that a corrupt size never makes
// the decoder allocate a huge image for a small file, and so that pixels cut short
// are refused rather than read as black.
#include "platform/decode/bmp_decode.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#define STBI_MAX_DIMENSIONS platform::MAX_SURFACE_SIDE
#include <stb/stb_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/paths.h"

namespace platform {

namespace {

using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::uint32_t read_u32(const unsigned char* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint16_t read_u16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::int64_t file_size(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(file);
    return std::fseek(file, 0, SEEK_SET) == 0 ? size : -1;
}

// Whether the header states a size within the surface caps and, for uncompressed
// pixels, a pixel array that the file is long enough to hold.
bool header_plausible(std::FILE* file) {
    const std::int64_t size = file_size(file);
    unsigned char header[34] = {};
    if (std::fread(header, 1, sizeof header, file) != sizeof header) return false;
    if (header[0] != 'B' || header[1] != 'M') return false;
    const std::uint32_t info_size = read_u32(header + 14);
    std::int64_t width, height, bits, compression = 0;
    if (info_size == 12) {
        width = read_u16(header + 18);
        height = read_u16(header + 20);
        bits = read_u16(header + 24);
    } else {
        width = static_cast<std::int32_t>(read_u32(header + 18));
        height = std::llabs(static_cast<std::int32_t>(read_u32(header + 22)));
        bits = read_u16(header + 28);
        compression = read_u32(header + 30);
    }
    if (width <= 0 || height <= 0 || width > MAX_SURFACE_SIDE || height > MAX_SURFACE_SIDE) return false;
    if (width * height > MAX_SURFACE_PIXELS) return false;
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    if (!uncompressed) return true;
    const std::int64_t row_bytes = (width * bits + 31) / 32 * 4;
    const std::int64_t pixel_offset = read_u32(header + 10);
    return pixel_offset + row_bytes * height <= size;
}

}  // namespace

Surface* decode_bmp(const std::string& path) {
    const FilePtr file(std::fopen(native_path(path).c_str(), "rb"), &std::fclose);
    if (!file || !header_plausible(file.get()) || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        return nullptr;
    }
    int width = 0, height = 0, channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
        stbi_load_from_file(file.get(), &width, &height, &channels, 4), &stbi_image_free);
    if (!rgba) return nullptr;

    Surface* surface = create_surface(width, height);
    if (!surface) return nullptr;
    const stbi_uc* in = rgba.get();
    for (Colour& out : surface->pixels) {
        out = in[0] | in[1] << 8 | static_cast<Colour>(in[2]) << 16;
        in += 4;
    }
    return surface;
}

}  // namespace platform
