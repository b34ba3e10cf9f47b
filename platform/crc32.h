// CRC-32 (the IEEE polynomial, reflected, as in zip and PNG), continued over pieces:
// start from 0 and hand each piece the value the previous one returned.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

std::uint32_t crc32(std::uint32_t crc, const void* data, std::size_t size);

}  // namespace platform
