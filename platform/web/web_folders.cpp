// The browser's folders: the page's images and sounds are preloaded into /data, the
// program's own folder, and everything of the player's lives in /persist, the folder
// kept in the browser's IndexedDB between visits, but for pictures: those are written
// to /pictures, which the page offers as downloads (web_files.js).
#include "platform/paths.h"

#include <sys/stat.h>

namespace platform {

namespace {
constexpr const char* PERSIST = "/persist/";
}

std::string executable_folder() { return "/data/"; }

std::string player_data_folder(std::string& problem) {
    struct stat info;
    if (::stat(PERSIST, &info) != 0 || !S_ISDIR(info.st_mode)) {
        problem = "the browser's storage folder /persist is not mounted";
        return "";
    }
    return PERSIST;
}

std::string player_config_folder() { return PERSIST; }

std::string player_pictures_folder() { return "/pictures/"; }

}  // namespace platform
