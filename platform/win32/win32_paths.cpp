// Program file names on Windows: "image\blank.bmp" is a Windows path already.
#include "platform/paths.h"

namespace platform {

std::string native_path(const std::string& name) { return name; }

}  // namespace platform
