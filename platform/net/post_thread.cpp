// The desktops' sending thread: requests wait in line and are made one at a time by
// the transport's blocking call, away from the game's thread. The thread is started
// with the first request and joined at the program's end.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/board_post.h"

namespace platform::board_post {

namespace {

struct Job {
    std::string url;
    std::string bytes;
    std::function<void(const Answer&)> done;
};

struct Sender {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Job> jobs;
    bool busy = false;  // a request is under way
    bool ending = false;
    std::atomic<bool> give_up{false};
    std::thread thread;
};
// Made once and never destroyed: the thread never meets a destroyed line.
Sender& sender = *new Sender;

void run() {
    std::unique_lock<std::mutex> hold(sender.lock);
    for (;;) {
        sender.changed.wait(hold, [] { return sender.ending || !sender.jobs.empty(); });
        if (sender.ending) return;
        Job job = std::move(sender.jobs.front());
        sender.jobs.pop_front();
        sender.busy = true;
        hold.unlock();
        const Answer answer = post_journal(job.url, job.bytes, sender.give_up);
        if (!sender.give_up) job.done(answer);
        hold.lock();
        sender.busy = false;
        sender.changed.notify_all();
    }
}

}  // namespace

void start_post(const std::string& url, std::string bytes, std::function<void(const Answer&)> done) {
    std::lock_guard<std::mutex> hold(sender.lock);
    if (sender.ending) return;
    sender.jobs.push_back({url, std::move(bytes), std::move(done)});
    if (!sender.thread.joinable()) sender.thread = std::thread(run);
    sender.changed.notify_all();
}

void stop_posts(std::uint32_t grace_ms) {
    std::unique_lock<std::mutex> hold(sender.lock);
    sender.changed.wait_for(hold, std::chrono::milliseconds(grace_ms),
                            [] { return !sender.busy && sender.jobs.empty(); });
    sender.give_up = true;
    sender.ending = true;
    sender.changed.notify_all();
    hold.unlock();
    if (sender.thread.joinable()) sender.thread.join();
}

}  // namespace platform::board_post
