// The player's settings file: what it holds, how it reads (every setting that cannot
// be read is reported and keeps its default) and how it is written (complete or not
// at all).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::desktop {

struct Settings {
    bool fullscreen = false;
    bool whole_number_scaling = false;  // scale the frame by whole numbers only
    int volume = 100;                   // percent
    bool mute = false;
    // The keys that stand for the game's five keys, as virtual-key codes.
    std::uint32_t left = 37, right = 39, fire = 32, enter = 13, escape = 27;
    bool gamepad = true;
    // Where the window was when the game last ended (as a window, not full screen), as
    // the backend opens it there again; none until a game has ended.
    struct Place {
        int x = 0, y = 0, width = 0, height = 0;
        bool known() const { return width > 0 && height > 0; }
        bool operator==(const Place&) const = default;
    } window;
    // The score board the game sends its sessions to (http:// or https://); empty:
    // nothing leaves the machine.
    std::string board_url;
};

struct ReadSettings {
    Settings settings;
    // One line per setting (or line) that could not be read, naming it.
    std::vector<std::string> problems;
};

// Reads settings from the text of a settings file. Text larger than 64 KB, not UTF-8,
// or nested deeper than a few levels is refused whole, with one problem saying why.
ReadSettings parse_settings(const std::string& text);
// The text of a settings file that holds these settings; the gamepad table only with
// gamepads (a backend without them offers no such setting).
std::string format_settings(const Settings& settings, bool gamepads = true);

// The settings file of the player's config folder ($XDG_CONFIG_HOME/quorvax/, else
// ~/.config/quorvax/); empty when neither is known.
std::string settings_path();
// Reads the file (never more of it than the largest file taken); a missing file gives
// the defaults and no problem.
ReadSettings load_settings(const std::string& path);
// Writes the file whole through a temporary file in its folder and a rename, making
// the folder when needed; false (and the old file untouched) on any failure.
bool save_settings(const std::string& path, const Settings& settings);
// Under the lock every running copy shares, reads the file again, makes this change
// to what it holds and writes it, so that nothing another copy or the player wrote
// meanwhile is lost. A file that no longer reads cleanly is left as it is (said on
// stderr). False when nothing was written.
bool save_change(const std::string& path, const std::function<void(Settings&)>& change);

// A key's name in the settings file ("Left", "Space", "A", "F5", ...) and back; 0 or
// empty when there is none.
std::uint32_t key_by_name(const std::string& name);
std::string key_name(std::uint32_t vk);

}  // namespace platform::desktop
