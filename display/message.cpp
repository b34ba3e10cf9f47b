// The current message and the questions the screen loops ask of it.
#include "display/detail.h"
#include "display/display.h"
#include "display/port.h"

namespace display {

namespace live {
// The message the screen loops last fetched; every ISMSG, GETMSG and ISKEY call below reads it.
MSG MS;
}

namespace {
constexpr std::uint32_t KEYDOWN = WM_KEYDOWN;
}

bool ISMSG(std::uint32_t message) { return live::MS.message == message; }

// True when any listed message matches the current one; an empty list gives false.
bool ISMSG(std::initializer_list<std::uint32_t> messages) {
    bool found = false;
    for (const std::uint32_t message : messages) {
        if (message == live::MS.message) found = true;
    }
    return found;
}

namespace {
// wParam fills the high 32 bits and lParam the low 32: wParam 7 with lParam 3 packs to 7 << 32 |
// 3.
std::uint64_t packed() {
    return static_cast<std::uint64_t>(live::MS.wParam) << 32 |
           static_cast<std::uint32_t>(live::MS.lParam);
}
}  // namespace

// A different message gives 0, as does a matching one whose wParam and lParam are both zero.
std::uint64_t GETMSG(std::uint32_t message) { return ISMSG(message) ? packed() : 0; }

std::uint64_t GETMSG(std::initializer_list<std::uint32_t> messages) {
    return ISMSG(messages) ? packed() : 0;
}

bool ISKEY() { return ISMSG(KEYDOWN); }

// The wParam of a key-down message, or 0 for any other message.
std::uint32_t GETKEY() { return static_cast<std::uint32_t>(GETMSG(KEYDOWN) >> 32); }

bool ISKEY(std::uint32_t key) { return ISKEY() && GETKEY() == key; }

std::uint32_t typed_char() { return ISKEY() ? detail::port().waiting_char() : 0; }

}  // namespace display
