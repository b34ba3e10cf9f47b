// BMP pixels over SDL's BMP loader (every depth and row order SDL reads). Needs no
// SDL_Init.
#include <SDL.h>

#include <memory>

#include "platform/decode/bmp_pixels.h"

namespace platform {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SdlSurface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The file's pixels as R, G, B, A bytes. The file's own surface is freed on the way
// out, so that at most two picture-sized buffers exist at once.
SdlSurface load_rgba(std::FILE* file) {
    SDL_RWops* source = SDL_RWFromFP(file, SDL_FALSE);  // the caller closes the file
    if (!source) return nullptr;
    const SdlSurface loaded(SDL_LoadBMP_RW(source, 1));
    if (!loaded) return nullptr;
    return SdlSurface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

}  // namespace

Surface* decode_bmp_pixels(std::FILE* file, std::string& problem) {
    const SdlSurface rgba = load_rgba(file);
    if (!rgba) {
        problem = std::string("the pixels cannot be decoded: ") + SDL_GetError();
        return nullptr;
    }
    return surface_from_rgba(static_cast<const unsigned char*>(rgba->pixels), rgba->w, rgba->h,
                             static_cast<std::size_t>(rgba->pitch), problem);
}

}  // namespace platform
