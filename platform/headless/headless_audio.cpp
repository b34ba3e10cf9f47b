// The headless sound device: no output, and channel positions that follow the
// virtual clock exactly, so a scripted run hears its sounds end at the same
// virtual millisecond every time.
#include "platform/backend.h"
#include "platform/headless/virtual_clock.h"
#include "platform/sound_clock.h"

namespace platform::backend {

bool audio_start() { return false; }

void audio_lock() {}

void audio_unlock() {}

void audio_sync() { sound_clock::follow(headless::virtual_now()); }

}  // namespace platform::backend
