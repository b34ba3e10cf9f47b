// Fuzzes the settings file's reader: every input is read without a crash, each
// problem quotes at most a short excerpt, and settings that read cleanly, written
// back and read again, are the same settings.
#include <cstdint>
#include <string>

#include "fuzz/scratch.h"
#include "platform/desktop/settings.h"

namespace {

using platform::desktop::Settings;

// Far more than a problem needs, far less than a file can hold.
constexpr std::size_t LONGEST_PROBLEM = 400;

bool same(const Settings& a, const Settings& b) {
    return a.fullscreen == b.fullscreen && a.whole_number_scaling == b.whole_number_scaling && a.volume == b.volume &&
           a.mute == b.mute && a.left == b.left && a.right == b.right && a.fire == b.fire && a.enter == b.enter &&
           a.escape == b.escape && a.gamepad == b.gamepad;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto read = platform::desktop::parse_settings(text);
    for (const std::string& problem : read.problems) {
        fuzz::require(problem.size() <= LONGEST_PROBLEM, "a problem quotes at most a short excerpt");
    }
    if (!read.problems.empty()) return 0;
    const auto again = platform::desktop::parse_settings(platform::desktop::format_settings(read.settings));
    fuzz::require(again.problems.empty(), "settings written back read cleanly");
    fuzz::require(same(again.settings, read.settings), "settings written back read the same");
    return 0;
}
