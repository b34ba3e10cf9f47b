// The desktop sound device: an SDL audio device whose callback mixes the playing
// channels. Without a device the program stays silent.
#include <SDL.h>

#include "platform/backend.h"
#include "platform/mixer.h"
#include "platform/quit.h"
#include "platform/sdl/alsa_quiet.h"

namespace platform::backend {

namespace {

// About 46 ms at 44100 Hz: effects still start promptly, the device's thread wakes
// half as often as with 1024 frames (on an idle menu its wake-ups were a fifth of the
// program's), and a busy machine does not make it stutter.
constexpr Uint16 BUFFER_FRAMES = 2048;

SDL_AudioDeviceID device = 0;
bool started = false;

// Runs on SDL's audio thread with the device locked; touches only the mixer.
void fill(void*, Uint8* stream, int length) {
    mixer::mix(reinterpret_cast<std::int16_t*>(stream),
               static_cast<std::size_t>(length) / (sizeof(std::int16_t) * MIX_CHANNELS));
}

// The device's thread must stop mixing before the channel table is destroyed: the
// first step on the way out.
int close_device(int status) {
    if (device != 0) SDL_CloseAudioDevice(device);
    device = 0;
    return status;
}

SDL_AudioDeviceID open_device() {
    quiet_alsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(MIX_RATE);
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(MIX_CHANNELS);
    want.samples = BUFFER_FRAMES;
    want.callback = fill;
    // No changes allowed: SDL converts our one format to whatever the hardware takes.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    SDL_PauseAudioDevice(id, 0);
    return id;
}

}  // namespace

bool audio_start() {
    if (!started) {
        started = true;
        device = open_device();
        if (device != 0) on_quit(QuitStage::sound_device, close_device);
    }
    return device != 0;
}

void audio_lock() {
    if (device != 0) SDL_LockAudioDevice(device);
}

void audio_unlock() {
    if (device != 0) SDL_UnlockAudioDevice(device);
}

bool audio_running() { return device != 0; }

}  // namespace platform::backend
