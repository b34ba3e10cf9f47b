// WAV decoding into the mixer's one sample format: over SDL's loader and converter on
// Linux (needs no SDL_Init, so a silent run never touches the audio device), over the
// system's RIFF reader and audio compression manager on Windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The format every channel is held in: interleaved stereo, signed 16-bit samples.
constexpr std::uint32_t MIX_RATE = 44100;
constexpr std::uint32_t MIX_CHANNELS = 2;

// The length of a sound in frames at MIX_RATE: the source's duration to the frame,
// whatever the converter's own rounding, so that a sound's length in milliseconds is
// the same on every platform.
constexpr std::uint64_t frames_at_mix_rate(std::uint64_t source_frames, std::uint32_t source_rate) {
    return (source_frames * MIX_RATE + source_rate / 2) / source_rate;
}

// Decodes the WAV file at path (a native path) into MIX_RATE stereo samples.
// A missing, empty, truncated or malformed file gives no samples.
std::vector<std::int16_t> decode_wav(const std::string& path);

}  // namespace platform
