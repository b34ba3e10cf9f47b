// The pixel decoder behind decode_bmp (over stb_image, on every platform), and the
// copy of decoded pixels into a surface.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "platform/surface.h"

namespace platform {

// Decodes the BMP file open at its start, whose header has passed the checks; null,
// with the problem in a few words, when its pixels cannot be decoded.
Surface* decode_bmp_pixels(std::FILE* file, std::string& problem);

// A surface of rows of R, G, B, A bytes, pitch bytes apart (alpha is dropped).
Surface* surface_from_rgba(const unsigned char* rgba, int width, int height, std::size_t pitch,
                           std::string& problem);

}  // namespace platform
