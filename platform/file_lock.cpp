// Running copies on POSIX: flock on "NAME.lock", which the kernel releases by itself
// when a copy of the game is killed while holding it; kill(id, 0) to see a process.
#include "platform/file_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int lock_beside(const std::string& path) {
    // No link is followed: a planted link must not make us create or truncate a file
    // elsewhere. The lock file's contents are never read or written.
    const int fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return -1;
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fd);
            return -1;
        }
    }
    return fd;
}

void unlock(int handle) {
    if (handle >= 0) ::close(handle);
}

bool process_runs(long id) {
    if (id <= 0 || static_cast<pid_t>(id) != id) return false;
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

}  // namespace platform
