// The window classes and the one top-level window: re-entrant creation, the client
// surface with its drawing context, size changes, caption and desktop queries.
#include <algorithm>
#include <vector>

#include "platform/input.h"
#include "platform/surface_writes.h"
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

// The notice's hooks, and the client pixels under it while it is drawn there.
Overlay overlay;
struct UnderNotice {
    bool drawn = false;  // the client surface holds the notice now
    Rect area;           // within the client
    std::vector<Colour> pixels;
};
UnderNotice under;
bool notice_shown = false;  // the last picture shown held a notice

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
    notice_shown = false;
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

namespace {

// The overlay's area clipped to the client; empty when it falls outside.
Rect notice_area(const Surface& client) {
    const Rect a = overlay.area != nullptr ? overlay.area(client.width, client.height) : Rect{};
    const Rect r{std::max(a.left, 0), std::max(a.top, 0), std::min(a.right, client.width),
                 std::min(a.bottom, client.height)};
    return r.left < r.right && r.top < r.bottom ? r : Rect{};
}

std::size_t area_width() { return static_cast<std::size_t>(under.area.right - under.area.left); }

// Where row y of the area starts in the client's pixels and in the kept ones.
Colour* client_row(Surface& client, std::int32_t y) {
    return client.pixels.data() + static_cast<std::size_t>(y) * client.width + under.area.left;
}
Colour* kept_row(std::int32_t y) {
    return under.pixels.data() + static_cast<std::size_t>(y - under.area.top) * area_width();
}

void draw_notice(Surface& client) {
    under.area = notice_area(client);
    under.pixels.resize(area_width() *
                        static_cast<std::size_t>(under.area.bottom - under.area.top));
    for (std::int32_t y = under.area.top; y < under.area.bottom; ++y)
        std::copy_n(client_row(client, y), area_width(), kept_row(y));
    under.drawn = true;
    overlay.draw(client);
}

// Puts back what the notice covered, as a drawing operation would write it, so that
// the backends show those rows again and the surface's records stay true.
void take_notice_off(Surface& client) {
    Context context;
    context.target = &client;
    writes::Write write(context);
    for (std::int32_t y = under.area.top; y < under.area.bottom; ++y) {
        std::copy_n(kept_row(y), area_width(), client_row(client, y));
        write.row(y, under.area.left, under.area.right);
    }
    write.done(true);
    under.drawn = false;
}

}  // namespace

Shown::Shown() : surface(client_surface()) {
    if (under.drawn) return;
    notice_shown = surface != nullptr && overlay.showing != nullptr && overlay.showing();
    if (!notice_shown) return;
    draw_notice(*state.client);
    drew = true;
}

Shown::~Shown() {
    if (drew && state.client != nullptr) take_notice_off(*state.client);
}

bool overlay_changed() { return notice_shown || (overlay.showing != nullptr && overlay.showing()); }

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
