// The desktop's comforts around the game, shared by every desktop backend and free of
// any settings file: the settings in effect, the window's remembered place, the game
// keys the player chose, mute and volume, full screen and screenshots. The desktop executable hands the settings down at start-up
// (platform/desktop/desktop.h reads them from the player's file); the headless driver
// never does, and runs on the defaults.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/desktop/settings.h"
#include "platform/surface.h"

namespace platform::desktop {

// Makes one change the player made in the game to the settings kept on disk.
using SaveChange = std::function<void(const std::function<void(Settings&)>& change)>;

// Puts these settings in effect; each change the player makes is handed to save (none:
// nothing is kept). Nothing is applied.
void use(const Settings& settings, SaveChange save);
// Sets the mix's volume from the settings, muted or not.
void apply_volume();
// Hands the keys the player chose for the game's controls to the window model.
void apply_keys();
// Sets full screen (when given) and the whole multiple of the game's window size
// (when above 0) for this run only: the settings kept say what they say unless the
// player changes them in the run.
void override_for_run(std::optional<bool> fullscreen, int scale);
// Applies the settings in effect to the window just opened (full screen, gamepads).
// From then on the window's place is kept in the settings when the program ends; the
// window opened at it (the remembered place while it still fits a monitor, or the
// command line's size, centred).
void window_opened();
const Settings& current();

void toggle_fullscreen();
// Mutes or unmutes; write_back false (a replayed session's M) leaves the kept settings
// as they are.
void toggle_mute(bool write_back = true);
// Moves the volume by step percent, within 0 to 100, and unmutes; kept.
void change_volume(int step);
// After a change of the volume or of mute: true once, with what the player now hears,
// for the display unit to show on the window.
bool volume_change_to_show(int& volume, bool& muted);
// F12's screenshot: asked for from the shortcuts, taken by the display unit once the
// next frame is shown, so that nothing below the display unit draws its pending
// pictures on the way.
void ask_screenshot();
bool screenshot_asked();
// Writes picture (none: nothing) as a PNG to the player's pictures folder
// (platform::player_pictures_folder) with a time-stamped name, and answers the request;
// returns the path written, or empty (the problem on stderr).
std::string screenshot(const Surface* picture);

}  // namespace platform::desktop
