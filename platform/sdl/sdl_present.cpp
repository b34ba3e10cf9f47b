// Showing the window model's client pixels in the SDL window: 1:1 at the top-left,
// black beyond them, never waiting for vsync. Through an accelerated renderer when
// there is a GPU driver; otherwise, on X, straight into the window a few rows at a
// time (platform/sdl/x11_present.h), elsewhere through the window's own surface; both
// cost no GL at all (software GL would load a compiler and two threads to draw one
// rectangle). A video driver with no surface of its own (Wayland) shows pixels only
// through a renderer, so there any renderer is taken, software GL included.
// QUORVAX_RENDERER=accelerated takes the accelerated renderer whatever the driver, so
// that the path a GPU takes can be tried and measured on a machine with software GL.
// Every way, only the rows changed since the last presentation are written and sent,
// in the target's own pixel format, so that a full-screen window costs what its
// changes cost.
#include "platform/sdl/sdl_present.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <vector>

#include "platform/sdl/x11_present.h"
#include "platform/surface_writes.h"
#include "platform/window.h"

namespace platform::sdl_present {

namespace {

constexpr unsigned GL_RENDERER = 0x1F01;

struct Presenter {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;  // null: X or the window surface is used
    bool on_x = false;                 // rows are put in the X window directly
    SDL_Texture* texture = nullptr;
    int texture_width = 0, texture_height = 0;
    // What the window shows: the client surface, as of its stamp shown_at, on the
    // target (the SDL surface or the texture) of that size; any change of these
    // redraws every row.
    const Surface* shown = nullptr;
    std::uint64_t shown_at = 0;
    const void* shown_on = nullptr;
    int shown_width = 0, shown_height = 0;
};
Presenter presenter;

// Without a DRM render node no GPU driver can be there.
bool has_render_node() {
    struct stat info;
    return stat("/dev/dri/renderD128", &info) == 0;
}

// Whether an OpenGL renderer runs on the CPU (llvmpipe, softpipe, swrast).
bool software_gl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get_string != nullptr ? get_string(GL_RENDERER) : nullptr;
    if (name == nullptr) return true;
    const char* text = reinterpret_cast<const char*>(name);
    return std::strstr(text, "llvmpipe") != nullptr || std::strstr(text, "softpipe") != nullptr ||
           std::strstr(text, "Software") != nullptr || std::strstr(text, "swrast") != nullptr;
}

// Whether the accelerated renderer is asked for whatever the driver.
bool accelerated_asked() {
    const char* asked = std::getenv("QUORVAX_RENDERER");
    return asked != nullptr && std::strcmp(asked, "accelerated") == 0;
}

// Whether an accelerated renderer is to be tried at all.
bool may_accelerate() { return accelerated_asked() || has_render_node(); }

SDL_Renderer* accelerated_renderer(SDL_Window* window) {
    if (!may_accelerate()) return nullptr;
    const bool asked = accelerated_asked();
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer != nullptr && !asked && software_gl(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    return renderer;
}

// A texture the client's size in the client's own pixel format. A static one: a
// streaming texture would keep a copy of its pixels in memory as well, which at full
// screen is the size of the window. Software GL takes a window's new size only at a
// buffer swap, so the first picture drawn after a size change would come out at the
// old size, and a still screen would keep it: a blank swap goes first.
bool make_texture(int width, int height) {
    if (presenter.texture != nullptr && presenter.texture_width == width &&
        presenter.texture_height == height) {
        return true;
    }
    if (presenter.texture != nullptr) SDL_DestroyTexture(presenter.texture);
    presenter.shown = nullptr;
    SDL_RenderClear(presenter.renderer);
    SDL_RenderPresent(presenter.renderer);
    presenter.texture = SDL_CreateTexture(presenter.renderer, SDL_PIXELFORMAT_XBGR8888,
                                          SDL_TEXTUREACCESS_STATIC, width, height);
    presenter.texture_width = presenter.texture != nullptr ? width : 0;
    presenter.texture_height = presenter.texture != nullptr ? height : 0;
    return presenter.texture != nullptr;
}

// One row of client pixels (0x00BBGGRR) in the surface's format: a copy, a swap of red
// and blue, or SDL's conversion for any other format.
void convert_row(const Colour* from, void* to, int count, Uint32 format) {
    if (format == SDL_PIXELFORMAT_XBGR8888) {
        std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(Colour));
    } else if (format == SDL_PIXELFORMAT_XRGB8888) {
        auto* out = static_cast<Uint32*>(to);
        for (int x = 0; x < count; ++x) {
            const Colour c = from[x];
            out[x] = (c & 0x00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
        }
    } else {
        SDL_ConvertPixels(count, 1, SDL_PIXELFORMAT_XBGR8888, from,
                          count * static_cast<int>(sizeof(Colour)), format, to,
                          count * SDL_BYTESPERPIXEL(format));
    }
}

// Copies the client pixels to the top-left of a width by height picture in format
// and paints the rest black.
void compose(const Surface& client, void* pixels, int pitch, Uint32 format, int width, int height) {
    const int w = std::min(width, client.width), h = std::min(height, client.height);
    const int bytes_per_pixel = SDL_BYTESPERPIXEL(format);
    auto* rows = static_cast<std::uint8_t*>(pixels);
    for (int y = 0; y < height; ++y) {
        const int from = y < h ? std::max(w, 0) : 0;
        if (from > 0) {
            convert_row(client.pixels.data() + static_cast<std::size_t>(y) * client.width,
                        rows + y * pitch, w, format);
        }
        std::memset(rows + y * pitch + from * bytes_per_pixel, 0,
                    static_cast<std::size_t>(width - from) * bytes_per_pixel);
    }
}

// Whether every row is to be shown: another client surface, target or size.
bool shows_all(const Surface& client, const void* target, int width, int height) {
    return presenter.shown != &client || presenter.shown_on != target ||
           presenter.shown_width != width || presenter.shown_height != height ||
           client.width != width || client.height != height;
}

void remember_shown(const Surface& client, const void* target, int width, int height) {
    presenter.shown = &client;
    presenter.shown_at = client.stamp.value;
    presenter.shown_on = target;
    presenter.shown_width = width;
    presenter.shown_height = height;
}

// The bands of consecutive client rows changed since the last presentation.
std::vector<SDL_Rect> changed_bands(const Surface& client) {
    std::vector<SDL_Rect> bands;
    for (int y = 0; y < client.height; ++y) {
        if (writes::row_stamp(client, y) <= presenter.shown_at) continue;
        if (!bands.empty() && bands.back().y + bands.back().h == y) {
            ++bands.back().h;
        } else {
            bands.push_back(SDL_Rect{0, y, client.width, 1});
        }
    }
    return bands;
}

// The texture takes the changed rows as they are (its format is the client's) and the
// renderer draws it 1:1; with no row changed the window keeps what it shows.
void present_with_renderer(const Surface& client) {
    if (!make_texture(client.width, client.height)) return;
    const int pitch = client.width * static_cast<int>(sizeof(Colour));
    if (shows_all(client, presenter.texture, client.width, client.height)) {
        SDL_UpdateTexture(presenter.texture, nullptr, client.pixels.data(), pitch);
    } else {
        const std::vector<SDL_Rect> bands = changed_bands(client);
        if (bands.empty()) return;
        for (const SDL_Rect& band : bands) {
            SDL_UpdateTexture(
                presenter.texture, &band,
                client.pixels.data() + static_cast<std::size_t>(band.y) * client.width, pitch);
        }
    }
    const SDL_Rect all{0, 0, client.width, client.height};
    SDL_RenderCopy(presenter.renderer, presenter.texture, nullptr, &all);
    SDL_RenderPresent(presenter.renderer);
    remember_shown(client, presenter.texture, client.width, client.height);
}

void present_on_x(const Surface& client) {
    if (shows_all(client, &presenter, client.width, client.height)) {
        x11_present::put_rows(client, 0, client.height);
    } else {
        for (const SDL_Rect& band : changed_bands(client))
            x11_present::put_rows(client, band.y, band.y + band.h);
    }
    x11_present::finish();
    remember_shown(client, &presenter, client.width, client.height);
}

void present_with_surface(const Surface& client) {
    SDL_Surface* surface = SDL_GetWindowSurface(presenter.window);
    if (surface == nullptr) return;
    const bool all = shows_all(client, surface, surface->w, surface->h);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    if (all) {
        compose(client, surface->pixels, surface->pitch, surface->format->format, surface->w,
                surface->h);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        SDL_UpdateWindowSurface(presenter.window);
    } else {
        // Each band of changed rows written and sent as one rectangle.
        const std::vector<SDL_Rect> bands = changed_bands(client);
        auto* rows = static_cast<std::uint8_t*>(surface->pixels);
        for (const SDL_Rect& band : bands) {
            for (int y = band.y; y < band.y + band.h; ++y) {
                convert_row(client.pixels.data() + static_cast<std::size_t>(y) * client.width,
                            rows + y * surface->pitch, client.width, surface->format->format);
            }
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        if (!bands.empty())
            SDL_UpdateWindowSurfaceRects(presenter.window, bands.data(),
                                         static_cast<int>(bands.size()));
    }
    remember_shown(client, surface, surface->w, surface->h);
}

}  // namespace

Uint32 window_flags() { return may_accelerate() ? SDL_WINDOW_OPENGL : 0; }

void start(SDL_Window* window) {
    presenter.window = window;
    // Keeps SDL from putting a GL texture behind the window surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    presenter.renderer = accelerated_renderer(window);
    if (presenter.renderer == nullptr) presenter.on_x = x11_present::start(window);
    if (presenter.renderer == nullptr && !presenter.on_x &&
        SDL_GetWindowSurface(window) == nullptr) {
        presenter.renderer = SDL_CreateRenderer(window, -1, 0);
    }
}

int refresh_hz() {
    SDL_DisplayMode mode;
    if (presenter.window == nullptr || SDL_GetWindowDisplayMode(presenter.window, &mode) != 0)
        return 0;
    return mode.refresh_rate;
}

void window_pixel_size(int& width, int& height) {
    width = height = 0;
    if (presenter.window != nullptr) SDL_GetWindowSizeInPixels(presenter.window, &width, &height);
}

// A frame drawn for another size waits (a refresh at a time) until the window model
// has caught up with the window's size, rather than showing off-centre.
bool present() {
    const window::Shown shown_now;
    const Surface* client = shown_now.surface;
    int width = 0, height = 0;
    window_pixel_size(width, height);
    if (client != nullptr && (client->width != width || client->height != height)) return false;
    if (client == nullptr || width <= 0 || height <= 0) return true;
    if (presenter.renderer != nullptr) {
        present_with_renderer(*client);
    } else if (presenter.on_x) {
        present_on_x(*client);
    } else {
        present_with_surface(*client);
    }
    return true;
}

void mark_exposed() { presenter.shown = nullptr; }

}  // namespace platform::sdl_present
