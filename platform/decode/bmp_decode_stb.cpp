// BMP files into surfaces over stb_image, for the build without SDL (Windows): every
// depth and row order of uncompressed and bit-field files, the kinds our pictures
// use. The header is checked first, as for SDL's loader, so that a corrupt size never
// makes the decoder allocate a huge picture for a small file, and pixels cut short are
// refused rather than read as black.
#include "platform/decode/bmp_decode.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#define STBI_MAX_DIMENSIONS platform::MAX_SURFACE_SIDE
#include <stb/stb_image.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/decode/bmp_header.h"
#include "platform/paths.h"

namespace platform {

namespace {

using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::int64_t file_size(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(file);
    return std::fseek(file, 0, SEEK_SET) == 0 ? size : -1;
}

// Why the file's header rules out decoding it; empty when stb_image may try.
std::string header_problem(std::FILE* file) {
    const std::int64_t size = file_size(file);
    unsigned char bytes[BMP_HEADER_BYTES] = {};
    const std::size_t got = std::fread(bytes, 1, sizeof bytes, file);
    if (got < 2 || bytes[0] != 'B' || bytes[1] != 'M') return "not a BMP file";
    const std::optional<BmpHeader> header = read_bmp_header(bytes, got);
    if (!header) return "too short for its header";
    return bmp_header_problem(*header, size);
}

Surface* decode(const std::string& path, std::string& problem) {
    const FilePtr file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        problem = std::string("cannot open: ") + std::strerror(errno);
        return nullptr;
    }
    problem = header_problem(file.get());
    if (problem.empty() && std::fseek(file.get(), 0, SEEK_SET) != 0) problem = "cannot read";
    if (!problem.empty()) return nullptr;
    int width = 0, height = 0, channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
        stbi_load_from_file(file.get(), &width, &height, &channels, 4), &stbi_image_free);
    if (!rgba) {
        problem = std::string("the pixels cannot be decoded: ") + stbi_failure_reason();
        return nullptr;
    }
    Surface* surface = create_surface(width, height);
    if (!surface) {
        problem = "out of memory";
        return nullptr;
    }
    const stbi_uc* in = rgba.get();
    for (Colour& out : surface->pixels) {
        out = in[0] | in[1] << 8 | static_cast<Colour>(in[2]) << 16;
        in += 4;
    }
    touch(*surface);
    return surface;
}

}  // namespace

Surface* decode_bmp(const std::string& path, std::string* problem) {
    std::string why;
    Surface* surface = decode(native_path(path), why);
    if (problem) *problem = why;
    return surface;
}

}  // namespace platform
