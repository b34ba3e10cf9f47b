// Running copies on Windows: LockFileEx on "NAME.lock", which the system releases by
// itself when a copy of the game ends while holding it; OpenProcess to see a process.
#include "platform/file_lock.h"
#include "platform/win32/win32.h"

namespace platform {

int lock_beside(const std::string& path) {
    const HANDLE file = CreateFileW(win32::wide(path + ".lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return -1;
    OVERLAPPED whole{};
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
        CloseHandle(file);
        return -1;
    }
    // A handle fits in an int: Windows keeps handle values below 2^24.
    return static_cast<int>(reinterpret_cast<INT_PTR>(file));
}

void unlock(int handle) {
    if (handle >= 0) CloseHandle(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(handle)));
}

bool process_runs(long id) {
    if (id <= 0) return false;
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

}  // namespace platform
