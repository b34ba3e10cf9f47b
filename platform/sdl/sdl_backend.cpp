// The desktop backend's window side over SDL2: one resizable window, keys mapped to
// virtual keys (letters and digits by the layout, the rest by position) with
// characters from the desktop's text input, gamepads, and the event pump and wait.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/paths.h"
#include "platform/quit.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_present.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/x11_errors.h"
#include "platform/sdl/x11_wait.h"
#include "platform/window.h"

namespace platform::backend {

namespace {

constexpr std::uint32_t RIGHT_SHIFT_SCANCODE = 0x36;
// However quiet the desktop, SDL's pump runs this often for what it does on time
// (the screen saver's heartbeat, a delayed loss of focus, gamepads plugged in).
constexpr std::uint32_t PUMP_AT_LEAST_MS = 250;

struct Screen {
    bool video = false;
    SDL_Window* window = nullptr;
    SDL_Cursor* arrow = nullptr;
};
Screen screen;
std::uint32_t last_pump = 0;

// The last step on the way out: SDL closes the window and its subsystems.
int shut_down(int status) {
    SDL_Quit();
    return status;
}

// A desktop without a display cannot run the program at all; say so and stop.
void ensure_video() {
    if (screen.video) return;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    tolerate_stale_wakeups();
    if (!sdl_video::open()) {
        const std::string problem = std::string("cannot open the display: ") + SDL_GetError();
        std::fprintf(stderr, "quorvax: %s\n", problem.c_str());
        show_error(problem);
        quit(1);
    }
    screen.video = true;
    on_quit(QuitStage::backend, shut_down);
}

// Windows virtual-key codes by SDL scan code (USB usage), so that the US-layout
// codes hold whatever layout the keyboard is set to.
constexpr std::array<std::uint8_t, SDL_NUM_SCANCODES> make_vk_table() {
    using namespace keys;
    std::array<std::uint8_t, SDL_NUM_SCANCODES> vk{};
    for (int i = 0; i < 26; ++i) vk[SDL_SCANCODE_A + i] = letter(i);
    for (int i = 0; i < 9; ++i) vk[SDL_SCANCODE_1 + i] = digit(1 + i);
    vk[SDL_SCANCODE_0] = digit(0);
    vk[SDL_SCANCODE_RETURN] = enter;
    vk[SDL_SCANCODE_ESCAPE] = escape;
    vk[SDL_SCANCODE_BACKSPACE] = backspace;
    vk[SDL_SCANCODE_TAB] = tab;
    vk[SDL_SCANCODE_SPACE] = space;
    vk[SDL_SCANCODE_MINUS] = minus;
    vk[SDL_SCANCODE_EQUALS] = equals;
    vk[SDL_SCANCODE_LEFTBRACKET] = left_bracket;
    vk[SDL_SCANCODE_RIGHTBRACKET] = right_bracket;
    vk[SDL_SCANCODE_BACKSLASH] = backslash;
    vk[SDL_SCANCODE_NONUSHASH] = backslash;
    vk[SDL_SCANCODE_SEMICOLON] = semicolon;
    vk[SDL_SCANCODE_APOSTROPHE] = apostrophe;
    vk[SDL_SCANCODE_GRAVE] = grave;
    vk[SDL_SCANCODE_COMMA] = comma;
    vk[SDL_SCANCODE_PERIOD] = period;
    vk[SDL_SCANCODE_SLASH] = slash;
    vk[SDL_SCANCODE_PAUSE] = pause;
    vk[SDL_SCANCODE_CAPSLOCK] = caps_lock;
    for (int i = 0; i < 12; ++i) vk[SDL_SCANCODE_F1 + i] = function(1 + i);
    vk[SDL_SCANCODE_INSERT] = insert;
    vk[SDL_SCANCODE_HOME] = home;
    vk[SDL_SCANCODE_PAGEUP] = page_up;
    vk[SDL_SCANCODE_DELETE] = delete_key;
    vk[SDL_SCANCODE_END] = end;
    vk[SDL_SCANCODE_PAGEDOWN] = page_down;
    vk[SDL_SCANCODE_RIGHT] = right;
    vk[SDL_SCANCODE_LEFT] = left;
    vk[SDL_SCANCODE_DOWN] = down;
    vk[SDL_SCANCODE_UP] = up;
    vk[SDL_SCANCODE_KP_DIVIDE] = keypad_divide;
    vk[SDL_SCANCODE_KP_MULTIPLY] = keypad_multiply;
    vk[SDL_SCANCODE_KP_MINUS] = keypad_minus;
    vk[SDL_SCANCODE_KP_PLUS] = keypad_plus;
    vk[SDL_SCANCODE_KP_ENTER] = enter;
    for (int i = 0; i < 9; ++i) vk[SDL_SCANCODE_KP_1 + i] = keypad(1 + i);
    vk[SDL_SCANCODE_KP_0] = keypad(0);
    vk[SDL_SCANCODE_KP_PERIOD] = keypad_period;
    vk[SDL_SCANCODE_LCTRL] = ctrl;
    vk[SDL_SCANCODE_RCTRL] = ctrl;
    vk[SDL_SCANCODE_LSHIFT] = shift;
    vk[SDL_SCANCODE_RSHIFT] = shift;
    vk[SDL_SCANCODE_LALT] = alt;
    vk[SDL_SCANCODE_RALT] = alt;
    return vk;
}
constexpr std::array<std::uint8_t, SDL_NUM_SCANCODES> VK_BY_SCANCODE = make_vk_table();
static_assert(VK_BY_SCANCODE[SDL_SCANCODE_Z] == keys::letter_z && VK_BY_SCANCODE[SDL_SCANCODE_9] == keys::digit_9);
static_assert(VK_BY_SCANCODE[SDL_SCANCODE_F12] == keys::f12 && VK_BY_SCANCODE[SDL_SCANCODE_KP_9] == keys::keypad_9);

// Letters and digits are named by what the key shows on the player's layout, as on
// Windows; every other key (the game's controls among them) by its position.
std::uint32_t layout_vk(const SDL_Keysym& key) {
    const SDL_Keycode shown = key.sym;
    if (shown >= SDLK_a && shown <= SDLK_z) return keys::letter(shown - SDLK_a);
    if (shown >= SDLK_0 && shown <= SDLK_9) return keys::digit(shown - SDLK_0);
    return VK_BY_SCANCODE[key.scancode];
}

// The first code point of UTF-8 text; 0 when it is malformed.
std::uint32_t first_code_point(const char* utf8) {
    const auto* byte = reinterpret_cast<const unsigned char*>(utf8);
    const int extra = *byte < 0x80 ? 0 : *byte >= 0xF8 ? -1 : *byte >= 0xF0 ? 3 : *byte >= 0xE0 ? 2 : *byte >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0;
    std::uint32_t point = extra == 0 ? *byte : *byte & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((byte[i] & 0xC0) != 0x80) return 0;
        point = point << 6 | (byte[i] & 0x3F);
    }
    return point;
}

// The character the player's layout made of a key-down: the text input SDL queued
// right behind it (taken off the queue, so that it travels with its key, as
// TranslateMessage's does on Windows), or for Enter, Backspace, Tab and Escape,
// which make no text, their control character.
std::uint32_t typed_character(std::uint32_t vk) {
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0 &&
        next.type == SDL_TEXTINPUT) {
        SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
        return first_code_point(next.text.text);
    }
    const std::uint32_t control = window::key_char(vk, false, false);
    return control < ' ' ? control : 0;
}

