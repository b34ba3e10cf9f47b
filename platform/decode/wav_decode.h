// WAV decoding into the mix's format (platform/mixer.h), the same portable reader on
// every platform: integer PCM of 8 to 32 bits and 32-bit float, plain or in the
// extensible format, any rate and channel count.
#pragma once

#include <string>
#include <vector>

#include "platform/mixer.h"

namespace platform {

// Decodes the WAV file at path (a native path) into MIX_RATE stereo samples.
// A missing, empty, truncated or malformed file, or one beyond the sound limits
// (platform/decode/asset_limits.h), gives no samples.
std::vector<MixSample> decode_wav(const std::string& path);

}  // namespace platform
