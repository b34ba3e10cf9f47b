// The desktop's folders on Windows: the executable's own folder, the player's data
// and settings folder, %APPDATA%\quorvax\ (made if missing; the executable's folder
// when portable.txt stands beside it), and the player's Pictures folder for
// screenshots.
#include <cwchar>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/win32/win32.h"

#include <shlobj.h>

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

// A copy that carries its player's files with it says so by a file beside the exe.
bool portable(const std::string& executable) {
    return !executable.empty() && GetFileAttributesW(win32::wide(executable + "portable.txt").c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string player_data_folder(std::string& problem) {
    const std::string executable = executable_folder();
    if (portable(executable)) return executable;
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

std::string player_config_folder() {
    std::string problem;
    return player_data_folder(problem);
}

std::string player_pictures_folder() {
    PWSTR pictures = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_CREATE, nullptr, &pictures) == S_OK) {
        folder = win32::narrow(pictures) + "\\";
    }
    CoTaskMemFree(pictures);
    if (!folder.empty()) return folder;
    std::string problem;
    return player_data_folder(problem);
}

}  // namespace platform
