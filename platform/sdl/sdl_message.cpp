// Failures that stop the desktop game, shown in a message box so that a player who
// started it from a menu, with no terminal, sees why.
#include <SDL.h>

#include <cstdlib>

#include "platform/backend.h"
#include "platform/sdl/sdl_video.h"

namespace platform::backend {

// SDL can show the box before (or without) its video system; with no display at all
// the call fails and stderr alone carries the text. The box opens an X connection of
// its own, which can fail by chance as the video's can, and is tried again the same way.
void show_error(const std::string& text) {
    const char* display = std::getenv("DISPLAY");
    const int attempts = display != nullptr && display[0] != '\0' ? sdl_video::X_ATTEMPTS : 1;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0) SDL_Delay(sdl_video::X_RETRY_MS);
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quorvax", text.c_str(), nullptr) == 0)
            return;
    }
}

}  // namespace platform::backend
