// A WAV file's chunks checked before it is decoded: the format's rate and channels,
// and a data chunk that the file really holds and whose sound, once converted to the
// mixer's rate, stays within the sound limits.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace platform {

// Why the WAV file open at file (read from its start) cannot be decoded within the
// sound limits; empty when it can be tried. Reads only chunk headers and the format.
std::string wav_header_problem(std::FILE* file);

// The length in frames of the mixer's rate of the WAV file at path (a native path),
// read from its header alone, for a plain file: a 16-byte format chunk of 16-bit PCM
// straight followed by a data chunk of whole frames that ends the file, sizes all
// agreeing. For such a file it is the length decoding gives. Nothing for any other
// file, whose length only decoding tells.
std::optional<std::uint64_t> plain_wav_mixer_frames(const std::string& path);

// Frames of the mixer's rate that frames of a sound at rate become.
std::uint64_t mixer_frames(std::uint64_t frames, std::uint32_t rate);

// Whether that many frames at the mixer's rate are within the longest sound allowed.
bool within_sound_length(std::uint64_t mixer_frame_count);

}  // namespace platform
