// What a backend reports to the shared window model. The window model turns these
// into window messages (queued input, sent size changes, the close request).
#pragma once

#include <cstdint>

namespace platform::input {

// vk: Windows virtual-key code (for letters and digits, of what the key shows on the
// player's layout; US layout otherwise); scancode: the key's scan code (8 bits).
void key(std::uint32_t vk, std::uint32_t scancode, bool down, bool repeat);
// A key message as a desktop delivers it: its own virtual-key code and lParam, and
// for a key-down the character the player's layout makes of it (0: none), as
// Windows' TranslateMessage or SDL's text input gives it. The translate step queues
// that character, where for key() it works out the US layout's.
void layout_key(std::uint32_t vk, std::int32_t lparam, bool down, std::uint32_t character);
void close();
// The window lost the keyboard focus or was minimised: queues WM_KILLFOCUS.
void focus_lost();
void resize(int client_width, int client_height);
// The window was uncovered and its pixels lost: they are shown again.
void exposed();
// Pointer position relative to the client area's top-left corner.
void mouse_move(int client_x, int client_y);

}  // namespace platform::input
