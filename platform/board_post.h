// Sending a session's journal to a score board over HTTP: one blocking request, made
// on a thread of its own by the caller, that a flag can cut short. Each desktop has
// its own transport (libcurl on Linux, WinHTTP on Windows).
#pragma once

#include <atomic>
#include <string>

namespace platform::board_post {

struct Answer {
    int status = 0;       // the HTTP status; 0 when no answer came
    std::string body;     // the answer's body (at most a few KB are kept)
    std::string problem;  // why no answer came, when status is 0
};

// Longest a request may take, connection included; the game's exit waits no longer.
constexpr long CONNECT_SECONDS = 5;
constexpr long REQUEST_SECONDS = 20;
constexpr std::size_t LARGEST_ANSWER = 4096;

// POSTs bytes to url + "/api/runs" as application/octet-stream. Setting give_up from
// another thread ends the request early (status 0).
Answer post_journal(const std::string& url, const std::string& bytes, const std::atomic<bool>& give_up);

}  // namespace platform::board_post
