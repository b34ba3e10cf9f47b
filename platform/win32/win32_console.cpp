// The command line's answers on Windows. A window program starts without a console:
// when its standard streams lead nowhere, it borrows the console of the program that
// started it (a Command Prompt or PowerShell), and when there is none either (started
// from Explorer or the Start menu), the answer is shown in a message box.
#include "platform/console.h"

#include <windows.h>

#include <cstdio>

#include "platform/win32/win32.h"

namespace platform {

namespace {

bool attached = false;  // stdout and stderr write to the starting program's console

bool leads_somewhere(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void attach_console() {
    // Redirected streams (a pipe, a file, Wine's terminal) are kept as they are.
    if (leads_somewhere(STD_OUTPUT_HANDLE) || leads_somewhere(STD_ERROR_HANDLE)) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    std::FILE* ignored = nullptr;
    attached = freopen_s(&ignored, "CONOUT$", "w", stdout) == 0 &&
               freopen_s(&ignored, "CONOUT$", "w", stderr) == 0;
}

void tell(const std::string& text, bool to_error) {
    if (attached || leads_somewhere(to_error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE)) {
        std::FILE* stream = to_error ? stderr : stdout;
        std::fputs(text.c_str(), stream);
        std::fflush(stream);
        return;
    }
    MessageBoxW(nullptr, win32::wide(text).c_str(), L"Quorvax",
                MB_OK | (to_error ? MB_ICONERROR : MB_ICONINFORMATION));
}

}  // namespace platform
