// The program's window: creation centred on the screen, the window record and the
// back buffer, the window procedure, the message fetch and the desktop queries.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "display/detail.h"
#include "display/display.h"
#include "display/port.h"
#include "display/ring.h"
#include "platform/desktop/comforts.h"
#include "platform/quit.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace display {

namespace live {
std::int32_t W = 0, H = 0;
}

namespace detail {
std::uint32_t HW = 0;
std::int32_t X = 0, Y = 0;
COLOR CFG = 0, CBG = 0;
BITMAPREC MSCR;
}  // namespace detail

constexpr bool same_codes(std::initializer_list<std::uint32_t> ours,
                          std::initializer_list<std::uint32_t> models) {
    return std::equal(ours.begin(), ours.end(), models.begin(), models.end());
}
static_assert(same_codes({WM_CREATE, WM_SIZE, WM_KILLFOCUS, WM_PAINT, WM_CLOSE, WM_SETCURSOR, WM_KEYDOWN,
                          WM_KEYUP, WM_CHAR, WM_TIMER, WM_MOUSEMOVE, WM_USER},
                         {platform::WM_CREATE, platform::WM_SIZE, platform::WM_KILLFOCUS, platform::WM_PAINT,
                          platform::WM_CLOSE, platform::WM_SETCURSOR, platform::WM_KEYDOWN,
                          platform::WM_KEYUP, platform::WM_CHAR, platform::WM_TIMER,
                          platform::WM_MOUSEMOVE, platform::WM_USER}),
              "the game's message codes are the window model's");

namespace {

namespace pw = platform::window;

constexpr std::uint32_t CLASS_STYLE = 3;  // redraw on horizontal and vertical size change
constexpr std::uint32_t WINDOW_STYLE = 0xC0000;  // system menu and sizing frame
constexpr const char* CLASS_NAME = "CreateWin";
constexpr const char* DEFAULT_TITLE = "Display unit default title";
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t BLACK = 0;
constexpr std::uint32_t REFRESH_PERIOD = 1;
constexpr std::int32_t FONT_WIDTH = 10, FONT_HEIGHT = 20;

// Half the room left beside the client area: signed 64-bit difference, division
// truncating toward zero, never left of or above the screen's edge.
std::int32_t centred(std::uint32_t screen, std::int32_t client) {
    const std::int64_t half = (static_cast<std::int64_t>(screen) - client) / 2;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(half, 0, INT32_MAX));
}

// On a window someone watches, the back buffer is the window's own pixels. The game
// draws a frame's margins and its scaled picture into the back buffer and shows it in
// one go, with no wait between, so a back buffer of its own would hold nothing the
// window does not show a moment later, and at full screen it would cost as much
// memory as the screen's picture. A window no one watches keeps one of its own: its
// presentation is recorded, and the record tells the two apart.
PBITMAP window_back = nullptr;         // the back buffer while it is the window's pixels
std::uint64_t window_back_shown = 0;  // the stamp of those pixels when last shown

PBITMAP back_buffer_on_window() {
    auto* bitmap = new BITMAPREC;
    bitmap->IMAGE = detail::DC->target;
    bitmap->DC = platform::create_context();
    bitmap->DC->target = bitmap->IMAGE;
    bitmap->WIDTH = detail::MSCR.WIDTH;
    bitmap->HEIGHT = detail::MSCR.HEIGHT;
    bitmap->KEYCOLOR = detail::MSCR.KEYCOLOR;
    return bitmap;
}

// Releases a back buffer but its image, which it hands back (null when that is the
// window's pixels, which are the window's to release and may be gone already).
platform::Surface* release_but_image(PBITMAP bitmap) {
    if (bitmap == nullptr) return nullptr;
    detail::releasing(bitmap);
    platform::Surface* image = bitmap == window_back ? nullptr : bitmap->IMAGE;
    if (bitmap == window_back) window_back = nullptr;
    platform::release_context(bitmap->DC);
    delete bitmap;
    return image;
}

