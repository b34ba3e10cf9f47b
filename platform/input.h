// What a backend reports to the shared window model. The window model turns these
// into window messages (queued input, sent size changes, the close request).
#pragma once

#include <cstdint>

namespace platform::input {

// vk: Windows virtual-key code (for letters and digits, of what the key shows on the
// player's layout; US layout otherwise); scancode: the key's scan code (8 bits).
void key(std::uint32_t vk, std::uint32_t scancode, bool down, bool repeat);
// The backend has the desktop's text input: from now on printable characters come
// only from text(), in arrival order after the key-down that typed them, and the
// translate step makes character messages only for Enter, Backspace, Tab and Escape.
void use_text_input();
// A character the desktop's text input typed (a Unicode code point): queued as
// WM_CHAR with the last key-down's lParam. Ignored without use_text_input.
void text(std::uint32_t character);
void close();
// The window lost the keyboard focus or was minimised: queues WM_KILLFOCUS.
void focus_lost();
void resize(int client_width, int client_height);
// Pointer position relative to the client area's top-left corner.
void mouse_move(int client_x, int client_y);

}  // namespace platform::input
