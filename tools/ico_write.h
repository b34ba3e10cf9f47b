// Writes a Windows icon file (.ico) holding one square picture per size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ico {

struct Picture {
    int size = 0;                     // width and height, 1 to 256
    std::vector<std::uint8_t> rgba;   // size * size pixels, top row first
};

// The icon file's bytes. Pictures below 256 pixels are stored as 32-bit bitmaps with
// their transparency mask, which every Windows and Wine reads; the 256 one as a PNG,
// as Windows stores its own large icons.
std::vector<std::uint8_t> encode(const std::vector<Picture>& pictures);

// Writes encode(pictures) to path; false when the file cannot be written.
bool write(const std::string& path, const std::vector<Picture>& pictures);

}  // namespace ico
