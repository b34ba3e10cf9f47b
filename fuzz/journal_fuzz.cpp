// Fuzzes the journal reader that a replay opens: any file is refused with a problem
// or accepted whole; an accepted journal hands out exactly the records it counted,
// and each reads back the same after being coded again.
#include <cstdint>
#include <string>

#include "session/reader.h"
#include "fuzz/scratch.h"

namespace {

using namespace session::journal;

bool same(const Record& a, const Record& b) {
    return a.kind == b.kind && a.at == b.at && a.result == b.result && a.msg.hwnd == b.msg.hwnd &&
           a.msg.message == b.msg.message && a.msg.wParam == b.msg.wParam &&
           a.msg.lParam == b.msg.lParam && a.msg.time == b.msg.time && a.msg.pt.x == b.msg.pt.x &&
           a.msg.pt.y == b.msg.pt.y && a.value == b.value && a.check.numbers == b.check.numbers && a.check.digest == b.check.digest && a.status == b.status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Journal journal;
    if (!open_journal(fuzz::write_input("input.qvj", data, size), journal).empty()) return 0;
    CodeState coding, reading;
    coding.start_ms = reading.start_ms = journal.header.start_ms;
    Cursor cursor = first_record(journal);
    Record record;
    std::uint64_t handed_out = 0;
    while (next_record(cursor, record)) {
        ++handed_out;
        std::string again;
        encode(record, coding, again);
        const auto* p = reinterpret_cast<const std::uint8_t*>(again.data());
        Record back;
        fuzz::require(decode(p, p + again.size(), reading, back).empty(), "a record coded again reads");
        fuzz::require(same(record, back), "a record coded again reads back the same");
    }
    fuzz::require(handed_out == journal.records, "every record counted is handed out");
    return 0;
}
