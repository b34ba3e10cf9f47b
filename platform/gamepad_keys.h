// What a gamepad's controls mean, the same on every desktop: the d-pad and the left
// stick are the arrow keys, the south button (A) Space, Start Enter, Back Escape, the
// left and right shoulder buttons the keypad's - and + (the volume, which no typed
// text takes). A
// stick direction is pressed past half its travel and released below a quarter, so
// that a stick resting near the threshold does not chatter.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace platform::gamepad_keys {

struct Stroke {
    std::uint32_t vk;
    bool down;
    bool operator==(const Stroke&) const = default;
};

enum class Button { dpad_left, dpad_right, dpad_up, dpad_down, south, start, back, left_shoulder, right_shoulder };

// The virtual key a button stands for.
std::uint32_t key(Button button);

// Whether a stick direction is pressed, from its travel that way (0 to 32768) and
// whether it was pressed before.
bool stick_pressed(int travel, bool was);

// The keys one pad holds down, by virtual key.
using Held = std::map<std::uint32_t, bool>;

// Presses or releases vk for the pad; a stroke only when that changes the key.
void set(Held& held, std::uint32_t vk, bool down, std::vector<Stroke>& out);
// Releases every key the pad holds (it was pulled out).
void release_all(Held& held, std::vector<Stroke>& out);

}  // namespace platform::gamepad_keys
