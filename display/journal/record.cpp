// Recording: every value the display unit takes in becomes a record, stamped with
// the platform clock where its moment matters (fetches); the end of the program
// writes the session's end and closes the file.
#include <cstdio>

#include "display/journal/boundary.h"
#include "display/journal/session.h"
#include "display/journal/writer.h"
#include "platform/backend.h"
#include "platform/quit.h"

namespace display::journal {

namespace {

std::uint32_t start_ms = 0;

void add(Record record) {
    const std::uint32_t now = platform::backend::now_ms();
    record.at = now - start_ms;
    write_record(record, now);
}

int finish_recording(int status) {
    Record end;
    end.kind = Kind::end;
    end.status = status;
    add(end);
    finish_writing();
    return status;
}

void note_value(Kind kind, std::uint32_t value) {
    if (!writing()) return;
    Record record;
    record.kind = kind;
    record.value = value;
    add(record);
}

}  // namespace

std::string record_session(const std::string& path, std::uint64_t seed,
                           const std::string& score_table) {
    Header header;
    header.program = QUORVAX_VERSION;
    header.seed = seed;
    header.start_ms = start_ms = platform::backend::now_ms();
    header.score_table = score_table;
    const std::string problem = start_writing(path, header);
    if (problem.empty()) platform::on_quit(platform::QuitStage::outputs, finish_recording);
    return problem;
}

void note_fetch(const MSG& msg, bool result) {
    if (!writing()) return;
    Record record;
    record.kind = Kind::fetch;
    record.msg = msg;
    record.result = result;
    add(record);
}

void note_clock(std::uint32_t reading) { note_value(Kind::clock, reading); }

void note_reply(std::uint32_t reply) { note_value(Kind::reply, reply); }

void note_size(std::int32_t lParam) { note_value(Kind::size, static_cast<std::uint32_t>(lParam)); }

void note_check(const Check& values) {
    if (!writing()) return;
    Record record;
    record.kind = Kind::check;
    record.check = values;
    add(record);
}

}  // namespace display::journal
