// Showing the window model's client pixels in the SDL window: 1:1 at the top-left,
// black beyond them, never waiting for vsync. Through an accelerated renderer when
// there is a GPU driver; otherwise through the window's own surface, which costs no GL
// at all (software GL would load a compiler and two threads to draw one rectangle).
// A video driver with no surface of its own (Wayland) shows pixels only through a
// renderer, so there any renderer is taken, software GL included.
// On the window's surface only the rows changed since the last presentation are
// written and sent, in the surface's own pixel format, so that a full-screen window
// costs what its changes cost.
#include "platform/sdl/sdl_present.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <vector>

#include "platform/surface_writes.h"
#include "platform/window.h"

namespace platform::sdl_present {

namespace {

constexpr unsigned GL_RENDERER = 0x1F01;

struct Presenter {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;  // null: the window surface is used
    SDL_Texture* texture = nullptr;
    int texture_width = 0, texture_height = 0;
    // What the window's surface shows: the client surface, as of its stamp shown_at,
    // on the SDL surface of that size; any change of these redraws every row.
    const Surface* shown = nullptr;
    std::uint64_t shown_at = 0;
    SDL_Surface* shown_on = nullptr;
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

SDL_Renderer* accelerated_renderer(SDL_Window* window) {
    if (!has_render_node()) return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer != nullptr && software_gl(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    return renderer;
}

bool make_texture(int width, int height) {
    if (presenter.texture != nullptr && presenter.texture_width == width &&
        presenter.texture_height == height) {
        return true;
    }
    if (presenter.texture != nullptr) SDL_DestroyTexture(presenter.texture);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    presenter.texture = SDL_CreateTexture(presenter.renderer, SDL_PIXELFORMAT_XBGR8888,
                                          SDL_TEXTUREACCESS_STREAMING, width, height);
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
        SDL_ConvertPixels(count, 1, SDL_PIXELFORMAT_XBGR8888, from, count * static_cast<int>(sizeof(Colour)), format,
                          to, count * SDL_BYTESPERPIXEL(format));
    }
}

// Copies the client pixels to the top-left of a width by height picture in format
// and paints the rest black.
void compose(const Surface& client, void* pixels, int pitch, Uint32 format, int width,
             int height) {
    const int w = std::min(width, client.width), h = std::min(height, client.height);
    const int bytes_per_pixel = SDL_BYTESPERPIXEL(format);
    auto* rows = static_cast<std::uint8_t*>(pixels);
    for (int y = 0; y < height; ++y) {
        const int from = y < h ? std::max(w, 0) : 0;
        if (from > 0) {
            convert_row(client.pixels.data() + static_cast<std::size_t>(y) * client.width, rows + y * pitch, w,
                        format);
        }
        std::memset(rows + y * pitch + from * bytes_per_pixel, 0,
                    static_cast<std::size_t>(width - from) * bytes_per_pixel);
    }
}

void present_with_renderer(const Surface& client, int width, int height) {
    if (!make_texture(width, height)) return;
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(presenter.texture, nullptr, &texels, &pitch) != 0) return;
    compose(client, texels, pitch, SDL_PIXELFORMAT_XBGR8888, width, height);
    SDL_UnlockTexture(presenter.texture);
    const SDL_Rect all{0, 0, width, height};
    SDL_RenderCopy(presenter.renderer, presenter.texture, nullptr, &all);
    SDL_RenderPresent(presenter.renderer);
}

void present_with_surface(const Surface& client) {
    SDL_Surface* surface = SDL_GetWindowSurface(presenter.window);
    if (surface == nullptr) return;
    const bool all = presenter.shown != &client || presenter.shown_on != surface ||
                     presenter.shown_width != surface->w || presenter.shown_height != surface->h ||
                     client.width != surface->w || client.height != surface->h;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    if (all) {
        compose(client, surface->pixels, surface->pitch, surface->format->format, surface->w, surface->h);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        SDL_UpdateWindowSurface(presenter.window);
    } else {
        // Bands of consecutive changed rows, each written and sent as one rectangle.
        std::vector<SDL_Rect> bands;
        auto* rows = static_cast<std::uint8_t*>(surface->pixels);
        for (int y = 0; y < client.height; ++y) {
            if (writes::row_stamp(client, y) <= presenter.shown_at) continue;
            convert_row(client.pixels.data() + static_cast<std::size_t>(y) * client.width, rows + y * surface->pitch,
                        client.width, surface->format->format);
            if (!bands.empty() && bands.back().y + bands.back().h == y) {
                ++bands.back().h;
            } else {
                bands.push_back(SDL_Rect{0, y, client.width, 1});
            }
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        if (!bands.empty()) SDL_UpdateWindowSurfaceRects(presenter.window, bands.data(), static_cast<int>(bands.size()));
    }
    presenter.shown = &client;
    presenter.shown_at = client.stamp.value;
    presenter.shown_on = surface;
    presenter.shown_width = surface->w;
    presenter.shown_height = surface->h;
}

}  // namespace

void start(SDL_Window* window) {
    presenter.window = window;
    // Keeps SDL from putting a GL texture behind the window surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    presenter.renderer = accelerated_renderer(window);
    if (presenter.renderer == nullptr && SDL_GetWindowSurface(window) == nullptr) {
        presenter.renderer = SDL_CreateRenderer(window, -1, 0);
    }
}

int refresh_hz() {
    SDL_DisplayMode mode;
    if (presenter.window == nullptr || SDL_GetWindowDisplayMode(presenter.window, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void window_pixel_size(int& width, int& height) {
    width = height = 0;
    if (presenter.window != nullptr) SDL_GetWindowSizeInPixels(presenter.window, &width, &height);
}

// A frame drawn for another size waits (a refresh at a time) until the window model
// has caught up with the window's size, rather than showing off-centre.
bool present() {
    const Surface* client = window::shown_surface();
    int width = 0, height = 0;
    window_pixel_size(width, height);
    if (client != nullptr && (client->width != width || client->height != height)) return false;
    if (client == nullptr || width <= 0 || height <= 0) return true;
    if (presenter.renderer != nullptr) {
        present_with_renderer(*client, width, height);
    } else {
        present_with_surface(*client);
    }
    return true;
}

void mark_exposed() { presenter.shown = nullptr; }

}  // namespace platform::sdl_present
