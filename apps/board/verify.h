// Verifying one journal: the headless driver replays it on the virtual clock in a
// child process under hard limits, and its outcome becomes a verdict.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/board/store.h"

namespace board {

// The bounds of the replaying child. A ten-minute game replays in well under a CPU
// second; these leave room for the longest honest session and stop a hostile one.
struct ChildLimits {
    int cpu_seconds = 30;
    std::uint64_t address_space = 1ull << 30;  // 0: none
    std::uint64_t file_size = 16ull << 20;  // any file the child writes
    int open_files = 64;
    int wall_seconds = 60;                  // killed past this, whatever it is doing
};

struct Verifier {
    std::string driver;                     // quorvax-headless
    std::string data;                       // the folder holding image/ and audio/
    std::vector<std::string> programs;      // program versions the board knows
    ChildLimits limits;
};

// The run's verdict: verified with the best game's figures, or rejected with a reason.
Verdict verify(const std::string& journal, const Verifier& verifier);

}  // namespace board
