// The browser's desktop: the page's canvas as the window, its pixels drawn at the
// next display refresh, input taken from the queue that the page's event handlers
// fill (web_input.js), and waits that hand the browser its event loop (ASYNCIFY).
// The page's thread may never block, so the browser keeps its own clock, sleeps and
// waits rather than the desktops' shared policy, whose owed sleeps are paid by
// blocking the thread (here they are paid by yielding to the browser); the display
// refresh paces presentation here (requestAnimationFrame): what the window shows is
// drawn at the refresh, by the page while the program waits (waking it would cost the
// browser a task each time), and only the rows that changed.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/backend.h"
#include "platform/desktop/shortcuts.h"
#include "platform/input.h"
#include "platform/mixer.h"
#include "platform/surface_writes.h"
#include "platform/web/web_audio.h"
#include "platform/window.h"

namespace platform::backend {

namespace {

enum Event : int { NONE = 0, KEY = 1, CLOSE = 2, FOCUS_LOST = 3, RESIZE = 4 };

std::string window_caption;

// What the canvas shows: the surface drawn into it, its size and its stamp then.
struct Shown {
    const Surface* surface = nullptr;
    int width = 0, height = 0;
    std::uint64_t stamp = 0;
};
Shown shown;
bool pixels_changed = false;
bool page_typing = false;

// Copies rows [first, last) of the pixels into the canvas now.
EM_JS(void, draw_rows, (const void* pixels, int width, int height, int first, int last), {
    Module.quorvaxScreen.draw(pixels, width, height, first, last);
});
// Asks the page to call quorvax_present at the next display refresh (once, however
// often asked).
EM_JS(void, want_refresh, (), { Module.quorvaxScreen.wantRefresh(); });
EM_JS(void, page_reads_text, (bool on), { Module.quorvaxInput.typing(on); });

// The oldest queued input event into event[0..4]; its kind, or 0 when none waits.
EM_JS(int, take_event, (int* event), {
    const next = Module.quorvaxInput.take();
    if (!next) return 0;
    for (let i = 0; i < 5; i++) HEAP32[(event >> 2) + i] = next[i] | 0;
    return next[0];
});

// Resolves when an input event is queued or after ms (never, when negative),
// whichever comes first.
EM_ASYNC_JS(void, wait_for_input, (double ms), {
    await Module.quorvaxInput.wait(ms);
});

EM_JS(void, set_title, (const char* text), { document.title = UTF8ToString(text); });
EM_JS(int, client_width, (), { return Module.quorvaxScreen.clientWidth(); });
EM_JS(int, client_height, (), { return Module.quorvaxScreen.clientHeight(); });
EM_JS(int, screen_side, (int height), { return height ? screen.height : screen.width; });
EM_JS(void, request_fullscreen, (bool on), { Module.quorvaxScreen.fullscreen(on); });
EM_JS(void, watch_gamepads, (), { Module.quorvaxInput.useGamepads(); });
EM_JS(void, alert_text, (const char* text), { Module.quorvaxScreen.showError(UTF8ToString(text)); });

// Reports every queued input event to the window model, then runs the desktop's
// shortcuts among the keys it queued; true when there was one.
bool deliver_queued() {
    const std::size_t from = window::queued_messages();
    bool delivered = false;
    int event[5];
    for (int kind; (kind = take_event(event)) != NONE;) {
        switch (kind) {
            case KEY: {
                const auto vk = static_cast<std::uint32_t>(event[1]);
                const bool down = event[2] != 0;
                input::layout_key(vk, window::key_lparam(window::vk_scancode(vk), down, event[3] != 0), down,
                                  static_cast<std::uint32_t>(event[4]));
                break;
            }
            case CLOSE: input::close(); break;
            case FOCUS_LOST: input::focus_lost(); break;
            case RESIZE: input::resize(event[1], event[2]); break;
            default: continue;
        }
        delivered = true;
    }
    if (delivered) desktop::take_shortcuts(from);
    return delivered;
}

}  // namespace

// Draws what the window shows into the canvas, only the rows written since it last
// did: a still screen costs no drawing, and a notice over it is drawn at every refresh
// for as long as it is up. The page calls it at the display refresh asked for, while
// the program waits or sleeps: it shows the pixels as the program left them there.
extern "C" EMSCRIPTEN_KEEPALIVE void quorvax_present() {
    if (!pixels_changed && !window::overlay_changed()) return;
    pixels_changed = false;
    const window::Shown shown_now;
    const Surface* surface = shown_now.surface;
    if (surface == nullptr) return;
    int first = 0, last = surface->height;
    if (surface == shown.surface && surface->width == shown.width && surface->height == shown.height) {
        while (first < last && writes::row_stamp(*surface, first) <= shown.stamp) ++first;
        while (last > first && writes::row_stamp(*surface, last - 1) <= shown.stamp) --last;
    }
    if (first < last) draw_rows(surface->pixels.data(), surface->width, surface->height, first, last);
    shown = Shown{surface, surface->width, surface->height, surface->stamp.value};
    if (window::overlay_changed()) want_refresh();
}

namespace {

// Everything the page is to hear of before the program hands it the thread: a
// notice that came up over a still screen is drawn at the next refresh too.
void before_yield() {
    if (window::overlay_changed()) want_refresh();
    if (window::typing() != page_typing) {
        page_typing = window::typing();
        page_reads_text(page_typing);
    }
}

// A sleep is owed rather than taken, as on the desktops: the clock reads no earlier
// than its end, and the wait that follows (the screens sleep a millisecond before
// waiting for their next message) pays it for nothing. Taken at once, each would hand
// the browser its event loop, and a timer there lasts 4 ms at the least. Sleeps owed
// add up (ticks handed out in a burst each come with their screen's sleep) until they
// reach MAX_OWED_MS ahead of the clock, and are then taken.
constexpr double MAX_OWED_MS = 20;
double owed_until = 0;

// Gives the browser its event loop until the owed sleep has passed.
void pay_owed() {
    for (double left; (left = owed_until - emscripten_get_now()) > 0;) {
        before_yield();
        emscripten_sleep(static_cast<unsigned>(std::ceil(left)));
    }
}

}  // namespace

std::uint32_t now_ms() {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::max(emscripten_get_now(), owed_until)));
}

