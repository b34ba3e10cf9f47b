// How much a picture or sound file may ask of the program. A file beyond these limits
// is refused from its header, before anything of its declared size is allocated, so
// that a small corrupt or hostile file can never cost gigabytes or minutes.
#pragma once

#include <cstdint>

namespace platform {

// Pictures: a side of at most 4096 pixels and at most 4 Mpixels in all (16 MB as a
// surface; decoding holds at most two such buffers at once).
constexpr int MAX_PICTURE_SIDE = 4096;
constexpr std::int64_t MAX_PICTURE_PIXELS = 4LL * 1024 * 1024;

// Sounds: sample rates a sound card could plausibly play, at most eight channels,
// a data chunk of at most 16 MB, and at most 30 seconds once converted to the mixer's
// rate (5.3 MB of mixer samples).
constexpr std::uint32_t MIN_SOUND_RATE = 1000;
constexpr std::uint32_t MAX_SOUND_RATE = 192000;
constexpr std::uint32_t MAX_SOUND_CHANNELS = 8;
constexpr std::uint32_t MAX_SOUND_DATA_BYTES = 16u * 1024 * 1024;
constexpr std::uint32_t MAX_SOUND_MS = 30000;

}  // namespace platform
