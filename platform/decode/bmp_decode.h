// BMP decoding into our pixel format, over stb_image on every platform.
#pragma once

#include <string>

#include "platform/surface.h"

namespace platform {

// Decodes a BMP file at its natural size; null when it cannot be decoded or is beyond
// the picture limits, and then problem (when given) says why in a few words.
Surface* decode_bmp(const std::string& path, std::string* problem = nullptr);

}  // namespace platform