void sleep_ms(std::uint32_t ms) {
    owed_until = std::max(emscripten_get_now(), owed_until) + ms;
    if (owed_until - emscripten_get_now() > MAX_OWED_MS) pay_owed();
}

// The page is the screen; the canvas has no frame or caption of its own.
Metrics metrics() {
    Metrics m;
    m.screen_width = screen_side(0);
    m.screen_height = screen_side(1);
    return m;
}

// The canvas takes the size the page gives it, whatever the game asks for. Every
// wake-up of the page costs the browser a task, so a still screen with no sound
// lets the waits sleep past ticks.
bool open_window(const std::string& caption, int, int, int width, int height) {
    window::sleep_ahead_when([] { return !mixer::any_playing(); });
    set_caption(caption);
    const int w = client_width(), h = client_height();
    if (w != width || h != height) input::resize(w, h);
    return true;
}

void set_caption(const std::string& caption) {
    window_caption = caption;
    set_title(caption.c_str());
}

std::string caption() { return window_caption; }

// Pixels shown again unchanged (the screens show their frame every tick) ask for no
// display refresh.
void show_pixels(const Surface& pixels) {
    if (&pixels == shown.surface && pixels.stamp.value == shown.stamp && !window::overlay_changed()) return;
    pixels_changed = true;
    want_refresh();
}

void use_gamepads() { watch_gamepads(); }

bool has_gamepads() { return true; }

void set_fullscreen(bool on) { request_fullscreen(on); }

Rect window_rect() {
    Rect r;
    r.right = client_width();
    r.bottom = client_height();
    return r;
}

// The page places and sizes the canvas: there is no place for the game to remember.
Rect window_place() { return window_rect(); }

std::vector<Rect> monitor_areas() { return {}; }

Point cursor_position() { return Point{}; }

void set_arrow_cursor() {}

// Feeds the sound device and takes the queued input; without any, gives the browser
// its event loop until input arrives, the deadline passes, or a sound playing needs
// more. The wait lasts until the deadline by the page's own clock, to the fraction of
// a millisecond: one that ended a sleep owed, or a fraction, early would be followed
// by another for the last millisecond, which the browser stretches to 4 ms.
void wait_events(bool has_deadline, std::uint32_t deadline) {
    for (;;) {
        const bool sounding = web_audio::feed();
        if (deliver_queued()) return;
        double ms = sounding ? web_audio::FEED_MS : -1;
        if (has_deadline) {
            if (static_cast<std::int32_t>(deadline - now_ms()) <= 0) return;
            const double now = emscripten_get_now();
            const double left = static_cast<std::int32_t>(deadline - static_cast<std::uint32_t>(now)) - std::fmod(now, 1);
            ms = ms < 0 ? std::ceil(left) : std::min(ms, std::ceil(left));
        }
        before_yield();
        wait_for_input(ms);
    }
}

void show_error(const std::string& text) { alert_text(text.c_str()); }

}  // namespace platform::backend
