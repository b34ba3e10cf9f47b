// PNG output through stb_image_write. Surfaces hold 0x00BBGGRR per pixel; PNG wants
// the bytes red, green, blue.
#include "platform/png_write.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_DEPRECATION
#include <stb/stb_image_write.h>

namespace platform {

namespace {

// What stb_image_write hands over, appended to a file; a failed write is remembered.
struct Sink {
    // Not owned: put only writes to it, and the caller of write_png closes it.
    std::FILE* file;
    // Once set, later chunks are skipped, so nothing is written after a gap.
    bool failed = false;
};

// Called by stb_image_write with each piece of encoded PNG; context is the Sink.
void put(void* context, void* data, int size) {
    Sink& sink = *static_cast<Sink*>(context);
    if (!sink.failed && std::fwrite(data, 1, static_cast<std::size_t>(size), sink.file) != static_cast<std::size_t>(size)) {
        sink.failed = true;
    }
}

// Both writers check this first; the pixel count must equal width times height (640 by 480 needs
// 307200).
bool has_picture(const platform::Surface& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
}

std::string no_picture(const std::string& path) { return "cannot write " + path + ": the window has no picture yet"; }

}  // namespace

std::string write_png(std::FILE* file, const std::string& path, const platform::Surface& image) {
    if (!has_picture(image)) return no_picture(path);
    const std::size_t count = image.pixels.size();
    std::vector<unsigned char> rgb(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t colour = image.pixels[i];
        // Surfaces hold 0x00BBGGRR, so the low byte is red: 0x00336699 gives 0x99, 0x66, 0x33.
        rgb[3 * i] = static_cast<unsigned char>(colour & 0xFF);
        rgb[3 * i + 1] = static_cast<unsigned char>((colour >> 8) & 0xFF);
        rgb[3 * i + 2] = static_cast<unsigned char>((colour >> 16) & 0xFF);
    }
    // Cleared so that a failure that sets no errno reports "write failed" rather than an older
    // error.
    errno = 0;
    Sink sink{file};
    // Each row is width times 3 bytes.
    if (stbi_write_png_to_func(put, &sink, image.width, image.height, 3, rgb.data(), image.width * 3) == 0 ||
        sink.failed || std::fflush(file) != 0) {
        return "cannot write " + path + ": " + (errno != 0 ? std::strerror(errno) : "write failed");
    }
    return {};
}

std::string write_png(const std::string& path, const platform::Surface& image) {
    // Checked before fopen, so no empty file is left behind.
    if (!has_picture(image)) return no_picture(path);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return "cannot write " + path + ": " + std::strerror(errno);
    std::string problem = write_png(file, path, image);
    // A failed close is reported only when writing went well, so the first problem is kept.
    if (std::fclose(file) != 0 && problem.empty()) problem = "cannot write " + path + ": " + std::strerror(errno);
    return problem;
}

}  // namespace platform
