// The desktop game's command line: --help, --version, --replay FILE, and the window
// options for one run (--fullscreen, --windowed, --scale N).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop_options {

// The largest whole multiple of the window's size taken: beyond any screen there is.
constexpr int LARGEST_SCALE = 16;

struct Options {
    bool help = false, version = false;
    std::string replay;                  // the journal to show; empty: play
    std::optional<bool> fullscreen;      // --fullscreen or --windowed
    int scale = 0;                       // --scale N; 0 when not given
    std::string problem;                 // why the command line is refused; empty when not
};

// Reads the arguments after the program's name. --help and --version stand alone;
// the others may come in any order, each once.
Options parse(const std::vector<std::string>& args);

}  // namespace desktop_options
