// BMP files into surfaces, over SDL's BMP loader (every depth and row order SDL
// reads). Needs no SDL_Init. The header is checked first, so that a corrupt size
// never makes SDL allocate a huge surface for a small file.
#include <SDL.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/decode/bmp_decode.h"
#include "platform/decode/bmp_header.h"
#include "platform/paths.h"

namespace platform {

namespace {

// Why the file's header rules out decoding it; empty when SDL may try.
std::string header_problem(SDL_RWops* file) {
    unsigned char bytes[BMP_HEADER_BYTES] = {};
    const std::size_t got = SDL_RWread(file, bytes, 1, sizeof bytes);
    if (got < 2 || bytes[0] != 'B' || bytes[1] != 'M') return "not a BMP file";
    const std::optional<BmpHeader> header = read_bmp_header(bytes, got);
    if (!header) return "too short for its header";
    return bmp_header_problem(*header, SDL_RWsize(file));
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SdlSurface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The file opened and its header checked, or null with the problem.
SDL_RWops* open_checked(const std::string& path, std::string& problem) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        problem = std::string("cannot open: ") + std::strerror(errno);
        return nullptr;
    }
    problem = header_problem(file);
    if (problem.empty() && SDL_RWseek(file, 0, RW_SEEK_SET) != 0) problem = "cannot read";
    if (problem.empty()) return file;
    SDL_RWclose(file);
    return nullptr;
}

// The file's pixels as ABGR8888. The file's own surface is freed on the way out, so
// that at most two picture-sized buffers exist at once.
SdlSurface load_abgr(SDL_RWops* file) {
    const SdlSurface loaded(SDL_LoadBMP_RW(file, 1));
    if (!loaded) return nullptr;
    return SdlSurface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0));
}

Surface* to_surface(const SDL_Surface& abgr) {
    Surface* surface = create_surface(abgr.w, abgr.h);
    if (!surface) return nullptr;
    const auto* bytes = static_cast<const unsigned char*>(abgr.pixels);
    for (int y = 0; y < abgr.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(bytes + std::size_t(y) * abgr.pitch);
        Colour* out = surface->pixels.data() + std::size_t(y) * abgr.w;
        // ABGR8888 is a packed 0xAABBGGRR value: dropping alpha leaves our colour.
        for (int x = 0; x < abgr.w; ++x) out[x] = row[x] & 0x00FFFFFFu;
    }
    return surface;
}

Surface* decode(const std::string& path, std::string& problem) {
    SDL_RWops* file = open_checked(path, problem);
    if (!file) return nullptr;
    const SdlSurface abgr = load_abgr(file);
    if (!abgr) {
        problem = std::string("the pixels cannot be decoded: ") + SDL_GetError();
        return nullptr;
    }
    Surface* surface = to_surface(*abgr);
    if (!surface) problem = "out of memory";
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
