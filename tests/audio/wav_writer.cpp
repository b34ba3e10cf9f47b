// Writes the WAV fixtures of the sound tests.
#include "wav_writer.h"

#include <fstream>

namespace wav_writer {

namespace {

// Appends the low 16 bits of v little-endian, low byte first; higher bits are dropped, so 0x1234
// gives 34 12.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Writes the low half and then the high half, which makes the whole value little-endian: 22050
// (0x5622) gives 22 56 00 00.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Copies exactly four characters with no terminator, so tag must hold at least four.
void put_tag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> pcm_file(const Format& format, std::uint32_t frames, int sample) {
    // Bytes per frame: the default Format (1 channel, 8 bits) gives 1, and 2 channels of 16 bits
    // give 4.
    const std::uint32_t block = format.channels * format.bits / 8u;
    const std::uint32_t data_size = frames * block;
    std::vector<std::uint8_t> out;
    put_tag(out, "RIFF");
    // The RIFF size counts everything after this field: the WAVE tag (4), the fmt chunk with its
    // header (8 + 16) and the data chunk header (8) make 36, plus the sample bytes.
    put32(out, 36 + data_size);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);
    put16(out, format.channels);
    put32(out, format.rate);
    put32(out, format.rate * block);
    put16(out, block);
    put16(out, format.bits);
    put_tag(out, "data");
    put32(out, data_size);
    // The loop counts samples, not frames. An 8-bit sample takes one byte, and every other width
    // takes two bytes through put16.
    for (std::uint32_t i = 0; i < frames * format.channels; ++i) {
        if (format.bits == 8) {
            out.push_back(static_cast<std::uint8_t>(sample));
        } else {
            // The cast keeps two's complement, so a sample of -1 is written as FF FF.
            put16(out, static_cast<std::uint16_t>(sample));
        }
    }
    return out;
}

void write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // Both writers open in binary mode so that newlines pass through untranslated on Windows.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void write_text(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
}

}  // namespace wav_writer
