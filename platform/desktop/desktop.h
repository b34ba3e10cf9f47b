// The desktop's comforts around the game, shared by every desktop backend: the
// player's settings applied at start, the window's remembered place, the shortcuts
// that never reach the game (Alt+Enter and F11 full screen, F12 screenshot, volume),
// the game keys the player chose, mute, and writing back what the player changed.
#pragma once

#include <optional>
#include <string>

#include "platform/desktop/settings.h"

namespace platform::desktop {

// Reads the settings file (problems on stderr, defaults for what cannot be read).
// Without it (tests) no settings file is read or written.
void start();
// Sets the mix's volume from the settings, muted or not.
void apply_volume();
// Hands the keys the player chose for the game's controls to the window model.
void apply_keys();
// Sets full screen (when given) and the whole multiple of the game's window size
// (when above 0) for this run only: the settings file keeps what it says unless the
// player changes them in the run.
void override_for_run(std::optional<bool> fullscreen, int scale);
// Applies the settings read at start to the window just opened (full screen,
// gamepads). From then on the window's place is kept in the settings when the program
// ends; the window opened at it (the remembered place while it still fits a monitor,
// or the command line's size, centred).
void window_opened();
const Settings& current();

void toggle_fullscreen();
// Mutes or unmutes; write_back false (a replayed session's M) leaves the settings file
// as it is.
void toggle_mute(bool write_back = true);
// Moves the volume by step percent, within 0 to 100, and unmutes; saved.
void change_volume(int step);
// Calls changed with the volume and mute after each change of either.
void when_volume_changed(void (*changed)(int volume, bool muted));
// Writes a PNG of the window's picture to the player's pictures folder
// (platform::player_pictures_folder) with a time-stamped name; returns the path
// written, or empty (the problem on stderr).
std::string screenshot();
// Calls taken with what each screenshot returned, once it is written (or has failed).
void when_screenshot_taken(void (*taken)(const std::string& path));

// Uses these settings and this file instead of the player's (tests); an empty path
// writes nothing. Nothing is applied but the place of the window opened next.
void use_settings(const Settings& settings, const std::string& path, bool writable);

}  // namespace platform::desktop
