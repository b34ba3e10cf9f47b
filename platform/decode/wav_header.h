// A WAV file's chunks checked before it is decoded: the format's rate and channels,
// and a data chunk that the file really holds and whose sound, once converted to the
// mixer's rate, stays within the sound limits.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

// Why the WAV file open at file (read from its start) cannot be decoded within the
// sound limits; empty when it can be tried. Reads only chunk headers and the format.
std::string wav_header_problem(std::FILE* file);

// Frames of the mixer's rate that frames of a sound at rate become.
std::uint64_t mixer_frames(std::uint64_t frames, std::uint32_t rate);

// Whether that many frames at the mixer's rate are within the longest sound allowed.
bool within_sound_length(std::uint64_t mixer_frame_count);

}  // namespace platform
