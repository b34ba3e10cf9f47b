// Rows put into an X window through an image a few rows high. In shared memory the
// server reads the rows where they are, so the image is written again only once the
// server has answered; where the server is elsewhere (the segment cannot be attached)
// the rows travel in the request itself.
#include "platform/sdl/x11_present.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform::x11_present {

namespace {

// The image's size: 2 MB (136 rows of a 4K screen), at least 128 rows, at most the
// window's height.
constexpr int IMAGE_BYTES = 2 << 20;
constexpr int LEAST_ROWS = 128;

struct Target {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    bool swap_red_blue = false;  // the visual's red is the client's blue
    bool shared = false;         // the image lives in a segment the server has attached
    bool pending = false;        // the server may still be reading the shared image
    int rows = 0;                // the image's height
    int used = 0;                // its rows holding rows sent since the server last answered
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    std::vector<std::uint32_t> plain;  // the image's pixels when not shared
};
Target target;

bool attach_failed = false;
int note_attach_failure(Display*, XErrorEvent*) {
    attach_failed = true;
    return 0;
}

void release_image() {
    if (target.image == nullptr) return;
    if (target.shared) {
        XShmDetach(target.display, &target.segment);
        XSync(target.display, False);
        shmdt(target.segment.shmaddr);
    }
    target.image->data = nullptr;  // not the image's own to free
    XDestroyImage(target.image);
    target.image = nullptr;
    target.shared = target.pending = false;
    target.used = 0;
}

// A shared image of width by target.rows, or null when the server cannot attach one.
// The segment is marked for removal as soon as both sides hold it, so it goes with the
// program however that ends.
XImage* shared_image(int width) {
    if (!XShmQueryExtension(target.display)) return nullptr;
    XImage* image = XShmCreateImage(
        target.display, target.visual, static_cast<unsigned>(target.depth), ZPixmap, nullptr,
        &target.segment, static_cast<unsigned>(width), static_cast<unsigned>(target.rows));
    if (image == nullptr) return nullptr;
    const auto bytes =
        static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(target.rows);
    target.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    void* memory = target.segment.shmid >= 0 ? shmat(target.segment.shmid, nullptr, 0)
                                             : reinterpret_cast<void*>(-1);
    if (memory == reinterpret_cast<void*>(-1)) {
        if (target.segment.shmid >= 0) shmctl(target.segment.shmid, IPC_RMID, nullptr);
        image->data = nullptr;
        XDestroyImage(image);
        return nullptr;
    }
    target.segment.shmaddr = image->data = static_cast<char*>(memory);
    target.segment.readOnly = False;
    attach_failed = false;
    const XErrorHandler previous = XSetErrorHandler(note_attach_failure);
    const bool attached = XShmAttach(target.display, &target.segment) != 0;
    XSync(target.display, False);
    XSetErrorHandler(previous);
    shmctl(target.segment.shmid, IPC_RMID, nullptr);
    if (!attached || attach_failed) {
        shmdt(memory);
        image->data = nullptr;
        XDestroyImage(image);
        return nullptr;
    }
    return image;
}

XImage* plain_image(int width) {
    target.plain.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(target.rows), 0);
    return XCreateImage(target.display, target.visual, static_cast<unsigned>(target.depth), ZPixmap,
                        0, reinterpret_cast<char*>(target.plain.data()),
                        static_cast<unsigned>(width), static_cast<unsigned>(target.rows), 32,
                        width * 4);
}

// An image as wide as the window, made again when the window's size asks for another.
bool make_image(int width, int height) {
    const int rows = std::max(1, std::min(height, std::max(LEAST_ROWS, IMAGE_BYTES / (4 * width))));
    if (target.image != nullptr && target.image->width == width && target.rows == rows) return true;
    release_image();
    target.rows = rows;
    target.image = shared_image(width);
    target.shared = target.image != nullptr;
    if (target.image == nullptr) target.image = plain_image(width);
    if (target.image != nullptr &&
        (target.image->bits_per_pixel != 32 || target.image->byte_order != LSBFirst)) {
        release_image();
    }
    if (target.image == nullptr) target.plain = {};
    return target.image != nullptr;
}

// Until the server has read the shared image, its rows are not written again.
void wait_for_server() {
    target.used = 0;
    if (!target.pending) return;
    XSync(target.display, False);
    target.pending = false;
}

// Converts rows into the image's rows from its row at on.
void convert_rows(const Colour* from, int width, int rows, int at) {
    for (int y = 0; y < rows; ++y) {
        const Colour* in = from + static_cast<std::size_t>(y) * width;
        auto* out = reinterpret_cast<std::uint32_t*>(target.image->data +
                                                     static_cast<std::ptrdiff_t>(at + y) *
                                                         target.image->bytes_per_line);
        if (!target.swap_red_blue) {
            std::memcpy(out, in, static_cast<std::size_t>(width) * sizeof(Colour));
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const Colour c = in[x];
            out[x] = (c & 0x00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
        }
    }
}

}  // namespace

bool start(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return false;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0)
        return false;
    const Visual* visual = attributes.visual;
    const bool rgb =
        visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
    const bool bgr =
        visual->red_mask == 0xFF && visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF0000;
    // Pixels are written as SDL's own window surface writes them, by the masks (a
    // direct-colour visual, Xvfb's default, maps them through its identity ramps).
    if ((visual->c_class != TrueColor && visual->c_class != DirectColor) || !(rgb || bgr) ||
        (attributes.depth != 24 && attributes.depth != 32)) {
        return false;
    }
    target.display = info.info.x11.display;
    target.window = info.info.x11.window;
    target.visual = attributes.visual;
    target.depth = attributes.depth;
    target.swap_red_blue = rgb;
    target.gc = XCreateGC(target.display, target.window, 0, nullptr);
    if (target.gc != nullptr &&
        make_image(std::max(attributes.width, 1), std::max(attributes.height, 1)))
        return true;
    if (target.gc != nullptr) XFreeGC(target.display, target.gc);
    target = Target{};
    return false;
}

// Bands fill the image's rows one after another, from one presentation to the next;
// the server is waited for only when they come round to the first row again.
void put_rows(const Surface& client, int first, int last) {
    if (target.display == nullptr || client.width <= 0 || !make_image(client.width, client.height))
        return;
    for (int top = first; top < last;) {
        if (target.used == target.rows) wait_for_server();
        const int rows = std::min(target.rows - target.used, last - top);
        const int at = target.used;
        convert_rows(client.pixels.data() + static_cast<std::size_t>(top) * client.width,
                     client.width, rows, at);
        const auto w = static_cast<unsigned>(client.width), h = static_cast<unsigned>(rows);
        if (target.shared) {
            XShmPutImage(target.display, target.window, target.gc, target.image, 0, at, 0, top, w,
                         h, False);
            target.pending = true;
            target.used += rows;
        } else {
            XPutImage(target.display, target.window, target.gc, target.image, 0, at, 0, top, w, h);
        }
        top += rows;
    }
}

void finish() {
    if (target.display != nullptr) XFlush(target.display);
}

}  // namespace platform::x11_present
