// Failures that stop the Windows game, shown in a message box: a player who started
// it from Explorer has no console to read.
#include "platform/backend.h"
#include "platform/win32/win32.h"

namespace platform::backend {

void show_error(const std::string& text) {
    MessageBoxW(nullptr, win32::wide(text).c_str(), L"Quorvax", MB_OK | MB_ICONERROR);
}

}  // namespace platform::backend
