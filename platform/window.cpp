// The window classes and the one top-level window: re-entrant creation, the client
// surface with its drawing context, size changes, caption and desktop queries.
#include <algorithm>
#include <vector>

#include "platform/input.h"
#include "platform/window.h"
#include "platform/window_internal.h"

namespace platform::window {

namespace {

constexpr std::uint16_t FIRST_ATOM = 0xC000;
// The client area shows the class background, white, until something is drawn.
constexpr Colour BACKGROUND = 0xFFFFFF;
constexpr std::int32_t CREATE_FAILED = -1;

std::vector<WindowClass> classes;

struct Window {
    bool exists = false;
    bool creating = false;
    WindowProc procedure = nullptr;
    std::string caption;
    Surface* client = nullptr;
    Context* dc = nullptr;
    bool accepts_files = false;
    bool on_demand = false;
    CatchUp catch_up = nullptr;
};
Window state;

// The notice's hooks and the copy of the client it is drawn on (kept between
// presentations, so that its pixels' stamps tell the backends what changed).
Overlay overlay;
Surface* composed = nullptr;
bool composed_shown = false;  // the last picture shown was the copy with a notice

void show(Context& context) {
    if (context.target != nullptr) backend::show_pixels(*context.target);
}

std::int32_t size_lparam(int width, int height) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(height & 0xFFFF) << 16 |
                                     static_cast<std::uint32_t>(width & 0xFFFF));
}

// A new client surface of the given size keeping what the old one showed where they
// overlap; the rest shows the background.
void replace_client(int width, int height) {
    catch_up();
    Surface* fresh = create_surface(width, height);
    if (fresh != nullptr) {
        std::fill(fresh->pixels.begin(), fresh->pixels.end(), BACKGROUND);
        if (state.client != nullptr) {
            const int w = std::min(width, state.client->width);
            const int h = std::min(height, state.client->height);
            for (int y = 0; y < h; ++y) {
                const auto from = state.client->pixels.begin() + y * state.client->width;
                std::copy(from, from + w, fresh->pixels.begin() + y * width);
            }
        }
    }
    release_surface(state.client);
    state.client = fresh;
    state.dc->target = fresh;
}

Placement placement = nullptr;

void destroy() {
    catch_up();
    release_surface(state.client);
    release_context(state.dc);
    release_surface(composed);
    composed = nullptr;
    composed_shown = false;
    state = Window{};
}

}  // namespace

void set_placement(Placement chosen) { placement = chosen; }

std::uint16_t register_class(const WindowClass& window_class) {
    if (window_class.name.empty() || window_class.procedure == nullptr) return 0;
    for (const WindowClass& known : classes) {
        if (known.name == window_class.name) return 0;
    }
    classes.push_back(window_class);
    return static_cast<std::uint16_t>(FIRST_ATOM + classes.size() - 1);
}

std::uint32_t create_window(const std::string& class_name, const std::string& caption,
                            std::uint32_t, int x, int y, int width, int height) {
    const auto known = std::find_if(classes.begin(), classes.end(), [&](const WindowClass& c) {
        return c.name == class_name;
    });
    if (known == classes.end() || state.exists) return 0;

    if (placement != nullptr) {
        const Rect placed = placement(Rect{x, y, x + width, y + height});
        x = placed.left;
        y = placed.top;
        width = placed.right - placed.left;
        height = placed.bottom - placed.top;
    }
    const backend::Metrics m = backend::metrics();
    const int client_width = std::max(0, width - 2 * m.frame_width);
    const int client_height = std::max(0, height - 2 * m.frame_height - m.caption_height);
    state.exists = true;
    state.creating = true;
    state.procedure = known->procedure;
    state.caption = caption;
    state.dc = create_context();
    state.dc->changed = show;
    replace_client(client_width, client_height);
    if (!backend::open_window(caption, x, y, width, height)) {
        destroy();
        return 0;
    }
    state.creating = false;

    if (send_message(MAIN_WINDOW, WM_CREATE, 0, 0) == CREATE_FAILED) {
        destroy();
        return 0;
    }
    const int w = state.client != nullptr ? state.client->width : 0;
    const int h = state.client != nullptr ? state.client->height : 0;
    send_message(MAIN_WINDOW, WM_SIZE, 0, size_lparam(w, h));
    return MAIN_WINDOW;
}

