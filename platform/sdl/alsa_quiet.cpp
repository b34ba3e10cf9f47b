// Drops libasound's error reports; SDL loads the same libasound, so the handler set
// here is the one its ALSA driver reports through.
#include "platform/sdl/alsa_quiet.h"

#include <alsa/asoundlib.h>

namespace platform::backend {

namespace {

void drop_report(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quiet_alsa() { snd_lib_error_set_handler(drop_report); }

}  // namespace platform::backend
