// The interface a backend implements: only the calls to its system (window, events,
// pixels to the screen, audio device, folders). Everything above it is written once
// and shared: the window model, the surfaces, the sound interpreter and mixer, and
// for the real-time desktops the policy in platform/desktop (the owed-sleep clock,
// presentation pacing, the wait with its deadline, the sound clock). An executable
// links exactly one backend; adding one is filling in this header (its folders are
// platform/paths.h's player_*_folder and installed_data_folder).
//
// A real-time backend (SDL, Win32, the browser) implements the "Every backend" and
// "Real-time backend" sections and links platform_desktop_policy, which defines the
// "Policy" section over them. A backend on virtual time (headless) implements the
// "Every backend" and "Policy" sections itself.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "platform/types.h"

namespace platform::backend {

// The game's logical frame: no backend lets the client area become smaller than this
// on either side, since a smaller one could not show the frame whole.
constexpr int MIN_CLIENT_SIDE = 192;

// ---- Every backend: window -------------------------------------------------------
struct Metrics {
    int screen_width = 0, screen_height = 0;  // the screen the window is centred on
    int frame_width = 0, frame_height = 0;    // one sizing frame
    int caption_height = 0;
};
// The screen's size and the window frame's measures (zero where the window manager
// owns the frame).
Metrics metrics();
// Opens the one top-level window with its outer rectangle at (x, y, width, height),
// resizable down to MIN_CLIENT_SIDE. Returns false when no window can be made, after
// saying why on stderr. Reports the real client size through platform::input::resize
// before returning, if it differs from the requested one.
bool open_window(const std::string& caption, int x, int y, int width, int height);
void set_caption(const std::string& caption);
std::string caption();
// Shows the window borderless over the whole of the screen it is on (on), or as the
// window it was (off). The new client size arrives through platform::input::resize.
void set_fullscreen(bool on);
// Takes gamepads from now on, plugged in before or while the program runs, as the
// keys they stand for (does nothing where there are none).
void use_gamepads();
// Whether this backend can take gamepads at all: the settings file offers the gamepad
// setting only then.
bool has_gamepads();
Rect window_rect();       // outer rectangle on the screen
// Where the window is, as open_window takes it: opening the window at this rectangle
// gives it this place and client size again (while full screen: the screen's).
Rect window_place();
// The usable area of each monitor (without task bars and panels where the system says
// so), in the coordinates windows are placed in; none where windows have no place.
std::vector<Rect> monitor_areas();
Point cursor_position();  // on the screen
void set_arrow_cursor();
// Shows the text of a failure that stops the program in a message box, where there is
// a display to show it on; without one it does nothing.
void show_error(const std::string& text);

// ---- Every backend: audio device -------------------------------------------------
// Starts a device that mixes platform::mixer's channels; false when there is none
// (silence; channel positions then follow the clock).
bool audio_start();
// Guards the mixer state against the device's own thread.
void audio_lock();
void audio_unlock();

// ---- Real-time backend ----------------------------------------------------------
// Whether the system may hold events for the program, answered cheaply and without
// taking any. woken: wait_for_events has just said so; false on entry to a wait.
bool events_waiting(bool woken);
// Hands the events the system holds to platform::input (keys, characters, size
// changes, close, focus, the window uncovered); true when one became input. woken as
// for events_waiting.
bool take_events(bool woken);
// Blocks until the system has an event for the program or timeout passes (negative:
// no limit), without taking the event; true when one is there.
bool wait_for_events(std::chrono::nanoseconds timeout);
// Shows the window model's client pixels (platform::window::client_surface) in the
// window now, never waiting on the display; false when they must wait, being drawn
// for a size the window no longer has.
bool present();
// The refresh rate of the display the window is on, in Hz; 0 when unknown.
int refresh_hz();
// Whether a started device is mixing the channels in real time now.
bool audio_running();

// ---- Policy: written once in platform/desktop for real-time backends --------------
// Millisecond counter that wraps at 2^32 (monotonic on the desktop, virtual headless).
std::uint32_t now_ms();
// Sleeps ms (headless: advances the virtual clock by exactly ms).
void sleep_ms(std::uint32_t ms);
// Waits for input until now_ms() reaches deadline (when has_deadline) or until at
// least one event was delivered through platform::input. Headless: moves the virtual
// clock to the next scripted event or to the deadline.
void wait_events(bool has_deadline, std::uint32_t deadline);
// The window's newest client pixels, called after every write into them. Never
// blocks: they are shown at most once per display refresh.
void show_pixels(const Surface& client);
// Brings channel positions up to the clock before a command reads or changes them.
void audio_sync();

}  // namespace platform::backend
