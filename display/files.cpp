// Where the player's own files live, how they are replaced, and how a failure that stops the program
// reaches the player: on stderr and, where there is a display, in a message box.
#include <cstdio>

#include "display/display.h"
#include "platform/backend.h"
#include "platform/end_signals.h"
#include "platform/file_lock.h"
#include "platform/paths.h"
#include "platform/replace_file.h"

namespace display {

std::string player_file(const std::string& name) {
    std::string problem;
    std::string path = platform::player_path(name, problem);
    if (!problem.empty()) throw IoError(problem);
    return path;
}

std::string replace_file(const std::string& path, const std::string& text) {
    return platform::replace_file(path, text);
}

void clear_stale_temporaries(const std::string& path) { platform::clear_stale_temporaries(path); }

PlayerFileLock::PlayerFileLock(const std::string& path) : handle(platform::lock_beside(path)) {}

PlayerFileLock::~PlayerFileLock() { platform::unlock(handle); }

void report_problem(const std::string& text) { std::fprintf(stderr, "quorvax: %s\n", text.c_str()); }

void report_failure(const std::string& text) {
    std::fprintf(stderr, "quorvax: %s\n", text.c_str());
    if (!platform::end_signals::end_at_once()) platform::backend::show_error(text);
}

}  // namespace display
