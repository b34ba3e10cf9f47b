// Replacing a file in one step: a temporary file of a name no other running copy
// uses, written and made durable, then renamed over the old file, on POSIX and on the
// Windows C library alike.
#include "platform/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/file_lock.h"

namespace platform {

namespace {

constexpr int MAX_LINKS = 40;         // symbolic links followed to the real file, as the kernel does
constexpr int TEMPORARY_TRIES = 100;  // names tried for the temporary file

#ifdef _WIN32
// The Windows C library opens files in text mode unless told otherwise, which would
// turn every LF into CR LF; _commit is its fsync.
constexpr int OPEN_FLAGS = O_BINARY;
int sync_file(int fd) { return ::_commit(fd); }
#else
constexpr int OPEN_FLAGS = O_CLOEXEC;
int sync_file(int fd) { return ::fsync(fd); }
#endif

// A problem that ends the save, worded for the player. Not a polymorphic type: a
// save may fail for want of file descriptors, and UndefinedBehaviorSanitizer's check
// of a dynamic type needs one.
struct Failure {
    std::string problem;
};

[[noreturn]] void fail_errno(const std::string& what, int error) {
    throw Failure{what + ": " + std::strerror(error)};
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes all of text to fd and makes it durable; returns 0 or the errno of the failure.
int write_durably(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const auto n = ::write(fd, text.data() + done, static_cast<unsigned>(text.size() - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    if (sync_file(fd) != 0) return errno;
    return 0;
}

#ifdef _WIN32
// A folder cannot be opened on Windows, and a rename there lasts without it.
void sync_folder(const std::string&) {}

// The Windows C library has no symbolic links to follow: the file is replaced itself.
std::string link_target(const std::string& path) { return path; }
#else
// Makes the rename itself durable. A folder that cannot be opened for this (some file
// systems refuse) leaves the new file in place all the same.
void sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    const int result = sync_file(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0 && error != EINVAL) fail_errno("cannot sync its folder", error);
}

// The file a save must replace: the file itself, or the file that its chain of
// symbolic links ends at, so that saving keeps the link and updates what it names.
std::string link_target(const std::string& path) {
    std::string at = path;
    for (int hops = 0; hops < MAX_LINKS; ++hops) {
        char buffer[4096];
        const ssize_t n = ::readlink(at.c_str(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINVAL || errno == ENOENT) return at;
            fail_errno("cannot follow its link \"" + at + "\"", errno);
        }
        const std::string next(buffer, static_cast<std::size_t>(n));
        at = !next.empty() && next.front() == '/' ? next : folder_of(at) + "/" + next;
    }
    fail_errno("cannot follow its links", ELOOP);
}
#endif

// Creates, exclusively, a temporary file of a name no other running copy uses, beside
// target (so that the rename stays within one file system). A file left at that name
// by an earlier process with the same id is cleared first.
std::string create_temporary(const std::string& target, int& fd) {
    const std::string stem = target + "." + std::to_string(::getpid());
    for (int attempt = 0; attempt < TEMPORARY_TRIES; ++attempt) {
        // Appended piece by piece: GCC 12 at -O3 wrongly warns (-Wrestrict) about
        // "-" + std::to_string(...).
        std::string name = stem;
        if (attempt > 0) name.append("-").append(std::to_string(attempt));
        name += ".tmp";
        ::unlink(name.c_str());
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | OPEN_FLAGS, 0666);
        if (fd >= 0) return name;
        if (errno != EEXIST) fail_errno("cannot write \"" + name + "\"", errno);
    }
    fail_errno("cannot write a temporary file beside it", EEXIST);
}

void replace(const std::string& path, const std::string& text) {
    const std::string target = link_target(path);
    int fd = -1;
    const std::string temp = create_temporary(target, fd);
    int error = write_durably(fd, text);
    if (::close(fd) != 0 && error == 0) error = errno;
    // std::filesystem::rename replaces the old file on every system (Windows' own
    // rename refuses to).
    std::error_code renamed;
    if (error == 0 && (std::filesystem::rename(temp, target, renamed), renamed)) {
        ::unlink(temp.c_str());
        throw Failure{"cannot replace it with \"" + temp + "\": " + renamed.message()};
    }
    if (error != 0) {
        ::unlink(temp.c_str());
        fail_errno("cannot write \"" + temp + "\"", error);
    }
    sync_folder(folder_of(target));
}

// The process id in the name of one of our temporaries for the file named stem
// ("STEM.ID.tmp" or "STEM.ID-N.tmp"), or 0 when the name is not one.
long temporary_owner(const std::string& name, const std::string& stem) {
    const std::string end = ".tmp";
    if (name.size() <= stem.size() + 1 + end.size() || name.compare(0, stem.size() + 1, stem + ".") != 0 ||
        name.compare(name.size() - end.size(), end.size(), end) != 0) {
        return 0;
    }
    const std::string middle = name.substr(stem.size() + 1, name.size() - stem.size() - 1 - end.size());
    const std::size_t dash = middle.find('-');
    const std::string id = middle.substr(0, dash);
    const std::string attempt = dash == std::string::npos ? "1" : middle.substr(dash + 1);
    const auto digits = [](const std::string& text) {
        return !text.empty() && text.size() <= 9 &&
               text.find_first_not_of("0123456789") == std::string::npos;
    };
    return digits(id) && digits(attempt) ? std::stol(id) : 0;
}

}  // namespace

void clear_stale_temporaries(const std::string& path) {
    std::string target;
    try {
        target = link_target(path);
    } catch (const Failure&) {
        return;
    }
    const std::filesystem::path file(target);
    const std::string stem = file.filename().string();
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const long owner = temporary_owner(entry.path().filename().string(), stem);
        std::error_code ignored;
        if (owner != 0 && !process_runs(owner) && entry.is_regular_file(ignored)) {
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

std::string replace_file(const std::string& path, const std::string& text) {
    try {
        replace(path, text);
    } catch (const Failure& failure) {
        return failure.problem;
    }
    return {};
}

}  // namespace platform
