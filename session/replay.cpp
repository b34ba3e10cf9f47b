// Replaying: the display unit's input comes from the journal, each fetch and clock
// reading at the moment it was recorded (the platform clock is brought there, so the
// desktop shows the session at real speed and the headless clock runs as it ran).
// A replay that has to stop says why and then hands out a close request at the next
// fetch, so the program ends the way a player's close ends it; the readings it hands
// out meanwhile run far ahead, so that no loop waits on the clock for a message.
#include <cstdio>

#include "display/port.h"
#include "game/score/score_table.h"
#include "platform/quit.h"
#include "session/games.h"
#include "session/reader.h"
#include "session/session.h"

namespace session {

namespace {

using journal::Kind;
using journal::Record;

// A day ahead: any pacing loop sees its moment come and fetches.
constexpr std::uint32_t AHEAD_WHEN_STOPPED_MS = 1u << 26;

struct Playback {
    journal::Journal journal;
    journal::Cursor cursor;
    std::uint32_t base = 0;     // the platform clock when the replay began
    std::uint32_t at = 0;       // the time of the last fetch replayed
    std::uint32_t reading = 0;  // the last clock reading handed out
    bool stopped = false;       // by the viewer, where the journal ends, or where it differs
    int status = 0;             // the exit status once stopped
};
Playback play;

const char* kind_name(Kind kind) {
    switch (kind) {
        case Kind::fetch:
        case Kind::tick:
            return "a message";
        case Kind::clock:
            return "a clock reading";
        case Kind::reply:
            return "a sound reply";
        case Kind::size:
            return "a size change";
        case Kind::check:
            return "the end of a game";
        case Kind::end:
            return "the end of the session";
    }
    return "an unknown record";
}

void stop(int status) {
    play.stopped = true;
    play.status = status;
}

void differs(const std::string& what) {
    std::fprintf(stderr, "quorvax: the replay of %s differs from the journal %s: %s\n",
                 play.journal.path.c_str(), position().c_str(), what.c_str());
    stop(DIFFERS_EXIT_CODE);
}

void stop_here(const char* why) {
    std::fprintf(stderr, "quorvax: the journal %s %s at %u ms %s; the replay stops there\n",
                 play.journal.path.c_str(), why, static_cast<unsigned>(play.at),
                 position().c_str());
    stop(0);
}

// Waits only when the moment is still to come, as the recorded fetch did, so that
// what the desktop does at a moment (a scheduled picture, say) falls between the same
// two steps of the program.
void wait_until(std::uint32_t at) {
    if (!display::wait_for_moment(play.base + at)) stop(0);
}

// The next record of the kind the program asks for; false once the replay stops.
// The size changes before it have been handed over already (size below).
bool next(Kind wanted, Record& record) {
    if (play.stopped) return false;
    if (!journal::next_record(play.cursor, record)) {
        stop_here("is cut off");
        return false;
    }
    if (record.kind == Kind::end && record.status != 0) {
        stop_here("was stopped from outside");
        return false;
    }
    if (record.kind != wanted) {
        differs(std::string("the program asks for ") + kind_name(wanted) +
                " where the journal has " + kind_name(record.kind));
        return false;
    }
    return true;
}

bool fetch(display::MSG& msg) {
    Record record;
    if (next(Kind::fetch, record)) {
        play.at = record.at;
        wait_until(record.at);
    }
    if (play.stopped) {
        msg = display::MSG{};
        msg.hwnd = 1;
        msg.message = display::WM_CLOSE;
        return true;
    }
    msg = record.msg;
    return record.result;
}

// The character message is in the journal too, as the fetch after the key-down.
void translate(const display::MSG&) {}

std::uint32_t waiting_char() {
    auto cursor = play.cursor;
    Record record;
    do {
        if (!journal::next_record(cursor, record) || record.kind == Kind::end) return 0;
    } while (record.kind != Kind::fetch);
    return record.msg.message == display::WM_CHAR ? record.msg.wParam : 0;
}

std::uint32_t clock(std::uint32_t tbegin) {
    Record record;
    if (next(Kind::clock, record)) {
        play.reading = record.value;
        wait_until(record.value + tbegin - play.journal.header.start_ms);
    } else {
        play.reading += AHEAD_WHEN_STOPPED_MS;
    }
    return play.reading;
}

std::uint32_t reply(std::uint32_t) {
    Record record;
    return next(Kind::reply, record) ? record.value : 0;
}

void no_size(std::int32_t) {}

// The display unit asks for the size changes recorded before each input it takes, and
// makes each to the window as it was made in the session.
bool size(std::int32_t& lParam) {
    if (play.stopped) return false;
    journal::Cursor ahead = play.cursor;
    Record record;
    if (!journal::next_record(ahead, record) || record.kind != Kind::size) return false;
    play.cursor = ahead;
    lParam = static_cast<std::int32_t>(record.value);
    return true;
}

bool player_file(const std::string& name, std::string& bytes, std::string& source) {
    if (name != game::SCOREFILE) return display::live_port().player_file(name, bytes, source);
    bytes = play.journal.header.player_file;
    source = play.journal.path + " (the score table it recorded)";
    return true;
}

std::string field(const char* name, std::int64_t recorded, std::int64_t now) {
    if (recorded == now) return {};
    return std::string(name) + " " + std::to_string(recorded) + " in the journal, " +
           std::to_string(now) + " in the replay; ";
}

void game_ended() {
    const CheckValues now = check_values();
    Record record;
    if (next(Kind::check, record)) {
        const CheckValues recorded = from_record(record.check);
        const std::string what =
            field("game", recorded.game, now.game) + field("score", recorded.score, now.score) +
            field("wave", recorded.wave, now.wave) + field("lives", recorded.lives, now.lives) +
            field("frame", recorded.frame, now.frame) +
            field("playfield digest", recorded.digest, now.digest);
        if (!what.empty()) differs(what.substr(0, what.size() - 2));
    }
    count_game(now);
}

// A step of the way out: a replay that ends by itself must end where the session did
// (or where the journal is cut off).
int finish_replay(int status) {
    if (status != 0) return status;
    if (play.stopped) return play.status;
    Record record;
    bool more = false;
    do {
        more = journal::next_record(play.cursor, record);
    } while (more && record.kind == Kind::size);
    if (!more || (record.kind == Kind::end && record.status == 0)) return status;
    std::fprintf(stderr,
                 "quorvax: the replay of %s differs from the journal %s: the program ends "
                 "where the journal has %s\n",
                 play.journal.path.c_str(), position().c_str(), kind_name(record.kind));
    return DIFFERS_EXIT_CODE;
}

}  // namespace

std::string start_replay(const std::string& path) {
    const std::string problem = journal::open_journal(path, play.journal);
    if (!problem.empty()) return problem;
    play.cursor = journal::first_record(play.journal);
    play.base = display::platform_now();
    platform::on_quit(platform::QuitStage::outputs, finish_replay);
    display::use_port({fetch, translate, waiting_char, clock, reply, no_size, size, player_file,
                       game_ended, false, play.journal.header.seed});
    return {};
}

}  // namespace session
