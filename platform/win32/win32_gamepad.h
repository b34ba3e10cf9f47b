// Gamepads on Windows through XInput, as the keys they stand for
// (platform/gamepad_keys.h), the same as on Linux. XInput has no events: the pads are
// read at each poll, those plugged in every few milliseconds while the program waits,
// the empty slots about once a second, so that a pad plugged in while the game runs
// is found.
#pragma once

#include <windows.h>
#include <xinput.h>

#include <cstdint>
#include <vector>

#include "platform/gamepad_keys.h"

namespace platform::win32_gamepad {

using Stroke = gamepad_keys::Stroke;
// XInputGetState's shape: the state of pad `user` (0 to 3), ERROR_SUCCESS when one is
// plugged in there.
using GetState = DWORD(WINAPI*)(DWORD user, XINPUT_STATE* state);

// Loads XInput from Windows' own xinput1_4.dll, or from xinput9_1_0.dll where that is
// missing (Windows 7). False when neither loads: no gamepads then.
bool start();
// Reads the pads through get_state from now on, forgetting every pad known so far
// (the tests' fake devices).
void start_with(GetState get_state);
// The key strokes since the last poll: the changes of the pads plugged in, and the
// releases of the keys of a pad pulled out. now_ms paces the looks at empty slots.
std::vector<Stroke> poll(std::uint32_t now_ms);
// Milliseconds until the next poll is due, or -1 when gamepads are not in use.
std::int64_t until_poll(std::uint32_t now_ms);

}  // namespace platform::win32_gamepad
