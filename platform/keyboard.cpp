// Key messages on a US keyboard: the lParam bits, the set-1 scan codes and the
// characters that the translate step makes of key-downs.
#include <array>

#include "platform/keys.h"
#include "platform/window.h"

namespace platform::window {

namespace {

// One row of the table per virtual-key code; a row left all zero marks a code with no key, for
// which the lookups below give 0.
struct KeyInfo {
    std::uint8_t scancode = 0;
    char plain = 0;    // the character without Shift (0: none)
    char shifted = 0;  // the character with Shift
};

// Built at compile time into KEYS; each run's scan-code array is indexed by the digit, letter,
// keypad or function number, so its order must follow 0 to 9, a to z and F1 to F12.
constexpr std::array<KeyInfo, 256> make_keys() {
    using namespace platform::keys;
    std::array<KeyInfo, 256> keys{};
    keys[backspace] = {0x0E, 8, 8};
    keys[tab] = {0x0F, 9, 9};
    keys[enter] = {0x1C, 13, 13};
    keys[shift] = {0x2A, 0, 0};
    keys[ctrl] = {0x1D, 0, 0};
    keys[alt] = {0x38, 0, 0};
    keys[pause] = {0x45, 0, 0};
    keys[caps_lock] = {0x3A, 0, 0};
    keys[escape] = {0x01, 27, 27};
    keys[space] = {0x39, ' ', ' '};
    keys[page_up] = {0x49, 0, 0};
    keys[page_down] = {0x51, 0, 0};
    keys[end] = {0x4F, 0, 0};
    keys[home] = {0x47, 0, 0};
    keys[left] = {0x4B, 0, 0};
    keys[up] = {0x48, 0, 0};
    keys[right] = {0x4D, 0, 0};
    keys[down] = {0x50, 0, 0};
    keys[insert] = {0x52, 0, 0};
    keys[delete_key] = {0x53, 0, 0};
    // Index d holds the Shift character of digit d, so digit(1) types '!' shifted and digit(0)
    // ')'.
    const char* digit_shifted = ")!@#$%^&*(";
    const std::uint8_t digit_scancode[10] = {0x0B, 0x02, 0x03, 0x04, 0x05,
                                             0x06, 0x07, 0x08, 0x09, 0x0A};
    for (int d = 0; d < 10; ++d) {
        keys[digit(d)] = {digit_scancode[d], static_cast<char>('0' + d), digit_shifted[d]};
    }
    const std::uint8_t letter_scancode[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,
                                              0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31,
                                              0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16,
                                              0x2F, 0x11, 0x2D, 0x15, 0x2C};
    for (int l = 0; l < 26; ++l) {
        keys[letter(l)] = {letter_scancode[l], static_cast<char>('a' + l),
                        static_cast<char>('A' + l)};
    }
    const std::uint8_t keypad_scancode[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B,
                                              0x4C, 0x4D, 0x47, 0x48, 0x49};
    // Keypad digits ignore Shift: plain and shifted hold the same character.
    for (int d = 0; d < 10; ++d) {
        const char c = static_cast<char>('0' + d);
        keys[keypad(d)] = {keypad_scancode[d], c, c};
    }
    keys[keypad_multiply] = {0x37, '*', '*'};
    keys[keypad_plus] = {0x4E, '+', '+'};
    keys[keypad_minus] = {0x4A, '-', '-'};
    keys[keypad_period] = {0x53, '.', '.'};
    keys[keypad_divide] = {0x35, '/', '/'};
    const std::uint8_t function_scancode[12] = {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40,
                                                0x41, 0x42, 0x43, 0x44, 0x57, 0x58};
    // function(f + 1) because f counts from 0 while the keys start at F1; they type nothing.
    for (int f = 0; f < 12; ++f) keys[function(f + 1)] = {function_scancode[f], 0, 0};
    keys[semicolon] = {0x27, ';', ':'};
    keys[equals] = {0x0D, '=', '+'};
    keys[comma] = {0x33, ',', '<'};
    keys[minus] = {0x0C, '-', '_'};
    keys[period] = {0x34, '.', '>'};
    keys[slash] = {0x35, '/', '?'};
    keys[grave] = {0x29, '`', '~'};
    keys[left_bracket] = {0x1A, '[', '{'};
    keys[backslash] = {0x2B, '\\', '|'};
    keys[right_bracket] = {0x1B, ']', '}'};
    keys[apostrophe] = {0x28, '\'', '"'};
    return keys;
}

constexpr std::array<KeyInfo, 256> KEYS = make_keys();

// The table holds a key at each code the enum names, with the set-1 scan code of
// that key, and the runs land on their characters.
static_assert(KEYS[keys::enter].scancode == 0x1C && KEYS[keys::escape].scancode == 0x01);
static_assert(KEYS[keys::left].scancode == 0x4B && KEYS[keys::down].scancode == 0x50);
static_assert(KEYS[keys::digit(1)].plain == '1' && KEYS[keys::letter(25)].shifted == 'Z');
static_assert(KEYS[keys::keypad(0)].scancode == 0x52 && KEYS[keys::keypad_divide].plain == '/');
static_assert(KEYS[keys::f1].scancode == 0x3B && KEYS[keys::f12].scancode == 0x58);
static_assert(KEYS[keys::apostrophe].shifted == '"' && KEYS[keys::semicolon].plain == ';');

}  // namespace

// Builds a keystroke lParam: repeat count 1 in the low word, the scan code in bits 16 to 23, bit
// 30 set when the key was already down (a repeat or a release) and bit 31 on release. Scan code
// 0x1C pressed gives 0x001C0001; released, 0xC01C0001, negative as int32.
std::int32_t key_lparam(std::uint32_t scancode, bool down, bool repeat) {
    std::uint32_t lparam = 1 | (scancode & 0xFF) << 16;
    if (repeat || !down) lparam |= 1u << 30;
    if (!down) lparam |= 1u << 31;
    return static_cast<std::int32_t>(lparam);
}

// Letters are upper case when exactly one of Shift and Caps Lock is on (both on gives 'a'); other
// keys follow Shift alone. Going through unsigned char keeps a byte from sign-extending; a code
// past the table or without a character gives 0.
std::uint32_t key_char(std::uint32_t vk, bool shift, bool caps_lock) {
    if (vk >= KEYS.size()) return 0;
    const KeyInfo& key = KEYS[vk];
    const bool letter = vk >= keys::letter_a && vk <= keys::letter_z;
    const bool upper = letter ? shift != caps_lock : shift;
    return static_cast<unsigned char>(upper ? key.shifted : key.plain);
}

// 0 for codes past the table and for codes the table leaves empty.
std::uint32_t vk_scancode(std::uint32_t vk) { return vk < KEYS.size() ? KEYS[vk].scancode : 0; }

}  // namespace platform::window
