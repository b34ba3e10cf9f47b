// Fuzzes the sound-command interpreter: each line of the input is one command, sent
// against two small sounds made at start; the mixer runs between commands. Inputs
// naming other folders are skipped, so that no command opens a file outside the
// scratch folder.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz/scratch.h"
#include "platform/mixer.h"
#include "platform/sound.h"
#include "platform/decode/wav_decode.h"

namespace {

constexpr std::size_t MIX_FRAMES = 256;

// File names stay inside the scratch folder: no slash, no "..", and a backslash (the
// program's folder separator) only after "audio".
bool stays_inside(const std::string& input) {
    if (input.find('/') != std::string::npos || input.find("..") != std::string::npos) return false;
    for (std::size_t at = input.find('\\'); at != std::string::npos; at = input.find('\\', at + 1))
        if (at < 5 || input.compare(at - 5, 5, "audio") != 0) return false;
    return true;
}

// A tenth of a second of a square wave, 8-bit mono at 11025 Hz.
void write_sound(const char* path) {
    const std::uint32_t frames = 1102;
    std::string bytes = "RIFF";
    auto put = [&bytes](std::uint32_t value, int count) {
        for (int k = 0; k < count; ++k) bytes += static_cast<char>(value >> (8 * k));
    };
    put(36 + frames, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(11025, 4);
    put(11025, 4);
    put(1, 2);
    put(8, 2);
    bytes += "data";
    put(frames, 4);
    for (std::uint32_t i = 0; i < frames; ++i) bytes += static_cast<char>(i / 25 % 2 ? 0xC0 : 0x40);
    std::ofstream(path, std::ios::binary) << bytes;
}

void make_sounds() {
    static bool made = false;
    if (made) return;
    fuzz::enter_scratch_folder();
    write_sound("audio/a.wav");
    write_sound("b.wav");
    made = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (!stays_inside(input)) return 0;
    make_sounds();
    char reply[256];
    std::int16_t out[MIX_FRAMES * platform::MIX_CHANNELS];
    std::size_t start = 0;
    while (start <= input.size()) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        platform::sound::send_command(input.substr(start, end - start), reply, sizeof reply);
        platform::mixer::mix(out, MIX_FRAMES);
        start = end + 1;
    }
    platform::sound::send_command("close all", reply, sizeof reply);
    return 0;
}
