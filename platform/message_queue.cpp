// The window's message queue: posted input in arrival order, character messages from
// the translate step ahead of later input, the window timer when nothing else waits,
// and the input reported by the backend turned into messages.
#include <deque>
#include <map>
#include <set>

#include "platform/end_signals.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/ticks.h"
#include "platform/window.h"
#include "platform/window_internal.h"

namespace platform::window {

namespace {

// A queued message, with the character the desktop's layout gave a key-down, or
// US_LAYOUT when the translate step is to work it out itself.
constexpr std::int64_t US_LAYOUT = -1;
struct Queued {
    Msg msg;
    std::int64_t character = US_LAYOUT;
};
std::deque<Queued> queue;
// The layout character of the last message taken off the queue.
std::int64_t taken_character = US_LAYOUT;

struct Timer {
    bool active = false;
    std::uint32_t id = 0;
    std::uint32_t period = 0;
    std::uint32_t due = 0;
};
Timer timer;

// Sleeping ahead (for a backend that opts in): once the window's pixels have stayed
// the same for STILL_MS, no key is down and the backend says nothing else goes on
// (no sound playing), a wait for the timer may sleep AHEAD_MS past the tick. Ticks
// that fell due while it slept are then owed one by one, in a burst at the wake and
// before any input that woke it (input wakes the wait at once), until the ticks have
// caught up with the clock, so the program takes the same sequence of ticks and
// input as it would have woken on time.
constexpr std::uint32_t STILL_MS = 1000;
constexpr std::uint32_t AHEAD_MS = 100;
struct SleepAhead {
    bool (*quiet)() = nullptr;  // null: never sleep ahead
    std::uint64_t stamp = 0;    // the client pixels' stamp when last looked at
    std::uint32_t still_since = 0;
    bool owing = false;  // ticks due up to owed_until are handed out one by one
    std::uint32_t owed_until = 0;
};
SleepAhead ahead;

// The player's chosen keys and what they stand for; whether keys are being typed as
// text (then every key is the one the layout made); and for each key now down, the
// key its first key-down was taken as, so that its repeats and its key-up match it
// across a change of mode.
std::map<std::uint32_t, std::uint32_t> chosen;
bool typing_text = false;
std::map<std::uint32_t, std::uint32_t> went_down_as;

// Key state as of the last key message taken off the queue, so that a character
// is translated with the Shift state that went with its key-down.
std::set<std::uint32_t> shift_scancodes;
bool caps_lock = false;

Msg make_message(std::uint32_t hwnd, std::uint32_t message, std::uint32_t wParam,
                 std::int32_t lParam) {
    Msg msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = backend::now_ms();
    msg.pt = cursor_position();
    return msg;
}

void track_keys(const Msg& msg) {
    const bool down = msg.message == WM_KEYDOWN;
    if (!down && msg.message != WM_KEYUP) return;
    const std::uint32_t scancode = (static_cast<std::uint32_t>(msg.lParam) >> 16) & 0xFF;
    const bool repeat = (static_cast<std::uint32_t>(msg.lParam) >> 30) & 1;
    if (msg.wParam == keys::shift) {
        if (down) {
            shift_scancodes.insert(scancode);
        } else {
            shift_scancodes.erase(scancode);
        }
    } else if (msg.wParam == keys::caps_lock && down && !repeat) {
        caps_lock = !caps_lock;
    }
}

// Every key from every backend comes this way: queued with the character its key-down
// is to translate to (US_LAYOUT: the translate step's own).
void queue_key(std::uint32_t vk, std::int32_t lparam, bool down, std::int64_t character) {
    if (!is_window(MAIN_WINDOW)) return;
    queue.push_back({make_message(MAIN_WINDOW, down ? WM_KEYDOWN : WM_KEYUP, vk, lparam),
                     down ? character : US_LAYOUT});
}

// The tick that is due now: the next one is scheduled on the period's grid, so
// ticks missed while the program was busy make a single message; ticks owed for
// sleeping ahead come one at a time.
Msg take_tick(std::uint32_t now) {
    ahead.owing = ahead.owing && reached(ahead.owed_until, timer.due);
    // Ticks that fall due while the owed ones are handed out are owed too.
    if (ahead.owing) ahead.owed_until = now;
    const std::uint32_t late = ahead.owing ? 0 : now - timer.due;
    timer.due += timer.period * (late / timer.period + 1);
    return make_message(MAIN_WINDOW, WM_TIMER, timer.id, 0);
}

// When the wait for the next tick is to end: at the tick, or AHEAD_MS later while
// nothing goes on.
std::uint32_t wake_time(std::uint32_t now) {
    if (ahead.quiet == nullptr) return timer.due;
    const Surface* pixels = client_surface();
    const std::uint64_t stamp = pixels != nullptr ? pixels->stamp.value : 0;
    if (stamp != ahead.stamp || !went_down_as.empty() || overlay_changed() || !ahead.quiet()) {
        ahead.stamp = stamp;
        ahead.still_since = now;
        return timer.due;
    }
    return now - ahead.still_since >= STILL_MS ? timer.due + AHEAD_MS : timer.due;
}

// Waits for input or the next tick; after sleeping ahead, the ticks that fell due are
// owed.
void wait_for_tick(std::uint32_t now) {
    const std::uint32_t wake = wake_time(now);
    backend::wait_events(true, wake);
    const std::uint32_t woke = backend::now_ms();
    if (wake != timer.due && reached(woke, timer.due)) {
        ahead.owing = true;
        ahead.owed_until = woke;
    }
}

bool tick_owed() {
    return ahead.owing && timer.active && is_window(MAIN_WINDOW) && reached(ahead.owed_until, timer.due);
}

// A chosen key stands for its game key when it is taken, not when it arrived, so that
// what is typed as text stays the layout's key however early it was pressed.
void apply_choice(Msg& msg) {
    const bool down = msg.message == WM_KEYDOWN;
    if (!down && msg.message != WM_KEYUP) return;
    const auto earlier = went_down_as.find(msg.wParam);
    if (earlier != went_down_as.end()) {
        const std::uint32_t as = earlier->second;
        if (!down) went_down_as.erase(earlier);
        msg.wParam = as;
        return;
    }
    const auto choice = chosen.find(msg.wParam);
    const std::uint32_t as = typing_text || choice == chosen.end() ? msg.wParam : choice->second;
    if (down) went_down_as.emplace(msg.wParam, as);
    msg.wParam = as;
}

// The close request of an end signal joins the queue before it is read.
bool take_queued(Msg& msg) {
    if (is_window(MAIN_WINDOW) && end_signals::take()) input::close();
    if (queue.empty()) return false;
    msg = queue.front().msg;
    taken_character = queue.front().character;
    queue.pop_front();
    apply_choice(msg);
    track_keys(msg);
    return true;
}

}  // namespace

bool get_message(Msg& msg) {
    for (;;) {
        if (tick_owed()) {
            msg = take_tick(backend::now_ms());
            return true;
        }
        if (take_queued(msg)) return msg.message != WM_QUIT;
        if (timer.active && is_window(MAIN_WINDOW)) {
            const std::uint32_t now = backend::now_ms();
            if (reached(now, timer.due)) {
                msg = take_tick(now);
                return true;
            }
            wait_for_tick(now);
        } else {
            backend::wait_events(false, 0);
        }
    }
}

bool peek_message(Msg& msg) { return take_queued(msg); }

bool translate_message(const Msg& msg) {
    if (msg.message != WM_KEYDOWN) return false;
    const std::uint32_t c =
        taken_character != US_LAYOUT
            ? static_cast<std::uint32_t>(taken_character)
            : key_char(msg.wParam, !shift_scancodes.empty(), caps_lock);
    if (c == 0) return false;
    Msg character = msg;
    character.message = WM_CHAR;
    character.wParam = c;
    queue.push_front({character});
    return true;
}

std::uint32_t waiting_char() {
    return !queue.empty() && queue.front().msg.message == WM_CHAR ? queue.front().msg.wParam : 0;
}

std::int32_t dispatch_message(const Msg& msg) {
    return send_message(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

bool post_message(std::uint32_t hwnd, std::uint32_t message, std::uint32_t wParam,
                  std::int32_t lParam) {
    if (!is_window(hwnd)) return false;
    queue.push_back({make_message(hwnd, message, wParam, lParam)});
    return true;
}

void post_quit_message(std::int32_t exit_code) {
    queue.push_back({make_message(0, WM_QUIT, static_cast<std::uint32_t>(exit_code), 0)});
}

std::int32_t def_window_proc(std::uint32_t, std::uint32_t, std::uint32_t, std::int32_t) {
    return 0;
}

bool set_timer(std::uint32_t hwnd, std::uint32_t id, std::uint32_t period) {
    if (!is_window(hwnd)) return false;
    timer.active = true;
    timer.id = id;
    timer.period = period < MIN_TIMER_PERIOD ? MIN_TIMER_PERIOD : period;
    timer.due = backend::now_ms() + timer.period;
    ahead.owing = false;
    return true;
}

void sleep_ahead_when(bool (*quiet)()) {
    ahead = SleepAhead{};
    ahead.quiet = quiet;
}

namespace internal {

void queue_mouse_move(std::int32_t position) {
    if (!queue.empty() && queue.back().msg.message == WM_MOUSEMOVE) {
        queue.back().msg.lParam = position;
        queue.back().msg.pt = cursor_position();
        return;
    }
    post_message(MAIN_WINDOW, WM_MOUSEMOVE, 0, position);
}

void reset_queue() {
    queue.clear();
    taken_character = US_LAYOUT;
    timer = Timer{};
    shift_scancodes.clear();
    caps_lock = false;
    chosen.clear();
    typing_text = false;
    went_down_as.clear();
    ahead = SleepAhead{};
}

}  // namespace internal

void choose_keys(const std::vector<KeyChoice>& choices) {
    chosen.clear();
    for (const KeyChoice& choice : choices) chosen.emplace(choice.key, choice.stands_for);
}

void set_typing(bool on) { typing_text = on; }

bool typing() { return typing_text; }

std::size_t queued_messages() { return queue.size(); }

void filter_keys(std::size_t from, KeyFilter filter) {
    for (std::size_t i = from; i < queue.size();) {
        Msg& msg = queue[i].msg;
        if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) {
            msg.wParam = filter(msg.wParam, msg.message == WM_KEYDOWN);
            if (msg.wParam == 0) {
                queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
        }
        ++i;
    }
}

}  // namespace platform::window

namespace platform::input {

void key(std::uint32_t vk, std::uint32_t scancode, bool down, bool repeat) {
    window::queue_key(vk, window::key_lparam(scancode, down, repeat), down, window::US_LAYOUT);
}

void layout_key(std::uint32_t vk, std::int32_t lparam, bool down, std::uint32_t character) {
    window::queue_key(vk, lparam, down, character);
}

void close() { window::post_message(window::MAIN_WINDOW, WM_CLOSE, 0, 0); }

void focus_lost() { window::post_message(window::MAIN_WINDOW, WM_KILLFOCUS, 0, 0); }

// A move over the client area sets the cursor at once and queues one mouse-move
// message; moves that follow before it is fetched only update its position.
void mouse_move(int client_x, int client_y) {
    const Surface* client = window::client_surface();
    if (client == nullptr || client_x < 0 || client_y < 0 || client_x >= client->width ||
        client_y >= client->height) {
        return;
    }
    window::send_message(window::MAIN_WINDOW, WM_SETCURSOR, window::MAIN_WINDOW,
                         static_cast<std::int32_t>(window::HT_CLIENT | WM_MOUSEMOVE << 16));
    const auto position = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(client_y & 0xFFFF) << 16 |
        static_cast<std::uint32_t>(client_x & 0xFFFF));
    window::internal::queue_mouse_move(position);
}

}  // namespace platform::input