void deliver_key(const SDL_KeyboardEvent& key) {
    const SDL_Scancode code = key.keysym.scancode;
    if (code < 0 || code >= SDL_NUM_SCANCODES || VK_BY_SCANCODE[code] == 0) return;
    const std::uint32_t vk = layout_vk(key.keysym);
    const std::uint32_t scancode =
        code == SDL_SCANCODE_RSHIFT ? RIGHT_SHIFT_SCANCODE : window::vk_scancode(vk);
    const bool down = key.type == SDL_KEYDOWN;
    input::layout_key(vk, window::key_lparam(scancode, down, key.repeat != 0), down,
                      down ? typed_character(vk) : 0);
}

// Brings the window model to the window's size in pixels. Read from the window
// after every pump, not from a renderer's output, which can lag a quick resize and
// would leave the model drawing for the old size.
void follow_window_size() {
    int width = 0, height = 0;
    sdl_present::window_pixel_size(width, height);
    if (width > 0 && height > 0) input::resize(width, height);
}

// A gamepad's strokes arrive as the keys they stand for.
bool deliver_gamepad(const SDL_Event& event) {
    const std::vector<sdl_gamepad::Stroke> strokes = sdl_gamepad::strokes(event);
    for (const sdl_gamepad::Stroke& stroke : strokes) {
        input::key(stroke.vk, window::vk_scancode(stroke.vk), stroke.down, false);
    }
    return !strokes.empty();
}

// Reports one SDL event to the window model; true when it became input.
bool deliver(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            input::close();
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            deliver_key(event.key);
            return true;
        case SDL_MOUSEMOTION:
            input::mouse_move(event.motion.x, event.motion.y);
            return true;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    input::close();
                    return true;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    follow_window_size();
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    input::focus_lost();
                    return true;
                case SDL_WINDOWEVENT_EXPOSED:
                    sdl_present::mark_exposed();
                    input::exposed();
                    return false;
                default:
                    return false;
            }
        default:
            return deliver_gamepad(event);
    }
}

void pump() {
    SDL_PumpEvents();
    last_pump = now_ms();
}

// A pump with nothing to bring still makes several empty reads of the connection and
// SDL's rounds of its devices. On entry to a wait it is needed only for events the X
// library holds already, for open gamepads, and now and then for what SDL does on
// time; anything still on the connection ends the wait's poll at once.
bool pump_may_bring_events() {
    return sdl_gamepad::open_pads() > 0 || !x11_quiet() || now_ms() - last_pump >= PUMP_AT_LEAST_MS;
}

