// Exclusive creation of new files on POSIX and on the Windows C library (whose
// O_CREAT | O_EXCL is CreateFile's CREATE_NEW, which fails on any name that exists,
// links included).
#include "platform/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

constexpr int NUMBERED_TRIES = 1000;  // names tried before giving up

#ifdef _WIN32
constexpr int WRITE_FLAGS = O_WRONLY | O_CREAT | O_BINARY;
#else
constexpr int WRITE_FLAGS = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
#endif

std::FILE* open_with(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), WRITE_FLAGS | flags, 0666);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return file;
}

}  // namespace

std::FILE* create_new_file(const std::string& path) { return open_with(path, O_EXCL); }

std::FILE* create_numbered_file(const std::string& folder, const std::string& stem, const std::string& extension,
                                std::string& path, std::string& problem) {
    for (int n = 1; n <= NUMBERED_TRIES; ++n) {
        path = folder + stem;
        if (n > 1) path.append("-").append(std::to_string(n));
        path += extension;
        if (std::FILE* file = create_new_file(path)) return file;
        if (errno != EEXIST) {
            problem = "cannot write " + path + ": " + std::strerror(errno);
            return nullptr;
        }
    }
    problem = "cannot write " + folder + stem + extension + ": it and " + std::to_string(NUMBERED_TRIES - 1) +
              " numbered names after it are taken";
    return nullptr;
}

}  // namespace platform
