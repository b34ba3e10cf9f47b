// WAV decoding: every PCM layout the game may ship becomes MIX_RATE stereo of the
// same duration and level; anything unreadable becomes no samples at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <ostream>

#include "platform/decode/wav_decode.h"
#include "platform/decode/wav_header.h"
#include "wav_writer.h"

namespace {

using wav_writer::Format;

struct FormatCase {
    Format format;
    std::uint32_t frames;
    int sample;                   // as stored in the file
    std::int16_t expected;        // the same level in 16 bits
    std::uint64_t expected_frames;
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.format.rate << " Hz, " << c.format.channels << " channel(s), " << c.format.bits
         << " bits, " << c.frames << " frames";
}

class WavFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WavFormats, KeepsDurationLevelAndFillsBothSides) {
    const FormatCase& c = GetParam();
    wav_writer::TempDir dir;
    wav_writer::write("audio/t.wav", wav_writer::pcm_file(c.format, c.frames, c.sample));

    const std::vector<std::int16_t> pcm = platform::decode_wav("audio/t.wav");

    ASSERT_EQ(pcm.size(), c.expected_frames * platform::MIX_CHANNELS);
    // A steady sound keeps its level on both sides from start to end, whatever the
    // resampler does within a few frames of the edges.
    const std::size_t edge = 64 * platform::MIX_CHANNELS;
    for (std::size_t i = edge; i + edge < pcm.size(); ++i) {
        ASSERT_NEAR(pcm[i], c.expected, 200) << "sample " << i;
    }
    // A plain 16-bit file's header alone gives the same length; other files need decoding.
    const std::optional<std::uint64_t> measured = platform::plain_wav_mixer_frames("audio/t.wav");
    if (c.format.bits == 16) {
        EXPECT_EQ(measured, c.expected_frames);
    } else {
        EXPECT_EQ(measured, std::nullopt);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, WavFormats,
    ::testing::Values(
        FormatCase{{44100, 1, 16}, 4410, -12000, -12000, 4410},
        FormatCase{{44100, 2, 16}, 4410, 20000, 20000, 4410},
        FormatCase{{22050, 1, 8}, 2205, 192, 16384, 4410},
        FormatCase{{22050, 2, 16}, 2205, 1000, 1000, 4410},
        FormatCase{{11025, 1, 8}, 1103, 64, -16384, 4412},
        FormatCase{{11025, 2, 8}, 11025, 128, 0, 44100},
        FormatCase{{8000, 1, 16}, 800, 30000, 30000, 4410}));

TEST(WavDecode, SameFormatPassesThroughUnchanged) {
    wav_writer::TempDir dir;
    wav_writer::write("audio/t.wav", wav_writer::pcm_file({44100, 2, 16}, 300, -7));
    const std::vector<std::int16_t> pcm = platform::decode_wav("audio/t.wav");
    ASSERT_EQ(pcm.size(), 600u);
    for (std::int16_t s : pcm) ASSERT_EQ(s, -7);
}

struct BadFile {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool write;
};

std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// Only a file laid out exactly as plain 16-bit PCM is measured from its header; the
// header alone cannot tell what decoding makes of any other.
TEST(WavDecode, HeaderMeasuresOnlyPlainFiles) {
    wav_writer::TempDir dir;
    const std::vector<std::uint8_t> plain = wav_writer::pcm_file({22050, 1, 16}, 2205, 100);
    const auto changed = [&plain](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> bytes = plain;
        bytes[at] = value;
        return bytes;
    };
    std::vector<std::uint8_t> trailing = plain;
    trailing.push_back(0);
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"cut in the header", cut(plain, 30)},
        {"cut in the data", cut(plain, plain.size() / 2)},
        {"a byte after the data", trailing},
        {"RIFF size off by one", changed(4, plain[4] + 1)},
        {"format chunk of 18 bytes", changed(16, 18)},
        {"not PCM", changed(20, 3)},
        {"block alignment of 4", changed(32, 4)},
        {"byte rate off", changed(28, plain[28] + 1)},
        {"rate past the limit", wav_writer::pcm_file({192001, 1, 16}, 1920, 0)},
        {"no samples", wav_writer::pcm_file({22050, 1, 16}, 0, 0)},
    };
    wav_writer::write("audio/plain.wav", plain);
    EXPECT_EQ(platform::plain_wav_mixer_frames("audio/plain.wav"), 4410u);
    EXPECT_EQ(platform::plain_wav_mixer_frames("audio/missing.wav"), std::nullopt);
    for (const auto& c : cases) {
        const std::string path = std::string("audio/") + c.name + ".wav";
        wav_writer::write(path, c.bytes);
        EXPECT_EQ(platform::plain_wav_mixer_frames(path), std::nullopt) << c.name;
    }
}

