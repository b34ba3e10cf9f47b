// Pictures of a surface (the window's client area) written as 8-bit RGB PNG files.
#pragma once

#include <cstdio>
#include <string>

#include "platform/surface.h"

namespace platform {

// Writes image to path. Returns an empty text on success, otherwise the problem.
std::string write_png(const std::string& path, const platform::Surface& image);
// Writes image to a file already open for writing (named path in a problem); the
// caller closes it.
std::string write_png(std::FILE* file, const std::string& path, const platform::Surface& image);

}  // namespace platform