std::int32_t on_create(std::uint32_t window) {
    WINCREATEMAIN(window);
    SETFONTSIZE(FONT_WIDTH, FONT_HEIGHT);
    detail::TBEGIN = GETTIME();
    pw::drag_accept_files(window, true);
    return 0;
}

void take_size(std::uint32_t window, std::int32_t lParam) {
    const auto size = static_cast<std::uint32_t>(lParam);
    live::W = static_cast<std::int32_t>(size & 0xFFFF);
    live::H = static_cast<std::int32_t>(size >> 16);
    WINCREATEMAIN(window);
}

std::int32_t on_size(std::uint32_t window, std::int32_t lParam) {
    detail::port().size_changed(lParam);
    take_size(window, lParam);
    return 0;
}

bool pointer_over_client() {
    const std::int32_t x = GETMOUSEPOSX(), y = GETMOUSEPOSY();
    return x >= 0 && x <= live::W && y >= 0 && y <= live::H;
}

}  // namespace

namespace detail {

void size_window(std::int32_t lParam) {
    const auto size = static_cast<std::uint32_t>(lParam);
    if (pw::resize_client(static_cast<int>(size & 0xFFFF), static_cast<int>(size >> 16))) take_size(HW, lParam);
}

MSG from_platform(const platform::Msg& m) {
    return MSG{m.hwnd, m.message, m.wParam, m.lParam, m.time, POINT{m.pt.x, m.pt.y}};
}

platform::Msg to_platform(const MSG& m) {
    return platform::Msg{m.hwnd, m.message, m.wParam, m.lParam, m.time,
                         platform::Point{m.pt.x, m.pt.y}};
}

}  // namespace detail

void CREATEWIN(std::uint32_t width, std::uint32_t height, std::uint32_t foreground,
               std::uint32_t background) {
    live::W = static_cast<std::int32_t>(width);
    live::H = static_cast<std::int32_t>(height);
    detail::X = MAX(0, centred(GETSCRWIDTH(), live::W));
    detail::Y = MAX(0, centred(GETSCRHEIGHT(), live::H));
    detail::CBG = background;
    detail::CFG = foreground;
    WININIT();
    // Contexts draw no text background, so the device context needs no mode set.
    BAR(0u, 0u, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
        detail::CBG, detail::CBG);
    SETFRESH(REFRESH_PERIOD);
}

void CREATEWIN(std::uint32_t width, std::uint32_t height, std::uint32_t background) {
    CREATEWIN(width, height, WHITE, background);
}

void CREATEWIN(std::uint32_t width, std::uint32_t height) { CREATEWIN(width, height, BLACK); }

void WININIT() {
    // Once a window: the window model keeps the hook until the window ends.
    pw::set_catch_up(detail::catch_up);
    WINREGISTER();
    WINCREATE();
    WINCREATEMAIN(detail::HW);
    platform::desktop::window_opened();
}

std::uint16_t WINREGISTER() {
    return pw::register_class({CLASS_STYLE, WNDPROC, CLASS_NAME});
}

// The window model shows the window as it creates it.
std::uint32_t WINCREATE() {
    live::W += 2 * static_cast<std::int32_t>(GETBORDERWIDTH());
    live::H += 2 * static_cast<std::int32_t>(GETBORDERHEIGHT()) +
                 static_cast<std::int32_t>(GETBORDERTITLE());
    detail::HW = pw::create_window(CLASS_NAME, DEFAULT_TITLE, WINDOW_STYLE, detail::X, detail::Y,
                                   live::W, live::H);
    return detail::HW;
}

