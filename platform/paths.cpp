// Program file names to POSIX paths, and the choice between the working directory and
// the installed data and player's folders.
#include "platform/paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

// Folder prefixes, each empty (the working directory) or ending with a slash.
struct Folders {
    std::string data;
    std::string player;
    std::string player_problem;
};
Folders folders;

bool holds_images(const std::string& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder + "image", error);
}

#ifdef _WIN32
// Explorer starts a program in its own folder: there image/ marks the installed copy,
// whose player's files belong in the player's folder, not a development folder.
bool development_folder(const std::string& executable) {
    std::error_code error;
    return holds_images("./") && !std::filesystem::equivalent(".", executable.empty() ? "." : executable, error);
}
#else
bool development_folder(const std::string&) { return holds_images("./"); }
#endif

}  // namespace

#ifdef _WIN32
// "image\blank.bmp" is a Windows path already.
std::string native_path(const std::string& name) { return name; }
#else
std::string native_path(const std::string& name) {
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}
#endif

void choose_folders() {
    const std::string executable = executable_folder();
    if (development_folder(executable)) {
        folders = {};
        return;
    }
    folders.data = holds_images(executable) ? executable : executable + QUORVAX_DATA_FROM_BIN "/";
    folders.player_problem.clear();
    folders.player = player_data_folder(folders.player_problem);
}

std::string data_path(const std::string& name) { return folders.data + native_path(name); }

std::string player_path(const std::string& name, std::string& problem) {
    if (!folders.player_problem.empty()) {
        problem = folders.player_problem;
        return {};
    }
    return folders.player + native_path(name);
}

}  // namespace platform
