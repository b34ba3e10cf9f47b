// The gamepad's controls as keys, shared by the SDL and XInput readers.
#include "platform/gamepad_keys.h"

namespace platform::gamepad_keys {

namespace {

constexpr std::uint32_t KEY_RETURN = 13, KEY_ESCAPE = 27, KEY_SPACE = 32;
constexpr int PRESS_AT = 16384, RELEASE_BELOW = 8192;

}  // namespace

std::uint32_t key(Button button) {
    switch (button) {
        case Button::dpad_left: return KEY_LEFT;
        case Button::dpad_right: return KEY_RIGHT;
        case Button::dpad_up: return KEY_UP;
        case Button::dpad_down: return KEY_DOWN;
        case Button::south: return KEY_SPACE;
        case Button::start: return KEY_RETURN;
        case Button::back: return KEY_ESCAPE;
    }
    return 0;
}

bool stick_pressed(int travel, bool was) { return travel >= PRESS_AT || (was && travel >= RELEASE_BELOW); }

void set(Held& held, std::uint32_t vk, bool down, std::vector<Stroke>& out) {
    bool& now = held[vk];
    if (now == down) return;
    now = down;
    out.push_back({vk, down});
}

void release_all(Held& held, std::vector<Stroke>& out) {
    for (auto& [vk, down] : held) {
        if (down) out.push_back({vk, false});
        down = false;
    }
}

}  // namespace platform::gamepad_keys