bool is_window(std::uint32_t hwnd) { return hwnd == MAIN_WINDOW && state.exists; }

bool resize_client(int client_width, int client_height) {
    if (!state.exists || client_width < 0 || client_height < 0) return false;
    const Surface* client = state.client;
    const int w = client != nullptr ? client->width : 0;
    const int h = client != nullptr ? client->height : 0;
    if (client_width == w && client_height == h) return false;
    replace_client(client_width, client_height);
    if (state.creating) return false;
    if (state.client != nullptr) backend::show_pixels(*state.client);
    return true;
}

std::int32_t send_message(std::uint32_t hwnd, std::uint32_t message, std::uint32_t wParam,
                          std::int32_t lParam) {
    if (!is_window(hwnd)) return 0;
    return state.procedure(hwnd, message, wParam, lParam);
}

Context* get_dc(std::uint32_t hwnd) { return is_window(hwnd) ? state.dc : nullptr; }

const Surface* client_surface() {
    catch_up();
    return state.client;
}

void allow_presentation_on_demand() { state.on_demand = true; }

bool presentation_on_demand() { return state.on_demand; }

void set_catch_up(CatchUp hook) { state.catch_up = hook; }

void catch_up() {
    if (state.catch_up != nullptr) state.catch_up();
}

void set_overlay(Overlay hooks) { overlay = hooks; }

const Surface* shown_surface() {
    const Surface* client = client_surface();
    composed_shown = false;
    if (client == nullptr || overlay.showing == nullptr || !overlay.showing()) return client;
    if (composed == nullptr || composed->width != client->width || composed->height != client->height) {
        release_surface(composed);
        composed = create_surface(client->width, client->height);
        if (composed == nullptr) return client;
    }
    composed_shown = true;
    // Every row afresh: the notice's own pixels from last time are to go too.
    refresh_copy(*client, *composed, 0);
    overlay.draw(*composed);
    return composed;
}

bool overlay_changed() { return composed_shown || (overlay.showing != nullptr && overlay.showing()); }

void set_caption(std::uint32_t hwnd, const std::string& text) {
    // Screens set their caption on every pass; the desktop hears only of a new one.
    if (!is_window(hwnd) || state.caption == text) return;
    state.caption = text;
    backend::set_caption(text);
}

std::string caption(std::uint32_t hwnd) { return is_window(hwnd) ? state.caption : ""; }

backend::Metrics system_metrics() { return backend::metrics(); }

Rect window_rect(std::uint32_t hwnd) { return is_window(hwnd) ? backend::window_rect() : Rect{}; }

Point cursor_position() { return backend::cursor_position(); }

void set_arrow_cursor() { backend::set_arrow_cursor(); }

void drag_accept_files(std::uint32_t hwnd, bool accept) {
    if (is_window(hwnd)) state.accepts_files = accept;
}

bool accepts_files() { return state.accepts_files; }

void reset() {
    destroy();
    placement = nullptr;
    classes.clear();
    internal::reset_queue();
}

}  // namespace platform::window

namespace platform::input {

// A size change makes a new client surface and goes straight to the window
// procedure.
void resize(int client_width, int client_height) {
    using namespace platform::window;
    if (resize_client(client_width, client_height)) {
        send_message(MAIN_WINDOW, WM_SIZE, 0, size_lparam(client_width, client_height));
    }
}

void exposed() {
    if (platform::window::state.client != nullptr) backend::show_pixels(*platform::window::state.client);
}

}  // namespace platform::input
