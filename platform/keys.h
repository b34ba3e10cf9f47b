// The virtual-key codes the window model delivers in its key messages: the numbers
// the Windows desktop gives its keys, which every backend maps its own keys onto and
// every key table in platform/ is written in.
#pragma once

#include <cstdint>

namespace platform::keys {

// Unscoped, so that a code is also the plain number a message carries; the names are
// lower case to stay apart from windows.h's VK_ macros.
enum Key : std::uint32_t {
    backspace = 8,
    tab = 9,
    enter = 13,
    shift = 16,
    ctrl = 17,
    alt = 18,
    pause = 19,
    caps_lock = 20,
    escape = 27,
    space = 32,
    page_up = 33,
    page_down = 34,
    end = 35,
    home = 36,
    left = 37,
    up = 38,
    right = 39,
    down = 40,
    insert = 45,
    delete_key = 46,
    digit_0 = 48,
    digit_9 = 57,
    letter_a = 65,
    letter_z = 90,
    keypad_0 = 96,
    keypad_9 = 105,
    keypad_multiply = 106,
    keypad_plus = 107,
    keypad_minus = 109,
    keypad_period = 110,
    keypad_divide = 111,
    f1 = 112,
    f11 = 122,
    f12 = 123,
    semicolon = 186,
    equals = 187,
    comma = 188,
    minus = 189,
    period = 190,
    slash = 191,
    grave = 192,
    left_bracket = 219,
    backslash = 220,
    right_bracket = 221,
    apostrophe = 222,
};

// The codes of a run of keys: digit d (0-9), letter l (0-25 from A), keypad digit d,
// function key n (1-12).
constexpr Key digit(int d) { return static_cast<Key>(digit_0 + d); }
constexpr Key letter(int l) { return static_cast<Key>(letter_a + l); }
constexpr Key keypad(int d) { return static_cast<Key>(keypad_0 + d); }
constexpr Key function(int n) { return static_cast<Key>(f1 + n - 1); }

// Digits and letters are their characters, as the window model's users rely on.
static_assert(digit(0) == '0' && digit(9) == digit_9 && digit_9 == '9');
static_assert(letter(0) == 'A' && letter(25) == letter_z && letter_z == 'Z');
static_assert(keypad(9) == keypad_9 && function(11) == f11 && function(12) == f12);

}  // namespace platform::keys
