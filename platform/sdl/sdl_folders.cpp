// The desktop's folders as SDL finds them: the executable's own folder and the
// player's data folder ($XDG_DATA_HOME/quorvax/, by default ~/.local/share/quorvax/).
#include <SDL.h>

#include "platform/paths.h"

namespace platform {

namespace {

std::string take_sdl_string(char* text) {
    if (text == nullptr) return {};
    std::string copy = text;
    SDL_free(text);
    return copy;
}

}  // namespace

std::string executable_folder() { return take_sdl_string(SDL_GetBasePath()); }

std::string player_data_folder(std::string& problem) {
    std::string folder = take_sdl_string(SDL_GetPrefPath(nullptr, "quorvax"));
    if (folder.empty()) problem = std::string("cannot make the player's data folder: ") + SDL_GetError();
    return folder;
}

}  // namespace platform
