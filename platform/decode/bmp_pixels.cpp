// BMP pixels over stb_image, on every platform: every depth and row order of
// uncompressed and bit-field files, the kinds our pictures use.
#include "platform/decode/bmp_pixels.h"

#include <cstddef>
#include <cstring>

#include "platform/pixel_memory.h"

namespace platform {
namespace {

// The decoder's buffers come from pixel memory, which needs a block's size to give it
// back: each buffer starts with its block's size.
constexpr std::size_t HEADER = alignof(std::max_align_t);

void* decoder_take(std::size_t bytes) {
    try {
        auto* block = static_cast<unsigned char*>(take_pixel_memory(bytes + HEADER));
        std::memcpy(block, &bytes, sizeof bytes);
        return block + HEADER;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void decoder_give_back(void* buffer) {
    if (buffer == nullptr) return;
    unsigned char* block = static_cast<unsigned char*>(buffer) - HEADER;
    std::size_t bytes = 0;
    std::memcpy(&bytes, block, sizeof bytes);
    give_back_pixel_memory(block, bytes + HEADER);
}

// (BMP decoding never resizes a buffer, but the decoder asks for a way to.)
[[maybe_unused]] void* decoder_resize(void* buffer, std::size_t old_bytes, std::size_t bytes) {
    void* resized = decoder_take(bytes);
    if (resized != nullptr && buffer != nullptr)
        std::memcpy(resized, buffer, old_bytes < bytes ? old_bytes : bytes);
    if (resized != nullptr) decoder_give_back(buffer);
    return resized;
}

}  // namespace
}  // namespace platform

#define STBI_MALLOC(bytes) platform::decoder_take(bytes)
#define STBI_FREE(buffer) platform::decoder_give_back(buffer)
#define STBI_REALLOC_SIZED(buffer, old_bytes, bytes) \
    platform::decoder_resize(buffer, old_bytes, bytes)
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
