// The lock beside a player's file on Windows: LockFileEx on "NAME.lock", which the
// system releases by itself when a copy of the game ends while holding it.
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

}  // namespace platform
