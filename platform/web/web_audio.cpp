// The browser's sound device. The page's AudioWorklet (web_audio_worklet.js) only
// plays the blocks it is sent: mixing stays here, on the game's own thread, so that
// the mixer needs no lock and the worklet no copy of the program.
#include <emscripten.h>

#include <vector>

#include "platform/backend.h"
#include "platform/mixer.h"
#include "platform/sound_clock.h"
#include "platform/web/web_audio.h"

namespace platform {

namespace {

std::vector<std::int16_t> block;

EM_JS(bool, audio_open, (int rate), { return Module.quorvaxAudio.open(rate); });
EM_JS(bool, page_audio_running, (), { return Module.quorvaxAudio.running(); });
EM_JS(int, frames_wanted, (double ahead_ms), { return Module.quorvaxAudio.framesWanted(ahead_ms); });
EM_JS(void, audio_send, (const std::int16_t* samples, int frames), {
    Module.quorvaxAudio.send(HEAP16.subarray(samples >> 1, (samples >> 1) + frames * 2), frames);
});

}  // namespace

bool web_audio::feed() {
    if (!page_audio_running()) {
        sound_clock::follow(backend::now_ms());
        return false;
    }
    if (!mixer::any_playing()) return false;
    const int frames = frames_wanted(FEED_MS);
    if (frames <= 0) return true;
    block.resize(static_cast<std::size_t>(frames) * MIX_CHANNELS);
    mixer::mix(block.data(), static_cast<std::size_t>(frames));
    audio_send(block.data(), frames);
    return true;
}

namespace backend {

// The page makes its audio context now and starts it at the first key or touch,
// as browsers allow; until then the channels follow the clock.
bool audio_start() { return audio_open(static_cast<int>(MIX_RATE)); }

void audio_lock() {}

void audio_unlock() {}

bool audio_running() { return page_audio_running(); }

void audio_sync() {
    if (!audio_running()) sound_clock::follow(now_ms());
}

}  // namespace backend

}  // namespace platform
