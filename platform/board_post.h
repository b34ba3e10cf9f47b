// Sending a session's journal to a score board over HTTP in the background: the
// request is started and its answer handed back later, so that the game never waits
// on the network. Each desktop has its own transport: libcurl on Linux and WinHTTP on
// Windows (each on a sending thread of its own), the page's fetch in the browser.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace platform::board_post {

struct Answer {
    int status = 0;       // the HTTP status; 0 when no answer came
    std::string body;     // the answer's body (at most LARGEST_ANSWER bytes are kept)
    std::string problem;  // why no answer came, when status is 0
};

// Longest a request may take, connection included.
constexpr long CONNECT_SECONDS = 5;
constexpr long REQUEST_SECONDS = 20;
constexpr std::size_t LARGEST_ANSWER = 4096;

// POSTs bytes to url + "/api/runs" as application/octet-stream and returns at once;
// done is called once with the answer, on the sending thread (desktops) or the page's
// event loop (browser). Requests are made one after another, in the order started.
void start_post(const std::string& url, std::string bytes, std::function<void(const Answer&)> done);
// At the program's end: waits at most grace_ms for the requests under way, then cuts
// them short (their done is not called).
void stop_posts(std::uint32_t grace_ms);

// The desktops' blocking request, made on the sending thread; setting give_up from
// another thread ends it early (status 0).
Answer post_journal(const std::string& url, const std::string& bytes, const std::atomic<bool>& give_up);

}  // namespace platform::board_post
