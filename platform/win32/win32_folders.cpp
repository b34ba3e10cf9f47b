// The desktop's folders on Windows: the executable's own folder, and the player's
// data folder, %APPDATA%\quorvax\ (made if missing).
#include <cwchar>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/win32/win32.h"

namespace platform {

namespace {
constexpr DWORD LONGEST_PATH = 32768;
}  // namespace

std::string executable_folder() {
    std::vector<wchar_t> path(LONGEST_PATH);
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), LONGEST_PATH);
    if (n == 0 || n >= LONGEST_PATH) return {};
    std::wstring folder(path.data(), n);
    const std::size_t slash = folder.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::string{} : win32::narrow(folder.substr(0, slash + 1));
}

std::string player_data_folder(std::string& problem) {
    const wchar_t* roaming = _wgetenv(L"APPDATA");
    if (roaming == nullptr || *roaming == L'\0') {
        problem = "cannot make the player's data folder: APPDATA is not set";
        return {};
    }
    const std::wstring folder = std::wstring(roaming) + L"\\quorvax\\";
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        problem = "cannot make the player's data folder " + win32::narrow(folder);
        return {};
    }
    return win32::narrow(folder);
}

}  // namespace platform
