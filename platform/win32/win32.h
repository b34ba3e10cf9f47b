// What the Windows backend's files share among themselves: the window handle and the
// painting of the newest pixels. Include it after the platform headers: windows.h
// defines the message codes as macros, which would replace platform/types.h's names.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <string>

namespace platform::win32 {

// The program's window; null until it exists.
HWND window();

// Draws the newest pixels into a device context of the window (WM_PAINT, present).
void paint(HDC dc);

// 1 ms sleep and timer resolution for the whole run (undone on the way out).
void fine_timer_resolution();

// UTF-8 text as Windows' UTF-16 and back (win32_text.cpp, part of the paths' library).
std::wstring wide(const std::string& text);
std::string narrow(const std::wstring& text);

}  // namespace platform::win32