// Takes every event already queued without pumping again; true when one became input.
bool deliver_queued() {
    bool delivered = false;
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        delivered = deliver(event) || delivered;
    }
    follow_window_size();
    return delivered;
}

// The window's icon, drawn from the game's own art beside its images; without the
// file the window keeps the desktop's default icon.
void set_window_icon() {
    SDL_Surface* icon = SDL_LoadBMP(data_path("image\\icon.bmp").c_str());
    if (icon == nullptr) return;
    SDL_SetWindowIcon(screen.window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

// The window's frame belongs to the window manager, so the window is placed and
// measured by its client area: no frame, no caption.
Metrics metrics() {
    ensure_video();
    Metrics m;
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) == 0) {
        m.screen_width = bounds.w;
        m.screen_height = bounds.h;
    }
    return m;
}

bool open_window(const std::string& caption, int x, int y, int width, int height) {
    ensure_video();
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | sdl_present::window_flags();
    screen.window = SDL_CreateWindow(caption.c_str(), x, y, width, height, flags);
    if (screen.window == nullptr) {
        const std::string problem = std::string("cannot open the window: ") + SDL_GetError();
        std::fprintf(stderr, "quorvax: %s\n", problem.c_str());
        show_error(problem);
        return false;
    }
    SDL_SetWindowMinimumSize(screen.window, MIN_CLIENT_SIDE, MIN_CLIENT_SIDE);
    set_window_icon();
    sdl_present::start(screen.window);
    x11_wait_start(screen.window);
    set_arrow_cursor();
    SDL_StartTextInput();
    int client_w = 0, client_h = 0;
    sdl_present::window_pixel_size(client_w, client_h);
    if (client_w != width || client_h != height) input::resize(client_w, client_h);
    return true;
}

void set_caption(const std::string& caption) {
    if (screen.window != nullptr) SDL_SetWindowTitle(screen.window, caption.c_str());
}

std::string caption() { return screen.window != nullptr ? SDL_GetWindowTitle(screen.window) : ""; }

void use_gamepads() {
    ensure_video();
    if (!sdl_gamepad::start()) {
        std::fprintf(stderr, "quorvax: no gamepads: %s\n", SDL_GetError());
    }
}

bool has_gamepads() { return true; }

void set_fullscreen(bool on) {
    if (screen.window != nullptr) {
        SDL_SetWindowFullscreen(screen.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

Rect window_rect() {
    Rect r;
    if (screen.window == nullptr) return r;
    int w = 0, h = 0;
    SDL_GetWindowPosition(screen.window, &r.left, &r.top);
    SDL_GetWindowSize(screen.window, &w, &h);
    r.right = r.left + w;
    r.bottom = r.top + h;
    return r;
}

// SDL measures a window by its client area; a window manager puts its frame's corner
// where the window is asked to open, so the frame's measures come off the client's
// corner (none without a window manager, or before it has framed the window).
Rect window_place() {
    Rect r;
    if (screen.window == nullptr) return r;
    int w = 0, h = 0, top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowPosition(screen.window, &r.left, &r.top);
    SDL_GetWindowSize(screen.window, &w, &h);
    if (SDL_GetWindowBordersSize(screen.window, &top, &left, &bottom, &right) == 0) {
        r.left -= left;
        r.top -= top;
    }
    r.right = r.left + w;
    r.bottom = r.top + h;
    return r;
}

std::vector<Rect> monitor_areas() {
    ensure_video();
    std::vector<Rect> areas;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0) areas.push_back(Rect{r.x, r.y, r.x + r.w, r.y + r.h});
    }
    return areas;
}

Point cursor_position() {
    Point p;
    SDL_GetGlobalMouseState(&p.x, &p.y);
    return p;
}

void set_arrow_cursor() {
    if (screen.arrow == nullptr) screen.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    if (screen.arrow != nullptr && SDL_GetCursor() != screen.arrow) SDL_SetCursor(screen.arrow);
}

bool present() { return sdl_present::present(); }

int refresh_hz() { return sdl_present::refresh_hz(); }

bool events_waiting(bool woken) {
    ensure_video();
    if (woken || sdl_gamepad::open_pads() > 0 || !x11_quiet()) return true;
    // SDL's round now and then is made here, before an owed sleep is paid: it mostly
    // brings nothing, and paying for nothing would wake the program a second time
    // between two ticks. What it does bring waits for the sleep before it is taken.
    if (now_ms() - last_pump >= PUMP_AT_LEAST_MS) pump();
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

bool take_events(bool woken) {
    if (woken || pump_may_bring_events()) pump();
    return deliver_queued();
}

// On X the wait is a poll of the connection; elsewhere SDL's own wait, which the
// video driver wakes.
bool wait_for_events(std::chrono::nanoseconds timeout) {
    ensure_video();
    const Woke woke = x11_wait(timeout);
    if (woke != Woke::not_on_x) return woke == Woke::by_x;
    const auto timeout_ms = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
    return (timeout.count() < 0 ? SDL_WaitEvent(nullptr)
                                : SDL_WaitEventTimeout(nullptr, static_cast<int>(timeout_ms))) != 0;
}

}  // namespace platform::backend
