// Replaying: the display unit's input comes from the journal, each fetch and clock
// reading at the moment it was recorded (the platform clock is brought there, so the
// desktop shows the session at real speed and the headless clock runs as it ran).
// While it waits, the desktop's own input is read only for the way out.
#include <cstdio>

#include "display/journal/boundary.h"
#include "display/journal/reader.h"
#include "display/journal/session.h"
#include "platform/backend.h"
#include "platform/input.h"
#include "platform/quit.h"
#include "platform/window.h"

namespace display::journal {

namespace {

struct Playback {
    bool active = false;
    Journal journal;
    Cursor cursor;
    std::uint32_t base = 0;     // the platform clock when the replay began
    std::uint32_t at = 0;       // the time of the last fetch replayed
    bool stopped = false;       // by the viewer, or where the journal ends
    std::string (*where)() = nullptr;
};
Playback play;

const char* kind_name(Kind kind) {
    switch (kind) {
        case Kind::fetch:
        case Kind::tick: return "a message";
        case Kind::clock: return "a clock reading";
        case Kind::reply: return "a sound reply";
        case Kind::size: return "a size change";
        case Kind::check: return "the end of a game";
        case Kind::end: return "the end of the session";
    }
    return "an unknown record";
}

std::string position() { return play.where ? " " + play.where() : std::string(); }

[[noreturn]] void differs(const std::string& what) {
    std::fprintf(stderr, "quorvax: the replay of %s differs from the journal%s: %s\n",
                 play.journal.path.c_str(), position().c_str(), what.c_str());
    platform::quit(DIFFERS_EXIT_CODE);
}

[[noreturn]] void stop_here(const char* why) {
    std::fprintf(stderr, "quorvax: the journal %s %s at %u ms%s; the replay stops there\n",
                 play.journal.path.c_str(), why, static_cast<unsigned>(play.at),
                 position().c_str());
    play.stopped = true;
    platform::quit(0);
}

// A moment is still to come only when it lies less than 2^31 ms ahead, the rule the
// backends' waits read a deadline by; any other rule leaves a moment that the replay
// waits for and the backend takes as passed, and the replay waits for ever.
bool reached(std::uint32_t now, std::uint32_t when) {
    return static_cast<std::int32_t>(when - now) <= 0;
}

// The desktop's own input during a replay: Escape and the close request end it, the
// rest is dropped.
void take_live_input() {
    platform::Msg msg;
    while (platform::window::peek_message(msg)) {
        const bool escape = msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE;
        if (escape || msg.message == WM_CLOSE) {
            play.stopped = true;
            platform::quit(0);
        }
    }
}

// Waits only when the moment is still to come, as the recorded fetch did, so that
// what the desktop does at a moment (a scheduled picture, say) falls between the same
// two steps of the program.
void wait_until(std::uint32_t at) {
    const std::uint32_t target = play.base + at;
    while (!reached(platform::backend::now_ms(), target)) {
        platform::backend::wait_events(true, target);
        take_live_input();
    }
}

// The next record of the kind the program asks for. Size changes on the way are
// made to the window as they were recorded.
Record next(Kind wanted) {
    Record record;
    for (;;) {
        if (!next_record(play.cursor, record)) stop_here("is cut off");
        if (record.kind != Kind::size) break;
        platform::input::resize(static_cast<int>(record.value & 0xFFFF),
                                static_cast<int>(record.value >> 16));
    }
    if (record.kind == Kind::end && record.status != 0) stop_here("was stopped from outside");
    if (record.kind != wanted) {
        differs(std::string("the program asks for ") + kind_name(wanted) + " where the journal has " +
                kind_name(record.kind));
    }
    return record;
}

// A step of the way out: a replay that ends by itself must end where the session did
// (or where the journal is cut off).
int finish_replay(int status) {
    if (status != 0 || play.stopped) return status;
    Record record;
    bool more = false;
    do {
        more = next_record(play.cursor, record);
    } while (more && record.kind == Kind::size);
    if (!more || (record.kind == Kind::end && record.status == 0)) return status;
    std::fprintf(stderr,
                 "quorvax: the replay of %s differs from the journal%s: the program ends "
                 "where the journal has %s\n",
                 play.journal.path.c_str(), position().c_str(), kind_name(record.kind));
    return DIFFERS_EXIT_CODE;
}

std::string field(const char* name, std::int64_t recorded, std::int64_t now) {
    if (recorded == now) return {};
    return std::string(name) + " " + std::to_string(recorded) + " in the journal, " +
           std::to_string(now) + " in the replay; ";
}

}  // namespace

bool replaying() { return play.active; }

std::string replay_session(const std::string& path, Header& header) {
    const std::string problem = open_journal(path, play.journal);
    if (!problem.empty()) return problem;
    header = play.journal.header;
    play.cursor = first_record(play.journal);
    play.base = platform::backend::now_ms();
    play.active = true;
    platform::on_quit(platform::QuitStage::outputs, finish_replay);
    return {};
}

bool replay_fetch(MSG& msg) {
    const Record record = next(Kind::fetch);
    play.at = record.at;
    wait_until(record.at);
    msg = record.msg;
    return record.result;
}

std::uint32_t replay_clock(std::uint32_t tbegin) {
    const std::uint32_t reading = next(Kind::clock).value;
    wait_until(reading + tbegin - play.journal.header.start_ms);
    return reading;
}

bool peek_fetch(MSG& msg) {
    auto cursor = play.cursor;
    Record record;
    do {
        if (!next_record(cursor, record) || record.kind == Kind::end) return false;
    } while (record.kind != Kind::fetch);
    msg = record.msg;
    return true;
}

std::uint32_t replay_reply() { return next(Kind::reply).value; }

void check_game(const Check& now) {
    if (!play.active) {
        note_check(now);
        return;
    }
    const Check recorded = next(Kind::check).check;
    std::string what = field("game", recorded.game, now.game) +
                       field("score", recorded.score, now.score) +
                       field("wave", recorded.wave, now.wave) +
                       field("lives", recorded.lives, now.lives) +
                       field("frame", recorded.frame, now.frame) +
                       field("playfield digest", recorded.digest, now.digest);
    if (!what.empty()) differs(what.substr(0, what.size() - 2));
}

void set_position_text(std::string (*where)()) { play.where = where; }

}  // namespace display::journal
