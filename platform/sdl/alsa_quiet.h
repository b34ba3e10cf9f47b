// Keeps libasound's diagnostics off the player's terminal.
#pragma once

namespace platform::backend {

// libasound reports every step of a failed device search ("ALSA lib ... cannot find
// card") on standard error; without a sound device the game is simply silent, so the
// reports are dropped. Call before SDL opens its audio subsystem.
void quiet_alsa();

}  // namespace platform::backend
