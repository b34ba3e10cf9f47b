// The gamepad's controls as keys, shared by the SDL and XInput readers.
#include "platform/gamepad_keys.h"

#include "platform/keys.h"

namespace platform::gamepad_keys {

namespace {

// Thresholds on a stick's travel (0 to 32768): half of it to press, a quarter to keep pressed.
constexpr int PRESS_AT = 16384, RELEASE_BELOW = 8192;

}  // namespace

std::uint32_t key(Button button) {
    switch (button) {
        case Button::dpad_left: return keys::left;
        case Button::dpad_right: return keys::right;
        case Button::dpad_up: return keys::up;
        case Button::dpad_down: return keys::down;
        case Button::south: return keys::space;
        case Button::start: return keys::enter;
        case Button::back: return keys::escape;
        case Button::left_shoulder: return keys::keypad_minus;
        case Button::right_shoulder: return keys::keypad_plus;
    }
    return 0;
}

// A direction only goes down at 16384 or more, but once down stays down until travel drops below
// 8192: travel 12000 presses nothing from rest yet holds a pressed direction.
bool stick_pressed(int travel, bool was) { return travel >= PRESS_AT || (was && travel >= RELEASE_BELOW); }

void set(Held& held, std::uint32_t vk, bool down, std::vector<Stroke>& out) {
    // operator[] adds an unseen key as released, so releasing a key never pressed makes no stroke.
    bool& now = held[vk];
    if (now == down) return;
    now = down;
    out.push_back({vk, down});
}

void release_all(Held& held, std::vector<Stroke>& out) {
    // Keys stay in the map, marked released, so pressing them again later makes a stroke.
    for (auto& [vk, down] : held) {
        if (down) out.push_back({vk, false});
        down = false;
    }
}

}  // namespace platform::gamepad_keys
