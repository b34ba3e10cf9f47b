// Fuzzes sound files: opening one through the sound commands (WAV header checks,
// the decoding and conversion, the sound limits), then playing and mixing it.
#include <cstdint>
#include <cstdlib>

#include "fuzz/scratch.h"
#include "platform/mixer.h"
#include "platform/sound.h"
#include "platform/decode/wav_decode.h"

namespace {

constexpr std::size_t MIX_FRAMES = 512;

std::uint32_t ask(const std::string& command) {
    char reply[256];
    platform::sound::send_command(command, reply, sizeof reply);
    return static_cast<std::uint32_t>(std::strtoul(reply, nullptr, 10));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::write_input("audio/input.wav", data, size);
    ask("open \"audio\\input.wav\" alias w");
    const std::uint32_t length = ask("status w length");
    fuzz::require(length <= 30000, "an opened sound lasts at most 30 s");
    ask("play w");
    std::int16_t out[MIX_FRAMES * platform::MIX_CHANNELS];
    platform::mixer::mix(out, MIX_FRAMES);
    ask("play w from " + std::to_string(length / 2) + " to " + std::to_string(length));
    platform::mixer::mix(out, MIX_FRAMES);
    fuzz::require(ask("status w position") <= length, "a position never passes the length");
    ask("close all");
    return 0;
}
