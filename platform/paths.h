// Where the program's files are. File names arrive in the program's own form, with
// backslashes ("image\blank.bmp"); on POSIX they are opened with slashes. By default
// every file is relative to the working directory (tests, the headless driver and
// portable copies rely on it); the desktop game calls choose_folders at start-up so
// that, started from anywhere else, it reads its installed data and keeps the
// player's files where the desktop keeps them.
#pragma once

#include <string>

namespace platform {

std::string native_path(const std::string& name);

// When the working directory holds image/ (on Windows: and is not the executable's
// own folder, where Explorer starts it), nothing changes. Otherwise images and sounds
// are read from the executable's folder if it holds image/ (a build folder or an
// unpacked copy), else from the data folder installed beside it, and the player's
// files go to the player's data folder, made here if it does not exist yet.
void choose_folders();

// An image or sound file, for reading.
std::string data_path(const std::string& name);
// One of the player's own files (the score file), for reading and writing. Empty,
// with problem set, when the player's data folder could not be found or made.
std::string player_path(const std::string& name, std::string& problem);

// The two desktop folders the choice rests on (see platform/xdg_folders.cpp and
// platform/win32/win32_folders.cpp).
// The executable's folder ends with a slash and is empty when it cannot be told.
std::string executable_folder();
// The player's data folder, made if missing, ending with a slash; empty, with
// problem set, when it cannot be found or made. On Windows the executable's own
// folder when a file portable.txt stands beside it (a copy on a stick).
std::string player_data_folder(std::string& problem);
// The folder of the player's settings, ending with a slash (not made here): on Linux
// $XDG_CONFIG_HOME/quorvax/ (by default ~/.config/quorvax/), on Windows
// %APPDATA%\quorvax\. Empty when it cannot be told.
std::string player_config_folder();
// The folder screenshots go to: on Linux $XDG_PICTURES_DIR, on Windows the player's
// Pictures folder; the player's data folder when there is none. Empty when neither
// can be found.
std::string player_pictures_folder();

}  // namespace platform
