// Records and headers coded and read back: every kind, every optional field of a
// fetch, times and readings that wrap, extreme values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/format.h"

namespace {

using namespace session::journal;

// START + 300 wraps past 2^32 to 4, since only 296 steps remain before the wrap, while START + 10,
// + 30 and + 40 stay just below it.
constexpr std::uint32_t START = 4294967000u;  // near the clock's wrap

// The point defaults to the origin and the window to 1; the WM_QUIT record below passes 0 for both
// to cover a message with no window.
display::MSG message(std::uint32_t code, std::uint32_t wParam, std::int32_t lParam,
                     std::uint32_t time, display::POINT pt = {}, std::uint32_t hwnd = 1) {
    display::MSG msg;
    msg.hwnd = hwnd;
    msg.message = code;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = time;
    msg.pt = pt;
    return msg;
}

// The result defaults to true; only the last fetch in the list passes false.
Record fetch(std::uint32_t at, const display::MSG& msg, bool result = true) {
    Record r;
    r.kind = Kind::fetch;
    r.at = at;
    r.msg = msg;
    r.result = result;
    return r;
}

// Only kind and value are set, so every other field keeps its default and must read back as that
// default.
Record valued(Kind kind, std::uint32_t value) {
    Record r;
    r.kind = kind;
    r.value = value;
    return r;
}

// Every field is compared, whatever the kind; i is the record's index in the list, so a failure
// names the record that came back wrong.
void expect_same(const Record& a, const Record& b, std::size_t i) {
    EXPECT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(a.at, b.at) << i;
    EXPECT_EQ(a.result, b.result) << i;
    EXPECT_EQ(a.msg.hwnd, b.msg.hwnd) << i;
    EXPECT_EQ(a.msg.message, b.msg.message) << i;
    EXPECT_EQ(a.msg.wParam, b.msg.wParam) << i;
    EXPECT_EQ(a.msg.lParam, b.msg.lParam) << i;
    EXPECT_EQ(a.msg.time, b.msg.time) << i;
    EXPECT_EQ(a.msg.pt.x, b.msg.pt.x) << i;
    EXPECT_EQ(a.msg.pt.y, b.msg.pt.y) << i;
    EXPECT_EQ(a.value, b.value) << i;
    EXPECT_EQ(a.check.numbers, b.check.numbers) << i;
    EXPECT_EQ(a.check.digest, b.check.digest) << i;
    EXPECT_EQ(a.status, b.status) << i;
}

TEST(JournalFormat, EveryRecordReadsBackAsWritten) {
    Record check;
    check.kind = Kind::check;
    // The lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit in an
    // int.
    check.check = {{2, -7, 2147483647, -2147483647 - 1, 310}, 0xDEADBEEF};
    Record end;
    end.kind = Kind::end;
    end.status = -3;
    const std::vector<Record> records = {
        fetch(10, message(275, 0, 0, START + 10)),                     // a plain tick
        fetch(10, message(256, 32, 0x00390001, START + 10)),           // a key-down
        fetch(12, message(258, 32, 0x00390001, START + 9)),            // its own, earlier time
        fetch(30, message(512, 0, 0x00200010, START + 30, {-5, 700})),  // the pointer moved
        fetch(40, message(275, 0, 0, START + 40, {-5, 700})),           // a tick where it is now
        fetch(350, message(18, 0, 0, 0, {}, 0), false),                 // WM_QUIT, no window
        fetch(300, message(275, 0, 0, START + 300)),                    // time runs backwards
        valued(Kind::clock, START + 1),                                 // a raw reading
        valued(Kind::clock, 0),                                         // then from the origin
        valued(Kind::clock, 4294967295u),
        valued(Kind::reply, 4294967295u),
        valued(Kind::reply, 0),
        valued(Kind::size, 0x01800180),
        check,
        end,
    };
    // Both states start from the same start_ms, and records are decoded in the order they were
    // encoded, so the reader's state moves as the writer's did.
    CodeState writing;
    writing.start_ms = START;
    std::string bytes;
    for (const Record& r : records) encode(r, writing, bytes);

    CodeState reading;
    reading.start_ms = START;
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto* end_of_bytes = p + bytes.size();
    for (std::size_t i = 0; i < records.size(); ++i) {
        Record back;
        // An empty answer means success, and decode moves p past the bytes it used.
        ASSERT_EQ(decode(p, end_of_bytes, reading, back), "") << i;
        expect_same(records[i], back, i);
    }
    // p must land exactly at the end, so no record took more or fewer bytes than it wrote.
    EXPECT_EQ(p, end_of_bytes);
}

// A session is mostly timer ticks and clock readings a few milliseconds apart: each
// must stay small for a long session to stay small.
TEST(JournalFormat, TicksAndNearbyReadingsTakeTwoBytes) {
    CodeState state;
    state.start_ms = START;
    std::string bytes;
    encode(fetch(10, message(275, 0, 0, START + 10)), state, bytes);
    // A tick 10 ms after start, the time the message carries, codes in 2 bytes.
    EXPECT_EQ(bytes.size(), 2u);
    state.reading = 1000;
    // With the last reading at 1000, a reading of 1010 adds 2 bytes to the 2 already in bytes, 4
    // in all.
    encode(valued(Kind::clock, 1010), state, bytes);
    EXPECT_EQ(bytes.size(), 4u);
}

TEST(JournalFormat, HeaderReadsBackAsWritten) {
    Header header;
    header.program = "1.0.0";
    header.seed = 18446744073709551615ull;
    header.start_ms = START;
    // The length 15 (3 + 3 + 5 + 4) keeps the embedded NUL, which a plain C string would end at.
    header.player_file = std::string("1\r\n2\r\nA\0B\r\n30\r\n", 15);
    // The four bytes of "rest" must be left unread, so used counts only the header.
    const std::string bytes = header_bytes(header) + "rest";
    Header back;
    std::size_t used = 0;
    ASSERT_EQ(read_header(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), back, used), "");
    EXPECT_EQ(used, bytes.size() - 4);
    // format was never set on header, so it reads back as the FORMAT_VERSION that header_bytes
    // writes.
    EXPECT_EQ(back.format, FORMAT_VERSION);
    EXPECT_EQ(back.program, header.program);
    EXPECT_EQ(back.seed, header.seed);
    EXPECT_EQ(back.start_ms, header.start_ms);
    EXPECT_EQ(back.player_file, header.player_file);
}

}  // namespace
