// BMP pixels over stb_image, on every platform: every depth and row order of
// uncompressed and bit-field files, the kinds our pictures use.
#include "platform/decode/bmp_pixels.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#define STBI_MAX_DIMENSIONS platform::MAX_SURFACE_SIDE
#include <stb/stb_image.h>

#include <memory>

namespace platform {

Surface* decode_bmp_pixels(std::FILE* file, std::string& problem) {
    int width = 0, height = 0, channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
        stbi_load_from_file(file, &width, &height, &channels, 4), &stbi_image_free);
    if (!rgba) {
        problem = std::string("the pixels cannot be decoded: ") + stbi_failure_reason();
        return nullptr;
    }
    return surface_from_rgba(rgba.get(), width, height, std::size_t(width) * 4, problem);
}

}  // namespace platform
