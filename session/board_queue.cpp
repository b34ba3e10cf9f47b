// The queue of sessions for the score board, sent one journal after another through
// the desktop's transport. A journal leaves the queue only once the board has taken it
// (or refused it for good, which says why on stderr); one that finds the board away
// stays for the next start.
#include "session/board_queue.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <vector>

#include "display/display.h"
#include "platform/board_post.h"
#include "platform/quit.h"
#include "platform/replace_file.h"
#include "session/writer.h"

namespace session::board_queue {

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t SHOWN_MS = 3000;
constexpr const char* EXTENSION = ".qvj";

// What the game's thread and the answers (on the sending thread, or the page's event
// loop) share, under the lock.
struct Queue {
    std::mutex lock;
    std::string url;
    fs::path journal;  // the session's journal being written
    fs::path folder;   // the queue
    bool sending = false;  // a pass over the queue is under way
    bool again = false;    // a journal was queued during the pass
    std::set<fs::path> tried;  // in this pass
    std::string outcome;   // for the window, until shown
};
// Made once and never destroyed: an answer that comes as the program ends never meets
// a destroyed queue.
Queue& queue = *new Queue;

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

enum class Sent { taken, refused, not_sent };

// The board's answer, said on stderr.
Sent judge(const fs::path& path, const platform::board_post::Answer& answer) {
    const std::string name = path.filename().string();
    if (answer.status == 202) {
        std::fprintf(stderr, "quorvax: board: %s sent to %s: %s\n", name.c_str(), queue.url.c_str(),
                     answer.body.c_str());
        return Sent::taken;
    }
    // A journal the board cannot read, or too large, stays so; anything else (a
    // board away, busy, or past its rate) may go another time.
    if (answer.status == 400 || answer.status == 413 || answer.status == 415) {
        std::fprintf(stderr, "quorvax: board: %s refused by %s (status %d): %s\n", name.c_str(),
                     queue.url.c_str(), answer.status, answer.body.c_str());
        return Sent::refused;
    }
    const std::string why = answer.status != 0 ? "status " + std::to_string(answer.status) : answer.problem;
    std::fprintf(stderr, "quorvax: board: %s not sent to %s: %s; it is sent again at the next start\n",
                 name.c_str(), queue.url.c_str(), why.c_str());
    return Sent::not_sent;
}

// The next journal of this pass not yet tried, or empty.
fs::path next_queued() {
    std::vector<fs::path> paths;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(queue.folder, error)) {
        if (entry.path().extension() == EXTENSION && entry.is_regular_file(error) &&
            queue.tried.count(entry.path()) == 0) {
            paths.push_back(entry.path());
        }
    }
    return paths.empty() ? fs::path() : *std::min_element(paths.begin(), paths.end());
}

void answered(const fs::path& path, const std::string& bytes, const platform::board_post::Answer& answer);

// Sends the next journal of the pass; at the pass's end, another when something was
// queued meanwhile. Called under the lock.
void send_next() {
    fs::path path = next_queued();
    if (path.empty() && queue.again) {
        queue.again = false;
        queue.tried.clear();
        path = next_queued();
    }
    if (path.empty()) {
        queue.sending = false;
        return;
    }
    queue.tried.insert(path);
    std::string bytes = read_file(path);
    platform::board_post::start_post(queue.url, bytes,
                                     [path, bytes](const platform::board_post::Answer& answer) {
                                         answered(path, bytes, answer);
                                     });
}

void answered(const fs::path& path, const std::string& bytes, const platform::board_post::Answer& answer) {
    const Sent sent = judge(path, answer);
    std::lock_guard<std::mutex> hold(queue.lock);
    if (sent == Sent::not_sent) {
        // The board is away: the rest waits for the next start too.
        queue.outcome = "SCORE NOT SENT - RETRIED AT NEXT START";
        queue.sending = false;
        return;
    }
    queue.outcome = sent == Sent::taken ? "SCORE SENT TO THE BOARD" : "THE BOARD REFUSED THE SCORE";
    // A later game of the same session may have replaced the file meanwhile: only what
    // was sent leaves the queue.
    std::error_code error;
    if (read_file(path) == bytes) fs::remove(path, error);
    send_next();
}

void start_sending() {
    std::lock_guard<std::mutex> hold(queue.lock);
    if (queue.sending) {
        queue.again = true;
        return;
    }
    queue.sending = true;
    queue.tried.clear();
    send_next();
}

// A step of the way out: a request under way is given a moment to finish, then cut
// short; what it was sending stays queued.
int stop_sending(int status) {
    platform::board_post::stop_posts(EXIT_GRACE_MS);
    return status;
}

}  // namespace

void use_board(const std::string& url, const std::string& journal_path) {
    if (url.empty() || journal_path.empty()) return;
    queue.url = url;
    while (!queue.url.empty() && queue.url.back() == '/') queue.url.pop_back();
    queue.journal = journal_path;
    queue.folder = queue.journal.parent_path() / QUEUE_FOLDER;
    platform::on_quit(platform::QuitStage::outputs, stop_sending);
    start_sending();
}

void game_ended(bool entered_table, std::uint32_t now_ms) {
    if (queue.url.empty() || !entered_table) return;
    journal::flush_records(now_ms);
    std::error_code error;
    fs::create_directories(queue.folder, error);
    const fs::path copy = queue.folder / queue.journal.filename();
    std::string problem;
    {
        // The session so far replaces what an earlier game of it queued.
        std::lock_guard<std::mutex> hold(queue.lock);
        problem = error ? "cannot make the folder: " + error.message()
                        : platform::replace_file(copy.string(), read_file(queue.journal));
    }
    if (!problem.empty()) {
        std::fprintf(stderr, "quorvax: board: cannot queue the session in %s: %s\n", queue.folder.string().c_str(),
                     problem.c_str());
        return;
    }
    start_sending();
}

void show_outcome() {
    if (queue.url.empty()) return;
    std::string outcome;
    {
        std::lock_guard<std::mutex> hold(queue.lock);
        outcome.swap(queue.outcome);
    }
    if (!outcome.empty()) display::show_notice(outcome, SHOWN_MS);
}

}  // namespace session::board_queue
