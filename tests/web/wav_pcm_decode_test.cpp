// The portable WAV reader, which has no system decoder behind it: every sample
// format it takes comes out as mixer stereo of the length the header promises, and
// files it cannot read honestly give no sound rather than noise.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/decode/wav_decode.h"
#include "platform/decode/wav_header.h"
#include "temp_folder.h"

namespace {

// Writes the low byte first (little-endian). For example, 0x1234 with bytes 2 gives 0x34 then
// 0x12.
void put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

// A WAV file of the given format whose data chunk holds data (declared as
// declared_bytes when that is not zero).
std::string wav(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                const std::string& data, std::uint32_t declared_bytes = 0) {
    // Bytes per frame are the bits rounded up to whole bytes, times channels. For example, 24-bit
    // stereo gives 3 × 2 = 6, 4 bits gives 1 per channel, and 0 bits gives 0.
    const std::uint16_t block = static_cast<std::uint16_t>(channels * ((bits + 7) / 8));
    std::string fmt;
    put(fmt, tag, 2);
    put(fmt, channels, 2);
    put(fmt, rate, 4);
    put(fmt, rate * block, 4);
    put(fmt, block, 2);
    put(fmt, bits, 2);
    std::string out = "RIFF";
    // The RIFF size counts "WAVE" (4), the fmt chunk header (8) and body, and the data chunk
    // header (8) plus the bytes actually present, even when declared_bytes says otherwise.
    put(out, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + data.size()), 4);
    out += "WAVEfmt ";
    put(out, static_cast<std::uint32_t>(fmt.size()), 4);
    out += fmt + "data";
    // A declared_bytes of 0 means "use the real length", so a non-empty data chunk cannot be
    // declared as zero bytes.
    put(out, declared_bytes ? declared_bytes : static_cast<std::uint32_t>(data.size()), 4);
    return out + data;
}

// Casting to uint16_t keeps the two's-complement bits. For example, -1000 becomes 0xFC18 and is
// written as 0x18, 0xFC.
std::string samples16(const std::vector<std::int16_t>& values) {
    std::string out;
    for (std::int16_t v : values) put(out, static_cast<std::uint16_t>(v), 2);
    return out;
}

// Writes into the current working directory, so the caller must be inside a TempFolder. The
// temporary ofstream is closed at the end of the statement, before decode_wav opens the file.
std::vector<std::int16_t> decode(const std::string& file) {
    std::ofstream("sound.wav", std::ios::binary) << file;
    return platform::decode_wav("sound.wav");
}

TEST(WavPcmDecode, EachSampleFormatBecomesMixerStereoOfTheHeadersLength) {
    test_support::TempFolder folder("quorvax_wav");
    // memcpy copies each float's bit pattern into a 32-bit word, which put then writes
    // little-endian.
    const std::string full_scale_float = [] {
        std::string out;
        for (float f : {1.0f, -1.0f, 0.5f, 0.0f}) {
            std::uint32_t raw;
            std::memcpy(&raw, &f, sizeof raw);
            put(out, raw, 4);
        }
        return out;
    }();
    struct Case {
        const char* name;
        std::string file;
        std::uint64_t source_frames;
        std::uint32_t rate;
        std::int16_t first_left, first_right;
    } cases[] = {
        {"16-bit stereo at the mixer's rate", wav(1, 2, 44100, 16, samples16({1000, -1000, 2000, -2000})), 2, 44100,
         1000, -1000},
        {"16-bit mono at half the rate", wav(1, 1, 22050, 16, samples16({3000, 3000, 3000})), 3, 22050, 3000, 3000},
        {"8-bit unsigned mono", wav(1, 1, 11025, 8, std::string("\xFF\x80\x00\x80", 4)), 4, 11025, 32511, 32511},
        {"24-bit stereo", wav(1, 2, 48000, 24, std::string("\x00\x00\x40\x00\x00\xC0", 6)), 1, 48000, 16384, -16384},
        {"32-bit float stereo", wav(3, 2, 44100, 32, full_scale_float), 2, 44100, 32767, -32767},
    };
    // source_frames is the number of samples divided by channels. For example, four 16-bit values
    // in stereo give 2 frames, and three in mono give 3. The expected size is the mixer's frame
    // count for that rate times MIX_CHANNELS. Mono cases expect left and right to be equal.
    for (const Case& c : cases) {
        const std::vector<std::int16_t> out = decode(c.file);
        const std::uint64_t frames = platform::mixer_frames(c.source_frames, c.rate);
        // ASSERT rather than EXPECT, so a short output ends the test before out[0] and out[1] are
        // read.
        ASSERT_EQ(out.size(), frames * platform::MIX_CHANNELS) << c.name;
        EXPECT_NEAR(out[0], c.first_left, 1) << c.name;
        EXPECT_NEAR(out[1], c.first_right, 1) << c.name;
    }
}

// The cases are: a header declaring 400 data bytes with 8 present, format tag 2, an empty data
// chunk, bits 0 (which gives a block size of 0 from wav), and a 12-byte file starting with RIFX.
TEST(WavPcmDecode, FilesItCannotReadGiveNoSound) {
    test_support::TempFolder folder("quorvax_wav");
    const std::string four_frames = samples16({1, 2, 3, 4});
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"data chunk cut short", wav(1, 1, 44100, 16, four_frames, 400)},
        {"ADPCM", wav(2, 1, 44100, 4, four_frames)},
        {"no data", wav(1, 1, 44100, 16, "")},
        {"block size that disagrees with the bits", wav(1, 1, 44100, 0, four_frames)},
        {"not a WAV file", "RIFX0000WAVE"},
    };
    for (const auto& c : cases) EXPECT_TRUE(decode(c.file).empty()) << c.name;
}

}  // namespace