TEST(WavDecode, UnreadableFilesGiveNoSamples) {
    wav_writer::TempDir dir;
    const std::vector<std::uint8_t> good = wav_writer::pcm_file({22050, 1, 16}, 2205, 100);
    const std::string text = "not a sound at all, just some text";
    const BadFile cases[] = {
        {"missing", {}, false},
        {"empty", {}, true},
        {"text", std::vector<std::uint8_t>(text.begin(), text.end()), true},
        {"cut in the header", cut(good, 30), true},
        {"cut in the data", cut(good, good.size() / 2), true},
        {"no samples", wav_writer::pcm_file({22050, 1, 16}, 0, 0), true},
    };
    for (const BadFile& c : cases) {
        const std::string path = std::string("audio/") + c.name + ".wav";
        if (c.write) wav_writer::write(path, c.bytes);
        EXPECT_TRUE(platform::decode_wav(path).empty()) << c.name;
    }
}

// The limits, at and just past each edge: what is within plays at its full length,
// what is past gives no samples (and is refused before the decoder allocates anything).
TEST(WavDecode, SoundLimits) {
    wav_writer::TempDir dir;
    std::vector<std::uint8_t> lying = wav_writer::pcm_file({22050, 1, 8}, 186, 0);
    const std::uint32_t declared = 0xFFFFFFF0;  // the data chunk's size field, at byte 40
    for (int k = 0; k < 4; ++k) lying[40 + k] = static_cast<std::uint8_t>(declared >> (8 * k));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::uint64_t frames;  // at the mixer's rate; 0 for refused
    } cases[] = {
        {"30 s at 1000 Hz", wav_writer::pcm_file({1000, 1, 8}, 30000, 0), 30ull * platform::MIX_RATE},
        {"30.001 s at 1000 Hz", wav_writer::pcm_file({1000, 1, 8}, 30001, 0), 0},
        {"999 Hz", wav_writer::pcm_file({999, 1, 8}, 999, 0), 0},
        {"1 Hz", wav_writer::pcm_file({1, 1, 8}, 4000, 0), 0},
        {"192000 Hz", wav_writer::pcm_file({192000, 2, 16}, 1920, 0), 441},
        {"192001 Hz", wav_writer::pcm_file({192001, 1, 16}, 1920, 0), 0},
        {"2 GHz", wav_writer::pcm_file({2000000000, 1, 8}, 200, 0), 0},
        {"8 channels", wav_writer::pcm_file({22050, 8, 8}, 2205, 0), 4410},
        {"9 channels", wav_writer::pcm_file({22050, 9, 8}, 2205, 0), 0},
        {"data chunk declared past the file", lying, 0},
    };
    for (const Case& c : cases) {
        const std::string path = std::string("audio/") + c.name + ".wav";
        wav_writer::write(path, c.bytes);
        EXPECT_EQ(platform::decode_wav(path).size(), c.frames * platform::MIX_CHANNELS) << c.name;
        // Every refusal comes from the header, before the decoder reads (and allocates) anything.
        std::FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(platform::wav_header_problem(file).empty(), c.frames != 0) << c.name;
        std::fclose(file);
    }
}

}  // namespace
