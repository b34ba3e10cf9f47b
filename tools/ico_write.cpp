// The .ico container: a directory of entries, then each picture as a bitmap (a
// BITMAPINFOHEADER of twice the height, BGRA rows bottom first, a 1-bit AND mask) or
// as a PNG.
#include "tools/ico_write.h"

// A private copy of stb_image_write, so that this library links beside any other.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdio>

namespace ico {

namespace {

constexpr int LARGE = 256;
constexpr std::size_t DIRECTORY_SIZE = 6, ENTRY_SIZE = 16, BITMAP_HEADER_SIZE = 40;

void put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void append_png(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

std::vector<std::uint8_t> png(const Picture& picture) {
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(append_png, &out, picture.size, picture.size, 4, picture.rgba.data(),
                           picture.size * 4);
    return out;
}

std::vector<std::uint8_t> bitmap(const Picture& picture) {
    const int size = picture.size;
    const int mask_row = (size + 31) / 32 * 4;  // rows of the mask are whole 32-bit words
    std::vector<std::uint8_t> out;
    put32(out, BITMAP_HEADER_SIZE);
    put32(out, static_cast<std::uint32_t>(size));
    put32(out, static_cast<std::uint32_t>(size * 2));  // the colours and the mask
    put16(out, 1);
    put16(out, 32);
    for (int i = 0; i < 6; ++i) put32(out, 0);  // no compression, sizes and palette unused
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x) {
            const std::uint8_t* p = &picture.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            out.insert(out.end(), {p[2], p[1], p[0], p[3]});
        }
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(mask_row), 0);
        for (int x = 0; x < size; ++x) {
            if (picture.rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] == 0) {
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> encode(const std::vector<Picture>& pictures) {
    std::vector<std::vector<std::uint8_t>> bodies;
    for (const Picture& picture : pictures) {
        bodies.push_back(picture.size == LARGE ? png(picture) : bitmap(picture));
    }
    std::vector<std::uint8_t> out;
    put16(out, 0);
    put16(out, 1);  // an icon, not a cursor
    put16(out, static_cast<unsigned>(pictures.size()));
    std::size_t offset = DIRECTORY_SIZE + ENTRY_SIZE * pictures.size();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int size = pictures[i].size;
        out.push_back(static_cast<std::uint8_t>(size == LARGE ? 0 : size));  // 0 means 256
        out.push_back(static_cast<std::uint8_t>(size == LARGE ? 0 : size));
        out.push_back(0);  // no palette
        out.push_back(0);
        put16(out, 1);   // planes
        put16(out, 32);  // bits per pixel
        put32(out, static_cast<std::uint32_t>(bodies[i].size()));
        put32(out, static_cast<std::uint32_t>(offset));
        offset += bodies[i].size();
    }
    for (const auto& body : bodies) out.insert(out.end(), body.begin(), body.end());
    return out;
}

bool write(const std::string& path, const std::vector<Picture>& pictures) {
    const std::vector<std::uint8_t> bytes = encode(pictures);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace ico
