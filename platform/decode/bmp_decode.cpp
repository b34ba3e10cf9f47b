// BMP files into surfaces, for every build: the file is opened and its header checked
// here, so that a corrupt size never makes a decoder allocate a huge picture for a
// small file and pixels cut short are refused rather than read as black; the pixels
// are then decoded by the pixel decoder (bmp_pixels.h).
#include "platform/decode/bmp_decode.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/decode/bmp_header.h"
#include "platform/decode/bmp_pixels.h"
#include "platform/paths.h"

namespace platform {

namespace {

using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::int64_t file_size(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(file);
    return std::fseek(file, 0, SEEK_SET) == 0 ? size : -1;
}

// Why the file's header rules out decoding it; empty when the decoder may try.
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
    return decode_bmp_pixels(file.get(), problem);
}

}  // namespace

Surface* surface_from_rgba(const unsigned char* rgba, int width, int height, std::size_t pitch,
                           std::string& problem) {
    Surface* surface = create_surface(width, height);
    if (!surface) {
        problem = "out of memory";
        return nullptr;
    }
    Colour* out = surface->pixels.data();
    for (int y = 0; y < height; ++y) {
        const unsigned char* in = rgba + std::size_t(y) * pitch;
        for (int x = 0; x < width; ++x, in += 4) {
            *out++ = in[0] | in[1] << 8 | static_cast<Colour>(in[2]) << 16;
        }
    }
    touch(*surface);
    return surface;
}

Surface* decode_bmp(const std::string& path, std::string* problem) {
    std::string why;
    Surface* surface = decode(native_path(path), why);
    if (problem) *problem = why;
    return surface;
}

}  // namespace platform