// Rebuilds the window record for the current size and replaces the back buffer with
// a copy of what the window shows; the replaced one is released.
void WINCREATEMAIN(std::uint32_t window) {
    detail::catch_up();
    detail::DC = pw::get_dc(window);
    detail::MSCR.IMAGE = nullptr;
    detail::MSCR.DC = detail::DC;
    detail::MSCR.WIDTH = static_cast<std::uint32_t>(live::W);
    detail::MSCR.HEIGHT = static_cast<std::uint32_t>(live::H);
    detail::MSCR.KEYCOLOR = platform::NO_COLOUR;
    detail::PMSCR = &detail::MSCR;
    const bool on_window =
        !pw::presentation_on_demand() && detail::DC != nullptr && detail::DC->target != nullptr;
    // The replaced one goes first and its pixel memory serves the new one: a back buffer
    // is made three times as the window opens, and fresh memory for each costs page faults.
    platform::Surface* memory = release_but_image(std::exchange(live::PMAIN, nullptr));
    if (on_window) {
        platform::release_surface(memory);
        live::PMAIN = back_buffer_on_window();
        window_back = live::PMAIN;
        window_back_shown = 0;
    } else {
        live::PMAIN = detail::copy_in_memory_of(detail::PMSCR, memory);
    }
}

std::int32_t WNDPROC(std::uint32_t window, std::uint32_t message, std::uint32_t wParam,
                     std::int32_t lParam) {
    switch (message) {
        case WM_CREATE:
            return on_create(window);
        case WM_SIZE:
            return on_size(window, lParam);
        case WM_CLOSE:
            platform::quit(0);
        case WM_SETCURSOR:
            if (!pointer_over_client()) break;
            pw::set_arrow_cursor();
            return 0;
        case WM_TIMER:
        case WM_MOUSEMOVE:
            FRESHWIN();
            return 0;
        case WM_USER:
            ring::store(message, wParam, lParam);
            return 0;
        default:
            break;
    }
    return pw::def_window_proc(window, message, wParam, lParam);
}

bool NEXTMSG() {
    if (ring::take()) return true;
    const bool result = detail::input().fetch(live::MS);
    SENDMSG();
    return result;
}

void SENDMSG() {
    detail::port().translate(live::MS);
    pw::dispatch_message(detail::to_platform(live::MS));
}

// A back buffer that is the window's pixels is shown as the copy into the window would
// show it: when something in it changed.
void FRESHWIN() {
    if (live::PMAIN != nullptr && live::PMAIN == window_back) {
        const std::uint64_t stamp = window_back->IMAGE->stamp.value;
        if (stamp != window_back_shown && detail::DC->changed != nullptr) {
            detail::DC->changed(*detail::DC);
        }
        window_back_shown = stamp;
    } else {
        DRAWBMP(live::PMAIN, detail::PMSCR);
    }
    detail::after_frame();
}

void SETFRESH(std::uint32_t period) { pw::set_timer(detail::HW, 0, period); }

void SETTITLE(const std::string& text) { pw::set_caption(detail::HW, text); }

std::uint32_t GETSCRWIDTH() {
    return static_cast<std::uint32_t>(pw::system_metrics().screen_width);
}

std::uint32_t GETSCRHEIGHT() {
    return static_cast<std::uint32_t>(pw::system_metrics().screen_height);
}

std::uint32_t GETBORDERWIDTH() {
    return static_cast<std::uint32_t>(pw::system_metrics().frame_width);
}

std::uint32_t GETBORDERHEIGHT() {
    return static_cast<std::uint32_t>(pw::system_metrics().frame_height);
}

std::uint32_t GETBORDERTITLE() {
    return static_cast<std::uint32_t>(pw::system_metrics().caption_height);
}

std::int32_t GETPOSX() { return pw::window_rect(detail::HW).left; }

std::int32_t GETPOSY() { return pw::window_rect(detail::HW).top; }

std::int32_t GETMOUSEABSX() { return pw::cursor_position().x; }

std::int32_t GETMOUSEABSY() { return pw::cursor_position().y; }

std::int32_t GETMOUSEWINX() { return GETMOUSEABSX() - GETPOSX(); }

std::int32_t GETMOUSEWINY() { return GETMOUSEABSY() - GETPOSY(); }

std::int32_t GETMOUSEPOSX() { return GETMOUSEWINX() - static_cast<std::int32_t>(GETBORDERWIDTH()); }

std::int32_t GETMOUSEPOSY() {
    return GETMOUSEWINY() - static_cast<std::int32_t>(GETBORDERHEIGHT()) -
           static_cast<std::int32_t>(GETBORDERTITLE());
}

}  // namespace display
