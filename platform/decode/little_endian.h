// Little-endian fields of file headers (BMP, WAV), read from bytes.
#pragma once

#include <cstdint>

namespace platform {

inline std::uint32_t read_u32(const unsigned char* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

inline std::uint16_t read_u16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

}  // namespace platform
