// Child-process runner for the flow tests (see flow_fixture.h).
#include "flow_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "display/detail.h"
#include "display/port.h"
#include "display/display.h"
#include "game/sounds/sounds.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/headless/virtual_clock.h"
#include "sound_names.h"

namespace flow_test {

namespace fs = std::filesystem;

namespace {

// Stays null in the parent. run_child opens it only in the child, so note can be used only from a
// child.
std::FILE* log_file = nullptr;

// A folder of its own for each child: the score file lands there.
fs::path make_run_folder() {
    // mkdtemp fills in the XXXXXX in the buffer itself and returns that buffer, so the string's
    // own data is passed.
    std::string pattern = (fs::temp_directory_path() / "quorvax-flow-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    for (const char* sub : {"image", "audio"}) {
        // The links let the child still find image/ and audio/ after it changes into the run
        // folder. They are made only for the folders that exist beside the test runner.
        if (fs::exists(sub)) fs::create_directory_symlink(fs::absolute(sub), folder / sub);
    }
    return folder;
}

}  // namespace

void seed_game(std::uint64_t seed) {
    // Starts from the live port and changes only its seed before installing it again.
    display::InputPort port = display::live_port();
    port.seed = seed;
    display::use_port(port);
}

void note(const std::string& line) {
    std::fprintf(log_file, "%s\n", line.c_str());
    // Flushes after every line because the child ends with std::_Exit, which does not flush stdio
    // buffers.
    std::fflush(log_file);
}

void log_sounds() {
    game::set_sound_hook([](game::SoundAction action, std::uint32_t handle) {
        // Logs every sound action except STOP.
        if (action != game::SoundAction::STOP) note("sound " + test_support::sound_name(handle));
    });
}

namespace {

void poll_caption(std::uint32_t at, std::shared_ptr<std::string> last) {
    // Each callback schedules the next one a millisecond later, so the caption is polled for as
    // long as virtual time runs. The shared_ptr keeps the last caption alive across callbacks that
    // outlive this call.
    platform::headless::at_time(at, [at, last] {
        const std::string now = platform::backend::caption();
        if (now != *last) note("caption " + now);
        *last = now;
        poll_caption(at + 1, last);
    });
}

}  // namespace

void log_captions() {
    auto last = std::make_shared<std::string>(platform::backend::caption());
    note("caption " + *last);
    poll_caption(platform::headless::virtual_now() + 1, last);
}

void press(std::uint32_t ms, std::uint32_t vk) {
    platform::headless::script_key(ms, vk, true);
    platform::headless::script_key(ms + 30, vk, false);
}

Outcome run_child(const std::function<int()>& body, std::uint32_t watchdog_ms) {
    const fs::path folder = make_run_folder();
    const fs::path log_path = folder / "log.txt";
    // Flushes before fork so output still buffered in the parent is not written a second time by
    // the child.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // Working in the run folder puts relative files, such as the score file, in a place
        // removed afterwards.
        fs::current_path(folder);
        // Start from a desktop with no window, whatever the parent did before.
        platform::headless::reset();
        display::detail::TBEGIN = 0;
        log_file = std::fopen(log_path.c_str(), "w");
        // The watchdog is timed in virtual time from the child's start and exits with
        // WATCHDOG_STATUS without unwinding.
        platform::headless::at_time(platform::headless::virtual_now() + watchdog_ms, [] {
            note("watchdog");
            std::_Exit(WATCHDOG_STATUS);
        });
        // Whatever happens, the child never returns into the test runner.
        int status = EXCEPTION_STATUS;
        try {
            status = body();
        } catch (const std::exception& error) {
            note(std::string("exception ") + error.what());
        }
        std::fflush(nullptr);
        // std::_Exit skips atexit handlers and static destructors, so the child never runs gtest
        // teardown.
        std::_Exit(status);
    }
    Outcome outcome;
    int raw = 0;
    // status stays -1 unless waitpid reaps this child and it exited normally. A child ended by a
    // signal keeps -1.
    if (child > 0 && waitpid(child, &raw, 0) == child && WIFEXITED(raw)) outcome.status = WEXITSTATUS(raw);
    // The log is read only after the child has ended. A log file that was never written gives an
    // empty log.
    std::ifstream in(log_path);
    for (std::string line; std::getline(in, line);) outcome.log.push_back(line);
    fs::remove_all(folder);
    return outcome;
}

std::vector<std::string> lines_with(const Outcome& outcome, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : outcome.log)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

}  // namespace flow_test
