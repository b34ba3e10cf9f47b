// The desktop's folders on Linux: as SDL finds them, the executable's own folder and
// the player's data folder ($XDG_DATA_HOME/quorvax/, by default
// ~/.local/share/quorvax/); by the XDG variables, the config and pictures folders.
#include <SDL.h>

#include <cstdlib>

#include "platform/paths.h"

namespace platform {

namespace {

std::string take_sdl_string(char* text) {
    if (text == nullptr) return {};
    std::string copy = text;
    SDL_free(text);
    return copy;
}

// An XDG variable's folder; relative ones do not count.
std::string absolute_variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : "";
}

}  // namespace

std::string executable_folder() { return take_sdl_string(SDL_GetBasePath()); }

std::string player_data_folder(std::string& problem) {
    std::string folder = take_sdl_string(SDL_GetPrefPath(nullptr, "quorvax"));
    if (folder.empty()) problem = std::string("cannot make the player's data folder: ") + SDL_GetError();
    return folder;
}

std::string player_config_folder() {
    const std::string config = absolute_variable("XDG_CONFIG_HOME");
    if (!config.empty()) return config + "/quorvax/";
    const std::string home = absolute_variable("HOME");
    return home.empty() ? "" : home + "/.config/quorvax/";
}

std::string player_pictures_folder() {
    const std::string pictures = absolute_variable("XDG_PICTURES_DIR");
    if (!pictures.empty()) return pictures + "/";
    std::string problem;
    return player_data_folder(problem);
}

}  // namespace platform
