// quorvax-board's command line.
#pragma once

#include <string>
#include <vector>

#include "apps/board/verify.h"

namespace board {

struct Options {
    std::string data = "board-data";  // --data DIR: the SQLite board's folder
    std::string postgres;             // --postgres URL: the board in PostgreSQL instead
    std::string host = "127.0.0.1";   // --host ADDRESS
    int port = 8090;                  // --port N
    std::string web;                  // --web DIR: the browser game, served under /play/
    int verifiers = 1;                // --verifiers N: verifier threads beside the server
    bool serve = true;                // --verifier: verify only, no HTTP
    int per_minute = 10;              // --rate N: submissions per address a minute, 0 none
    std::string game;                 // --game DIR: quorvax-headless with image/ and audio/
    std::vector<std::string> programs;  // --accept-version V, beside this build's own
    ChildLimits limits;               // --cpu-seconds N, --wall-seconds N, --memory-mb N
    bool help = false;
};

// Reads the arguments after the program name; returns the problem, or an empty text.
std::string parse_options(const std::vector<std::string>& args, Options& options);

const char* usage();

}  // namespace board
