// Failures that stop the desktop game, shown in a message box so that a player who
// started it from a menu, with no terminal, sees why.
#include <SDL.h>

#include "platform/backend.h"

namespace platform::backend {

// SDL can show the box before (or without) its video system; with no display at all
// the call fails and stderr alone carries the text.
void show_error(const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quorvax", text.c_str(), nullptr);
}

}  // namespace platform::backend
