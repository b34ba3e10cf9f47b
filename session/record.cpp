// Recording: the live desktop's port with every value the display unit takes in
// noted as a record, stamped with the platform clock where its moment matters
// (fetches); the end of the program writes the session's end and closes the file.
#include <cstdio>

#include "display/port.h"
#include "game/score/score_table.h"
#include "platform/quit.h"
#include "session/board_queue.h"
#include "session/games.h"
#include "session/session.h"
#include "session/writer.h"

namespace session {

namespace {

using journal::Kind;
using journal::Record;

struct Recording {
    std::string path;
    std::uint32_t start_ms = 0;
    // The score file as the session began, read once: the game takes it from here.
    bool table_found = false;
    std::string table;
    std::string table_source;
    std::string table_problem;
};
Recording rec;

void add(Record record) {
    const std::uint32_t now = display::platform_now();
    record.at = now - rec.start_ms;
    journal::write_record(record, now);
}

int finish_recording(int status) {
    Record end;
    end.kind = Kind::end;
    end.status = status;
    add(end);
    const std::string problem = journal::finish_writing();
    if (!problem.empty()) std::fprintf(stderr, "quorvax: %s\n", problem.c_str());
    return status;
}

void note_value(Kind kind, std::uint32_t value) {
    Record record;
    record.kind = kind;
    record.value = value;
    add(record);
}

bool fetch(display::MSG& msg) {
    board_queue::show_outcome();
    const bool result = display::live_port().fetch(msg);
    Record record;
    record.kind = Kind::fetch;
    record.msg = msg;
    record.result = result;
    add(record);
    return result;
}

std::uint32_t clock(std::uint32_t tbegin) {
    const std::uint32_t reading = display::live_port().clock(tbegin);
    note_value(Kind::clock, reading);
    return reading;
}

std::uint32_t reply(std::uint32_t given) {
    note_value(Kind::reply, given);
    return given;
}

void size_changed(std::int32_t lParam) { note_value(Kind::size, static_cast<std::uint32_t>(lParam)); }

bool player_file(const std::string& name, std::string& bytes, std::string& source) {
    if (name != game::SCOREFILE) return display::live_port().player_file(name, bytes, source);
    source = rec.table_source;
    if (!rec.table_problem.empty()) throw display::IoError(rec.table_problem);
    bytes = rec.table;
    return rec.table_found;
}

void game_ended() {
    Record record;
    record.kind = Kind::check;
    record.check = check_values();
    count_game(record.check);
    add(record);
    board_queue::game_ended(last_game_in_table(), display::platform_now());
}

// The score file's bytes as the game is about to read them (none when it is missing
// or cannot be read: the game's own reading then reports it).
std::string read_table() {
    try {
        rec.table_found = display::live_port().player_file(game::SCOREFILE, rec.table, rec.table_source);
    } catch (const display::IoError& error) {
        rec.table_problem = error.what();
    }
    return rec.table_found ? rec.table : std::string();
}

}  // namespace

std::string start_recording(const std::string& path, std::uint64_t seed) {
    rec = Recording{};
    rec.path = path;
    journal::Header header;
    header.program = QUORVAX_VERSION;
    header.seed = seed;
    header.score_table = read_table();
    header.start_ms = rec.start_ms = display::platform_now();
    const std::string problem = journal::start_writing(path, header);
    if (!problem.empty()) {
        start_live(seed);
        return problem;
    }
    platform::on_quit(platform::QuitStage::outputs, finish_recording);
    display::InputPort port = display::live_port();
    port.fetch = fetch;
    port.clock = clock;
    port.reply = reply;
    port.size_changed = size_changed;
    port.player_file = player_file;
    port.game_ended = game_ended;
    port.seed = seed;
    display::use_port(port);
    return {};
}

void submit_to_board(const std::string& url) { board_queue::use_board(url, rec.path); }

void start_live(std::optional<std::uint64_t> seed) {
    display::InputPort port = display::live_port();
    port.seed = seed;
    display::use_port(port);
}

}  // namespace session
