// Scheduling of scripted input, pictures and the stop time on the headless backend's
// virtual clock. Pictures are scheduled before the stop, so a picture and the stop at
// the same time still give the picture.
#include "apps/headless/schedule.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/png_write.h"
#include "platform/headless/headless.h"
#include "platform/headless/virtual_clock.h"
#include "platform/quit.h"

namespace driver {

namespace {
// This is a copy of the requests. Each shot that fires clears its path, so the entries still
// holding a path at the end are the missed ones.
std::vector<ShotRequest> pending_shots;
}

void schedule_script(const std::vector<ScriptEvent>& events) {
    for (const ScriptEvent& event : events) {
        switch (event.verb) {
            case Verb::down:
            case Verb::up:
                // Down and up share one call; the boolean tells a press from a release.
                platform::headless::script_key(event.ms, event.vk, event.verb == Verb::down);
                break;
            case Verb::close:
                platform::headless::script_close(event.ms);
                break;
            case Verb::size:
                platform::headless::script_resize(event.ms, event.width, event.height);
                break;
        }
    }
}

std::string check_shot_folders(const std::vector<ShotRequest>& shots) {
    for (const ShotRequest& shot : shots) {
        std::filesystem::path folder = std::filesystem::path(shot.path).parent_path();
        // A bare name such as "a.png" has an empty parent, so the current folder is checked.
        if (folder.empty()) folder = ".";
        std::error_code error;
        // The error_code overload makes a missing folder yield false rather than throw. access
        // then tests that this process may write into the folder.
        if (!std::filesystem::is_directory(folder, error) || ::access(folder.string().c_str(), W_OK) != 0) {
            return "cannot write " + shot.path + ": its folder " + folder.string() +
                   " does not exist or cannot be written to";
        }
    }
    return {};
}

void schedule_shots(const std::vector<ShotRequest>& shots) {
    // The callbacks capture only the index i, so this copy must be filled before any of them runs
    // and must not be resized afterwards.
    pending_shots = shots;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        platform::headless::at_time(shots[i].ms, [i] {
            const platform::Surface* pixels = platform::headless::window_pixels();
            std::string problem = platform::write_png(pending_shots[i].path,
                                            pixels ? *pixels : platform::Surface{});
            // The path is cleared even when writing failed, so report_missed_shots does not name
            // the shot again as missed.
            pending_shots[i].path.clear();
            if (!problem.empty()) {
                std::fprintf(stderr, "quorvax-headless: %s\n", problem.c_str());
                // A picture that cannot be written ends the whole run with the output status.
                platform::quit(OUTPUT_EXIT_CODE);
            }
        });
    }
}

void schedule_until(std::uint32_t ms) {
    // main calls this after schedule_shots, which is the order the file relies on for equal times.
    platform::headless::at_time(ms, [] { platform::quit(UNTIL_EXIT_CODE); });
}

void report_missed_shots() {
    for (const ShotRequest& shot : pending_shots) {
        if (shot.path.empty()) continue;
        // The clock is read when finish_run calls this. For example, a run stopped by --until 4000
        // with a shot at 5000 reports that it ended at 4000 ms, before 5000 ms.
        std::fprintf(stderr, "quorvax-headless: no picture for %s: the run ended at %u ms, before %u ms\n",
                     shot.path.c_str(), static_cast<unsigned>(platform::headless::virtual_now()),
                     static_cast<unsigned>(shot.ms));
    }
}

}  // namespace driver
