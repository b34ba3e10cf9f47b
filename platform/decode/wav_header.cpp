// Walking a WAV file's RIFF chunks up to its data chunk and checking what they declare.
#include "platform/decode/wav_header.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/decode/asset_limits.h"
#include "platform/decode/little_endian.h"
#include "platform/mixer.h"

namespace platform {

namespace {

constexpr std::uint32_t FORMAT_BYTES = 16;  // tag, channels, rate, byte rate, block, bits
constexpr std::uint16_t PCM = 1;
constexpr std::uint32_t PLAIN_HEADER_BYTES = 44;  // RIFF, format and data chunk headers
// Format tags whose bits field is the size of a coded sample, not of its container.
constexpr std::uint16_t MS_ADPCM = 2;
constexpr std::uint16_t IMA_ADPCM = 0x11;

// seen stays false before any format chunk has been read, and also when that chunk is too short.
// data_problem reads false as a data chunk that came first.
struct Format {
    bool seen = false;
    std::uint16_t tag = 0;
    std::uint32_t channels = 0, rate = 0, block_align = 0, bits = 0;
};

bool read_bytes(std::FILE* file, unsigned char* bytes, std::size_t count) {
    return std::fread(bytes, 1, count, file) == count;
}

// Seeks to the end and back, so the read position is left as it was. Returns -1 when a tell or a
// seek fails.
std::int64_t file_size(std::FILE* file) {
    const long at = std::ftell(file);
    if (at < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(file);
    if (std::fseek(file, at, SEEK_SET) != 0) return -1;
    return size;
}

// Passing these checks ensures at least one channel and nonzero bits, which most_frames divides
// by.
std::string format_problem(const Format& f) {
    if (f.rate < MIN_SOUND_RATE || f.rate > MAX_SOUND_RATE)
        return "a rate of " + std::to_string(f.rate) + " Hz is outside " +
               std::to_string(MIN_SOUND_RATE) + ".." + std::to_string(MAX_SOUND_RATE) + " Hz";
    if (f.channels < 1 || f.channels > MAX_SOUND_CHANNELS)
        return std::to_string(f.channels) + " channels are outside 1.." +
               std::to_string(MAX_SOUND_CHANNELS);
    if (f.bits == 0) return "the format gives no sample size";
    return "";
}

// The most frames that bytes of data can hold: coded samples for ADPCM, containers
// (the block alignment) for everything else.
std::uint64_t most_frames(const Format& f, std::uint32_t bytes) {
    std::uint64_t bits = f.bits;
    const bool adpcm = f.tag == MS_ADPCM || f.tag == IMA_ADPCM;
    // When a container is wider than its sample, the container counts. For example, 20-bit stereo
    // in a block of 6 gives 6 * 8 / 2 = 24 bits, so 600 bytes hold 4800 / 48 = 100 frames.
    if (!adpcm && f.block_align >= f.channels)
        bits = std::max<std::uint64_t>(bits, f.block_align * 8ull / f.channels);
    return std::uint64_t{bytes} * 8 / (bits * f.channels);
}

// left is what the file holds after the data chunk's header. The checks run in order: the declared
// length, then the byte cap, then the length at the mixer's rate, taken from an upper bound of
// frames.
std::string data_problem(const Format& f, std::uint32_t bytes, std::int64_t left) {
    if (!f.seen) return "the data chunk comes before the format chunk";
    if (bytes > left)
        return "the data chunk declares " + std::to_string(bytes) +
               " bytes, more than the file holds";
    if (bytes > MAX_SOUND_DATA_BYTES)
        return "the data chunk's " + std::to_string(bytes) + " bytes are beyond the limit of " +
               std::to_string(MAX_SOUND_DATA_BYTES);
    if (!within_sound_length(mixer_frames(most_frames(f, bytes), f.rate)))
        return "the sound is longer than " + std::to_string(MAX_SOUND_MS) + " ms";
    return "";
}

// The fields of a format chunk's first FORMAT_BYTES bytes.
Format format_fields(const unsigned char* b) {
    Format f;
    f.seen = true;
    f.tag = read_u16(b);
    f.channels = read_u16(b + 2);
    f.rate = read_u32(b + 4);
    f.block_align = read_u16(b + 12);
    f.bits = read_u16(b + 14);
    return f;
}

Format read_format(std::FILE* file, std::uint32_t size) {
    unsigned char b[FORMAT_BYTES];
    if (size < FORMAT_BYTES || !read_bytes(file, b, sizeof b)) return Format{};
    return format_fields(b);
}

// The data chunk's frames when the 44 bytes that open a file of size bytes make it
// a plain 16-bit PCM file within the limits; nothing otherwise.
std::optional<std::uint64_t> plain_frames(const unsigned char* b, std::int64_t size) {
    // The RIFF size field is 32 bits, so a file larger than that plus 8 cannot match it. A size of
    // -1 from a failed measurement is refused here too.
    if (size < PLAIN_HEADER_BYTES || size - 8 > std::int64_t{UINT32_MAX}) return std::nullopt;
    if (std::memcmp(b, "RIFF", 4) != 0 || read_u32(b + 4) != size - 8 ||
        std::memcmp(b + 8, "WAVE", 4) != 0 || std::memcmp(b + 12, "fmt ", 4) != 0 ||
        read_u32(b + 16) != FORMAT_BYTES || std::memcmp(b + 36, "data", 4) != 0)
        return std::nullopt;
    const Format f = format_fields(b + 20);
    const std::uint32_t bytes = read_u32(b + 40);
    // The byte rate must equal rate times block, and the data must end the file and hold at least
    // one whole frame and only whole frames. Passing left equal to bytes makes data_problem's
    // length test always pass.
    if (f.tag != PCM || f.bits != 16 || !format_problem(f).empty() ||
        f.block_align != 2 * f.channels || read_u32(b + 28) != f.rate * f.block_align ||
        bytes != size - PLAIN_HEADER_BYTES || bytes == 0 || bytes % f.block_align != 0 ||
        !data_problem(f, bytes, bytes).empty())
        return std::nullopt;
    return std::uint64_t{bytes} / f.block_align;
}

}  // namespace

std::optional<std::uint64_t> plain_wav_mixer_frames(const std::string& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    unsigned char header[PLAIN_HEADER_BYTES];
    if (!file || !read_bytes(file.get(), header, sizeof header)) return std::nullopt;
    const std::optional<std::uint64_t> frames = plain_frames(header, file_size(file.get()));
    if (!frames) return std::nullopt;
    return mixer_frames(*frames, read_u32(header + 24));
}

std::uint64_t mixer_frames(std::uint64_t frames, std::uint32_t rate) {
    // Adding rate / 2 rounds to the nearest frame instead of down. For example, 3 frames at a rate
    // of 2 and a mixer rate of 1 give (3 + 1) / 2 = 2. rate must not be 0.
    return (frames * MIX_RATE + rate / 2) / rate;
}

bool within_sound_length(std::uint64_t mixer_frame_count) {
    return mixer_frame_count <= std::uint64_t{MAX_SOUND_MS} * MIX_RATE / 1000;
}

std::string wav_header_problem(std::FILE* file) {
    const std::int64_t size = file_size(file);
    unsigned char riff[12];
    // The file must be open at its start, because the RIFF header is read from the current
    // position, which file_size leaves unchanged.
    if (size < 0 || !read_bytes(file, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return "not a WAV file";
    Format format;
    // Every chunk header is read after an absolute seek, so reading a format body cannot throw off
    // the walk. at is 64-bit, so adding a 32-bit size cannot wrap.
    for (std::int64_t at = sizeof riff; at + 8 <= size;) {
        unsigned char chunk[8];
        if (std::fseek(file, static_cast<long>(at), SEEK_SET) != 0 || !read_bytes(file, chunk, 8))
            break;
        const std::uint32_t chunk_size = read_u32(chunk + 4);
        // The walk stops at the first data chunk, so chunks after it are never read.
        if (std::memcmp(chunk, "data", 4) == 0)
            return data_problem(format, chunk_size, size - at - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            format = read_format(file, chunk_size);
            const std::string problem =
                format.seen ? format_problem(format) : "the format chunk is too short";
            if (!problem.empty()) return problem;
        }
        // An odd-sized chunk is followed by a pad byte, so a 7-byte chunk advances at by 8 + 7 + 1
        // = 16.
        at += 8 + std::int64_t{chunk_size} + (chunk_size & 1);
    }
    // Also reached when a seek or read fails, or when fewer than 8 bytes remain for a chunk
    // header.
    return "no data chunk";
}

}  // namespace platform
