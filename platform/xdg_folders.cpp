// The desktop's folders on Linux: the executable's own folder as the kernel names it,
// and by the XDG rules the player's data folder ($XDG_DATA_HOME/quorvax/, by default
// ~/.local/share/quorvax/), config folder and pictures folder. A variable that is
// unset, empty or relative means the default, as the XDG rules say.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/paths.h"

namespace platform {

namespace {

// An XDG variable's folder; relative ones do not count.
std::string absolute_variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : "";
}

// $XDG_..._HOME, or the default under the home folder; empty when neither is known.
std::string xdg_home(const char* variable, const char* under_home) {
    const std::string set = absolute_variable(variable);
    if (!set.empty()) return set;
    const std::string home = absolute_variable("HOME");
    return home.empty() ? "" : home + under_home;
}

// The pictures folder the desktop keeps in user-dirs.dirs, a shell fragment of lines
// such as XDG_PICTURES_DIR="$HOME/Pictures": only an absolute path or one under
// $HOME is taken, as the XDG tools write it.
std::string pictures_from_user_dirs() {
    const std::string config = xdg_home("XDG_CONFIG_HOME", "/.config");
    if (config.empty()) return {};
    std::ifstream file(config + "/user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=\"";
    std::string line;
    std::string found;
    while (std::getline(file, line)) {
        if (line.compare(0, key.size(), key) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        const std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        const std::string home = absolute_variable("HOME");
        if (value.compare(0, 6, "$HOME/") == 0 && !home.empty()) {
            found = home + value.substr(5);
        } else if (!value.empty() && value[0] == '/') {
            found = value;
        }
    }
    return found;
}

}  // namespace

std::string executable_folder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? "" : self.parent_path().string() + "/";
}

std::string player_data_folder(std::string& problem) {
    const std::string data = xdg_home("XDG_DATA_HOME", "/.local/share");
    if (data.empty()) {
        problem = "cannot make the player's data folder: neither XDG_DATA_HOME nor HOME names a folder";
        return {};
    }
    const std::string folder = data + "/quorvax/";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        problem = "cannot make the player's data folder " + folder + ": " + error.message();
        return {};
    }
    return folder;
}

std::string player_config_folder() {
    const std::string config = xdg_home("XDG_CONFIG_HOME", "/.config");
    return config.empty() ? "" : config + "/quorvax/";
}

std::string player_pictures_folder() {
    std::string pictures = absolute_variable("XDG_PICTURES_DIR");
    if (pictures.empty()) pictures = pictures_from_user_dirs();
    if (!pictures.empty()) return pictures + "/";
    std::string problem;
    return player_data_folder(problem);
}

}  // namespace platform
