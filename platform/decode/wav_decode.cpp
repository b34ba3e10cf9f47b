// WAV files to the mix's format without any system library, the same on every
// platform: integer PCM of 8 to 32 bits and 32-bit float, plain or in the extensible
// format, any rate and channel count, resampled linearly.
#include "platform/decode/wav_decode.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/decode/little_endian.h"
#include "platform/decode/wav_header.h"

namespace platform {

namespace {

constexpr std::uint16_t PCM = 1;
constexpr std::uint16_t FLOAT = 3;
constexpr std::uint16_t EXTENSIBLE = 0xFFFE;

struct Sound {
    std::uint16_t tag = 0;
    std::uint32_t channels = 0, rate = 0, block_align = 0, bits = 0;
    const unsigned char* data = nullptr;
    std::uint32_t bytes = 0;
};

// The format and the data chunk of a file already checked by wav_header_problem; the
// tag is left 0 when the file is not one this decoder reads.
Sound find_chunks(const std::vector<unsigned char>& file) {
    Sound s;
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const unsigned char* chunk = file.data() + at;
        const std::uint32_t size = read_u32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && at + 8 + size <= file.size()) {
            s.tag = read_u16(chunk + 8);
            s.channels = read_u16(chunk + 10);
            s.rate = read_u32(chunk + 12);
            s.block_align = read_u16(chunk + 20);
            s.bits = read_u16(chunk + 22);
            // The extensible format names its real one in the first two bytes of its GUID.
            if (s.tag == EXTENSIBLE) s.tag = size >= 40 ? read_u16(chunk + 32) : 0;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (size > file.size() - at - 8)
                return Sound{};  // cut short: refused, not played in part
            s.data = chunk + 8;
            s.bytes = size;
            return s;
        }
        at += 8 + std::size_t{size} + (size & 1);
    }
    return Sound{};
}

bool readable(const Sound& s) {
    if (!s.data || s.channels == 0) return false;
    const std::uint32_t container = s.bits == 0 ? 0 : (s.bits + 7) / 8;
    if (s.block_align != container * s.channels) return false;
    if (s.tag == PCM) return s.bits >= 8 && s.bits <= 32;
    return s.tag == FLOAT && s.bits == 32;
}

// One sample as a fraction of full scale.
float sample(const Sound& s, const unsigned char* p) {
    const std::uint32_t bytes = s.block_align / s.channels;
    if (s.tag == FLOAT) {
        float value;
        const std::uint32_t raw = read_u32(p);
        std::memcpy(&value, &raw, sizeof value);
        return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    }
    if (bytes == 1) return (static_cast<int>(p[0]) - 128) / 128.0f;
    // Integers wider than a byte are signed and left-aligned in their container.
    std::uint32_t raw = 0;
    for (std::uint32_t i = 0; i < bytes; ++i) raw |= std::uint32_t{p[i]} << (8 * (4 - bytes + i));
    return static_cast<float>(static_cast<std::int32_t>(raw)) / 2147483648.0f;
}

MixSample to_mixer(float value) {
    return static_cast<MixSample>(std::lround(std::clamp(value * 32767.0f, -32768.0f, 32767.0f)));
}

std::vector<MixSample> convert(const Sound& s) {
    const std::uint64_t source_frames = s.bytes / s.block_align;
    const std::uint64_t target = mixer_frames(source_frames, s.rate);
    if (source_frames == 0 || !within_sound_length(target)) return {};
    // Left and right of every source frame: a single channel is heard on both sides,
    // the first two of more channels stand for left and right.
    std::vector<float> left(source_frames), right(source_frames);
    const std::uint32_t step = s.block_align / s.channels;
    for (std::uint64_t f = 0; f < source_frames; ++f) {
        const unsigned char* frame = s.data + f * s.block_align;
        left[f] = sample(s, frame);
        right[f] = s.channels > 1 ? sample(s, frame + step) : left[f];
    }
    std::vector<MixSample> out(target * MIX_CHANNELS);
    for (std::uint64_t t = 0; t < target; ++t) {
        // The source position of this output frame, and the weight of the next frame.
        const double at = static_cast<double>(t) * static_cast<double>(source_frames) /
                          static_cast<double>(target);
        const std::uint64_t i =
            std::min<std::uint64_t>(static_cast<std::uint64_t>(at), source_frames - 1);
        const std::uint64_t j = std::min<std::uint64_t>(i + 1, source_frames - 1);
        const float w = static_cast<float>(at - static_cast<double>(i));
        out[t * 2] = to_mixer(left[i] + (left[j] - left[i]) * w);
        out[t * 2 + 1] = to_mixer(right[i] + (right[j] - right[i]) * w);
    }
    return out;
}

}  // namespace

std::vector<MixSample> decode_wav(const std::string& path) {
    {
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                                   &std::fclose);
        if (!file || !wav_header_problem(file.get()).empty()) return {};
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    const Sound sound = find_chunks(bytes);
    return readable(sound) ? convert(sound) : std::vector<MixSample>{};
}

}  // namespace platform
