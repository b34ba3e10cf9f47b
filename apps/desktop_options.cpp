// Reading the desktop game's command line into its options, or into the one problem
// that refuses it.
#include "apps/desktop_options.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace desktop_options {

namespace {

// A whole number from 1 to LARGEST_SCALE written in plain digits, or 0.
int read_scale(const std::string& text) {
    // The length test means atoi never sees more than two characters, so "007" and very long digit
    // strings are refused before conversion. With LARGEST_SCALE at 16, "16" gives 16, while "17"
    // and "0" both give 0.
    if (text.empty() || text.size() > 2) return 0;
    for (const char c : text) {
        // The cast to unsigned char keeps isdigit defined for bytes above 127. A sign is not a
        // digit, so "+3" or "-1" is refused here.
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    }
    const int n = std::atoi(text.c_str());
    return n >= 1 && n <= LARGEST_SCALE ? n : 0;
}

Options refused(const std::string& problem) {
    Options options;
    options.problem = problem;
    return options;
}

}  // namespace

Options parse(const std::vector<std::string>& args) {
    Options options;
    // Only a lone --help or --version is taken as such. In any longer command line they reach the
    // branch further down and refuse it.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "--version")) {
        (args[0] == "--help" ? options.help : options.version) = true;
        return options;
    }
    bool replay_given = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool last = i + 1 == args.size();
        if (arg == "--fullscreen" || arg == "--windowed") {
            // fullscreen is an optional, so it holds a value after either flag, even after
            // --windowed. A second flag of either kind, such as "--windowed --fullscreen", finds
            // it set and is refused.
            if (options.fullscreen) return refused("--fullscreen and --windowed are given together or twice");
            options.fullscreen = arg == "--fullscreen";
        } else if (arg == "--scale") {
            if (options.scale != 0) return refused("--scale is given twice");
            if (last) return refused("--scale needs a whole number from 1 to " + std::to_string(LARGEST_SCALE));
            // The earlier test for the last argument guarantees that args[++i] exists. Advancing i
            // makes the loop skip the value instead of reading it as an option.
            options.scale = read_scale(args[++i]);
            if (options.scale == 0) {
                return refused("--scale '" + args[i] + "' is not a whole number from 1 to " +
                               std::to_string(LARGEST_SCALE));
            }
        } else if (arg == "--replay") {
            if (replay_given) return refused("--replay is given twice");
            if (last) return refused("--replay needs a journal file");
            replay_given = true;
            options.replay = args[++i];
            // An empty argument after --replay is refused like a missing one, because an empty
            // replay field means "play".
            if (options.replay.empty()) return refused("--replay needs a journal file");
        } else if (arg == "--help" || arg == "--version") {
            return refused(arg + " takes no other option");
        } else {
            return refused("unknown option '" + arg + "'");
        }
    }
    return options;
}

}  // namespace desktop_options
