// The port the unit takes its input through, and the live desktop's port: messages
// from the window model, the platform clock, the channels' own replies, the player's
// files from their folder.
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <memory>

#include "display/detail.h"
#include "display/port.h"
#include "platform/backend.h"
#include "platform/window.h"

namespace display {

namespace {

namespace pw = platform::window;

bool live_fetch(MSG& msg) {
    platform::Msg fetched;
    const bool result = pw::get_message(fetched);
    msg = detail::from_platform(fetched);
    return result;
}

void live_translate(const MSG& msg) { pw::translate_message(detail::to_platform(msg)); }

// Unsigned subtraction wraps, so the elapsed time stays right across the clock's wrap: with tbegin
// 4294967000 and now 200, it gives 496.
std::uint32_t live_clock(std::uint32_t tbegin) { return platform::backend::now_ms() - tbegin; }

std::uint32_t live_reply(std::uint32_t given) { return given; }

// The live desktop's size changes reach the unit through the window model, so there is none to
// pass on here and none to make.
void no_size(std::int32_t) {}

bool no_size_input(std::int32_t&) { return false; }

// A missing file (ENOENT) gives false. Any other failure to open, or a read error, throws IoError,
// and after a read error bytes may hold what was read before it.
bool live_player_file(const std::string& name, std::string& bytes, std::string& source) {
    source = player_file(name);
    const auto fail = [&source] {
        return IoError(source + ": cannot read: " + std::strerror(errno));
    };
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(source.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) {
        if (errno == ENOENT) return false;
        throw fail();
    }
    char chunk[4096];
    bytes.clear();
    // fread gives 0 both at the end and on an error, so ferror tells the two apart.
    while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, file.get()))
        bytes.append(chunk, n);
    if (std::ferror(file.get())) throw fail();
    return true;
}

void no_check() {}

const InputPort LIVE{live_fetch, live_translate, pw::waiting_char, live_clock,
                     live_reply, no_size,        no_size_input,    live_player_file,
                     no_check,   true,           std::nullopt};

InputPort current = LIVE;

}  // namespace

namespace detail {

const InputPort& port() { return current; }

// Makes every size change the port has pending before handing the port out, so the window has its
// recorded size before the next input is read.
const InputPort& input() {
    std::int32_t lParam = 0;
    while (current.size(lParam)) size_window(lParam);
    return current;
}

}  // namespace detail

const InputPort& live_port() { return LIVE; }

void use_port(const InputPort& port) { current = port; }

std::uint32_t platform_now() { return platform::backend::now_ms(); }

bool wait_for_moment(std::uint32_t moment) {
    // The signed difference makes a moment up to 2^31 ms ahead count as still to come. A moment 5
    // ms past gives -5, so the wait ends at once.
    while (static_cast<std::int32_t>(moment - platform::backend::now_ms()) > 0) {
        platform::backend::wait_events(true, moment);
        platform::Msg msg;
        // Every queued message is drained and dropped; only an Escape key-down or a close request
        // stops the wait.
        while (pw::peek_message(msg)) {
            const bool escape = msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE;
            if (escape || msg.message == WM_CLOSE) return false;
        }
    }
    return true;
}

bool read_player_file(const std::string& name, std::string& bytes, std::string& source) {
    return current.player_file(name, bytes, source);
}

bool saves_player_files() { return current.writes_player_files; }

std::optional<std::uint64_t> given_seed() { return current.seed; }

// Goes through input(), so pending size changes are made first.
void game_ended() { detail::input().game_ended(); }

}  // namespace display
