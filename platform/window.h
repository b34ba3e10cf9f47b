// The window model shared by every backend: a window class with its window
// procedure, one top-level window (handle 1) whose client pixels are a surface, its
// message queue with translation and dispatch, the window timer, and the desktop
// queries (caption, metrics, rectangles, pointer). The backend reports input through
// platform/input.h; this model turns it into messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/surface.h"
#include "platform/types.h"

namespace platform::window {

using WindowProc = std::int32_t (*)(std::uint32_t hwnd, std::uint32_t message,
                                    std::uint32_t wParam, std::int32_t lParam);

struct WindowClass {
    std::uint32_t style = 0;
    WindowProc procedure = nullptr;
    std::string name;
};

// The handle of the one window, once it exists.
constexpr std::uint32_t MAIN_WINDOW = 1;
// Shortest timer period delivered, whatever shorter period is asked for.
constexpr std::uint32_t MIN_TIMER_PERIOD = 10;
// The message that makes get_message return false.
constexpr std::uint32_t WM_QUIT = 18;
// WM_SETCURSOR's hit-test code for the client area.
constexpr std::uint32_t HT_CLIENT = 1;

// Registers a class; returns its atom, or 0 for an empty name, a missing procedure
// or a name already registered.
std::uint16_t register_class(const WindowClass& window_class);

// Creates the top-level window of a registered class with its outer rectangle. The
// procedure receives WM_CREATE and then WM_SIZE with the client size before this
// returns. Returns MAIN_WINDOW, or 0 for an unknown class, a second window or when
// the backend cannot open one.
// Where the next window opens instead of the rectangle its creator asks for (the
// desktop's remembered place); null: where asked.
using Placement = Rect (*)(const Rect& asked);
void set_placement(Placement placement);
std::uint32_t create_window(const std::string& class_name, const std::string& caption,
                            std::uint32_t style, int x, int y, int width, int height);
bool is_window(std::uint32_t hwnd);

// Waits for the next message and stores it in msg; false only for WM_QUIT.
bool get_message(Msg& msg);
// Takes the next queued message without waiting and without timer ticks; false when
// none waits. (A replay reads the desktop's input this way while it shows a journal.)
bool peek_message(Msg& msg);
// Queues the character message of a key-down of a character-producing key ahead of
// all later input; returns whether it queued one.
bool translate_message(const Msg& msg);
// The character of the character message at the front of the queue (the one a
// key-down just fetched typed), left in the queue; 0 when the front holds none.
std::uint32_t waiting_char();
// Calls the window procedure with the message and returns its result (0 when the
// message is for no window).
std::int32_t dispatch_message(const Msg& msg);
// Calls the window procedure directly.
std::int32_t send_message(std::uint32_t hwnd, std::uint32_t message, std::uint32_t wParam,
                          std::int32_t lParam);
// Appends a message to the queue; false when there is no such window.
bool post_message(std::uint32_t hwnd, std::uint32_t message, std::uint32_t wParam,
                  std::int32_t lParam);
void post_quit_message(std::int32_t exit_code);
// The default handling: nothing the program leaves to it needs more than a 0.
std::int32_t def_window_proc(std::uint32_t hwnd, std::uint32_t message, std::uint32_t wParam,
                             std::int32_t lParam);

// Starts (or restarts) the window's timer. Ticks arrive as WM_TIMER with wParam id,
// only when nothing else waits; missed ticks coalesce into one. A period under
// MIN_TIMER_PERIOD is raised to it. False when there is no such window.
bool set_timer(std::uint32_t hwnd, std::uint32_t id, std::uint32_t period);
// Lets the wait for the timer sleep past ticks while nothing goes on: the window's
// pixels unchanged for a second, no key down, no notice up, and quiet() true (the
// backend's say, such as no sound playing). The ticks slept past are then handed out
// one by one at the wake, before the input that woke it, as if woken on time. For a
// backend whose every wake-up is dear (the browser's); null turns it off.
void sleep_ahead_when(bool (*quiet)());

// The window's drawing context; its target is the client surface, and every
// drawing into it shows the pixels. Null when there is no such window.
Context* get_dc(std::uint32_t hwnd);
// Gives the window a client area of this size and shows it: true when the size
// changed and the window procedure is still to hear of it (not while the window is
// being created, whose first WM_SIZE carries the size). The backend's size changes
// come this way and are then sent as WM_SIZE (platform::input::resize); a replayed one
// comes from the display unit, which takes it in through its input port.
bool resize_client(int client_width, int client_height);
// The client surface now (replaced on every size change), brought up to date first
// (see catch_up); null with no window.
const Surface* client_surface();

// Presentation on demand. A backend whose window no one watches (the headless one)
// lets the drawing that only presents, into the client surface and what feeds it,
// wait until someone reads those pixels; the drawing layer records it instead and
// sets a hook that does it. Any reader of the client surface goes through
// client_surface(), which runs the hook; size changes and the window's end run it too.
void allow_presentation_on_demand();
bool presentation_on_demand();
using CatchUp = void (*)();
void set_catch_up(CatchUp hook);
// Runs the hook, if any: afterwards the client surface holds every drawing asked for.
void catch_up();

// A passing notice over the window: drawn where the player sees it, never into the
// pixels that pictures, recordings and tests read. showing says whether one is up now;
// area is where draw paints on a picture of the given size.
struct Overlay {
    bool (*showing)() = nullptr;
    Rect (*area)(int width, int height) = nullptr;
    void (*draw)(Surface& picture) = nullptr;
};
void set_overlay(Overlay overlay);
// What the window shows, for a backend to present while one of these lives: the
// client surface (null with no window), with the notice drawn on it while one is up.
// The pixels under the notice are kept and put back when it ends, and their rows then
// count as written, so the next presentation shows them without it. A copy of the
// whole client to draw on would cost a full-screen window its size again. One made
// while another lives shows what that one shows.
struct Shown {
    const Surface* surface;
    Shown();
    ~Shown();
    Shown(const Shown&) = delete;
    Shown& operator=(const Shown&) = delete;

private:
    bool drew = false;
};
// Whether the window is to be shown again though the client pixels did not change:
// a notice is up, or one went since the window last showed it.
bool overlay_changed();

void set_caption(std::uint32_t hwnd, const std::string& text);
std::string caption(std::uint32_t hwnd);
backend::Metrics system_metrics();
Rect window_rect(std::uint32_t hwnd);
Point cursor_position();
void set_arrow_cursor();
// Makes the window accept dropped files; drops get the default handling only.
void drag_accept_files(std::uint32_t hwnd, bool accept);
bool accepts_files();

// The keys the player chose for the game's controls: a key message of key is taken
// off the queue as one of stands_for (the first choice of a key counts). Replaces the
// choices made before.
struct KeyChoice {
    std::uint32_t key, stands_for;
};
void choose_keys(const std::vector<KeyChoice>& choices);
// While on (the program reads typed text), keys are taken as the layout made them,
// chosen or not; a key-up always matches its key-down.
void set_typing(bool on);
// Whether the program reads typed text now (a touch screen's page then offers its
// own keyboard).
bool typing();

// How many messages wait in the queue.
std::size_t queued_messages();
// Passes every key message waiting at position from or later through filter, which
// returns the virtual key the message is to carry, or 0 to take it out of the queue
// (a desktop shortcut).
using KeyFilter = std::uint32_t (*)(std::uint32_t vk, bool down);
void filter_keys(std::size_t from, KeyFilter filter);

// Forgets the classes, the window, its queue, timer and key states (tests).
void reset();

// ---- Keyboard (keyboard.cpp) -------------------------------------------------------
// The key message lParam: repeat count 1, scan code in bits 16-23, bit 30 on
// auto-repeat and key-up, bit 31 on key-up.
std::int32_t key_lparam(std::uint32_t scancode, bool down, bool repeat);
// The character a key-down of vk gives on a US keyboard, or 0 when it gives none.
std::uint32_t key_char(std::uint32_t vk, bool shift, bool caps_lock);
// The set-1 scan code of a virtual key on a US keyboard (0 when unknown).
std::uint32_t vk_scancode(std::uint32_t vk);

}  // namespace platform::window
