// Writes the state file and the score table, and closes the sound log at the end of a
// run.
#include "apps/headless/run_end.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "apps/headless/schedule.h"
#include "apps/headless/sound_log.h"
#include "apps/headless/state_dump.h"
#include "game/score/score_table.h"
#include "platform/window.h"

namespace driver {

namespace {

// A file opened (emptied) before the run and written at its end.
struct EndFile {
    // file is null before opening and again after writing. A non-null file therefore means opened
    // and not yet written.
    std::FILE* file = nullptr;
    std::string path;
    const char* what = "";
};
// These file-scope records are shared between the open calls made before the run and finish_run at
// its end.
EndFile state_file{nullptr, "", "state file"};
EndFile scores_file{nullptr, "", "score table"};

std::string open_end_file(EndFile& end, const std::string& path) {
    // An empty path leaves file null, so finish_run skips this output.
    if (path.empty()) return {};
    end.path = path;
    // Mode "wb" empties an existing file at once. A path that cannot be written is thus found
    // before the run starts.
    end.file = std::fopen(path.c_str(), "wb");
    if (!end.file) return std::string("cannot write ") + end.what + " " + path + ": " + std::strerror(errno);
    return {};
}

bool write_end_file(EndFile& end, const std::string& text) {
    if (!end.file) return true;
    bool ok = std::fwrite(text.data(), 1, text.size(), end.file) == text.size();
    // fclose runs even when fwrite fell short, and its own failure also counts. Nulling the file
    // makes a second call a no-op.
    ok = std::fclose(end.file) == 0 && ok;
    end.file = nullptr;
    if (!ok) std::fprintf(stderr, "quorvax-headless: cannot write %s %s\n", end.what, end.path.c_str());
    return ok;
}

}  // namespace

std::string open_state_file(const std::string& path) { return open_end_file(state_file, path); }

std::string open_scores_file(const std::string& path) { return open_end_file(scores_file, path); }

int finish_run(int status) {
    bool ok = true;
    if (state_file.file) {
        ok = write_end_file(state_file,
                            state_text(platform::window::caption(platform::window::MAIN_WINDOW)));
    }
    // ok is placed after the call, so the score table is written even when the state file failed.
    if (scores_file.file) ok = write_end_file(scores_file, game::score_file_text()) && ok;
    std::string problem = finish_sound_log();
    if (!problem.empty()) {
        std::fprintf(stderr, "quorvax-headless: %s\n", problem.c_str());
        ok = false;
    }
    report_missed_shots();
    // For example, status 0 with a failed output becomes OUTPUT_EXIT_CODE, while status 3 from
    // --until stays 3 either way.
    return status == 0 && !ok ? OUTPUT_EXIT_CODE : status;
}

}  // namespace driver
