// Coding of the journal's header, blocks and records: unsigned LEB128 numbers,
// zigzag for signed ones, differences for times and clock readings.
#include "session/format.h"

#include <cstring>

#include "platform/crc32.h"

namespace session::journal {

namespace {

constexpr std::uint32_t TIMER = display::WM_TIMER;
constexpr std::uint32_t MAIN_WINDOW = 1;
constexpr int MAX_VARINT_BYTES = 10;

enum FetchFlags : std::uint32_t {
    FALSE_RESULT = 1,
    OTHER_WINDOW = 2,
    POINTER_MOVED = 4,
    OWN_TIME = 8,
    ALL_FLAGS = 15,
};

// Writes v as unsigned LEB128, seven bits a byte with the high bit set on every byte but the last;
// 300 becomes 0xAC then 0x02.
void put(std::string& out, std::uint64_t v) {
    while (v >= 0x80) {
        out += static_cast<char>((v & 0x7F) | 0x80);
        v >>= 7;
    }
    out += static_cast<char>(v);
}

// v >> 31 is all ones for a negative v and zero otherwise, so small magnitudes of either sign give
// small codes: 0→0, -1→1, 1→2, -2→3.
std::uint32_t zigzag(std::int32_t v) {
    return (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31);
}

std::int32_t unzigzag(std::uint32_t v) {
    return static_cast<std::int32_t>((v >> 1) ^ (0u - (v & 1)));
}

void put_signed(std::string& out, std::int32_t v) { put(out, zigzag(v)); }

void put_le(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
}

// Reads numbers from a span; the first problem sticks and every later read gives 0.
struct Input {
    const std::uint8_t* p;
    const std::uint8_t* end;
    std::string problem;

    std::uint64_t number(std::uint64_t limit) {
        std::uint64_t v = 0;
        for (int i = 0; i < MAX_VARINT_BYTES && problem.empty(); ++i) {
            if (p == end) return fail("a record is cut off");
            const std::uint8_t byte = *p++;
            v |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
            if ((byte & 0x80) == 0) return v <= limit ? v : fail("a number is out of range");
        }
        return fail("a number is too long");
    }
    std::uint32_t u32() { return static_cast<std::uint32_t>(number(UINT32_MAX)); }
    std::int32_t i32() { return unzigzag(u32()); }
    std::uint64_t fail(const char* what) {
        if (problem.empty()) problem = what;
        return 0;
    }
};

// The message a plain timer tick at state.at would carry: the main window, its own time at
// start_ms plus at, and the pointer where it was last coded. Both coders build fetches against it.
MSG tick_message(const CodeState& state) {
    MSG msg;
    msg.hwnd = MAIN_WINDOW;
    msg.message = TIMER;
    msg.time = state.start_ms + state.at;
    msg.pt = state.pt;
    return msg;
}

bool same(const MSG& a, const MSG& b) {
    return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam &&
           a.lParam == b.lParam && a.time == b.time && a.pt.x == b.pt.x && a.pt.y == b.pt.y;
}

// Each flag marks one field that differs from the tick message, and only flagged fields are
// written after message, wParam and lParam. The fields must come in the same order as decode_fetch
// reads them.
void encode_fetch(const Record& r, CodeState& state, std::string& out) {
    const std::uint32_t own_time = state.start_ms + r.at;
    std::uint32_t flags = 0;
    if (!r.result) flags |= FALSE_RESULT;
    if (r.msg.hwnd != MAIN_WINDOW) flags |= OTHER_WINDOW;
    if (r.msg.pt.x != state.pt.x || r.msg.pt.y != state.pt.y) flags |= POINTER_MOVED;
    if (r.msg.time != own_time) flags |= OWN_TIME;
    put(out, flags);
    put(out, r.msg.message);
    put(out, r.msg.wParam);
    put_signed(out, r.msg.lParam);
    if (flags & OTHER_WINDOW) put(out, r.msg.hwnd);
    // The signed difference lets a stamp earlier than the session's own clock come out negative
    // rather than as a huge unsigned step.
    if (flags & OWN_TIME) put_signed(out, static_cast<std::int32_t>(r.msg.time - own_time));
    if (flags & POINTER_MOVED) {
        put_signed(out, r.msg.pt.x);
        put_signed(out, r.msg.pt.y);
        // The pointer is kept only when it moves, so later fetches code against the new position;
        // decode_fetch updates it the same way.
        state.pt = r.msg.pt;
    }
}

// Starts from the tick message so that unflagged fields take its values. Unknown flags record a
// problem, yet reading goes on and every later number comes back as 0.
void decode_fetch(Input& in, CodeState& state, Record& r) {
    const std::uint32_t flags = in.u32();
    if (flags & ~static_cast<std::uint32_t>(ALL_FLAGS)) in.fail("a fetch has unknown flags");
    r.result = (flags & FALSE_RESULT) == 0;
    r.msg = tick_message(state);
    r.msg.message = in.u32();
    r.msg.wParam = in.u32();
    r.msg.lParam = in.i32();
    if (flags & OTHER_WINDOW) r.msg.hwnd = in.u32();
    if (flags & OWN_TIME) r.msg.time += static_cast<std::uint32_t>(in.i32());
    if (flags & POINTER_MOVED) {
        state.pt.x = in.i32();
        state.pt.y = in.i32();
        r.msg.pt = state.pt;
    }
}

std::string size_problem(std::uint32_t lparam) {
    // The low 16 bits are the width and the high 16 bits the height: 0x02D00500 is 1280 by 720.
    // Both limits are needed because 16384 by 4000 stays within the side limit but exceeds the
    // pixel limit.
    const std::uint32_t w = lparam & 0xFFFF, h = lparam >> 16;
    if (w <= MAX_CLIENT_SIDE && h <= MAX_CLIENT_SIDE &&
        static_cast<std::uint64_t>(w) * h <= MAX_CLIENT_PIXELS) {
        return {};
    }
    return "a size of " + std::to_string(w) + " by " + std::to_string(h) +
           " is beyond the largest client area";
}

}  // namespace

std::string check_record(const Record& r, std::uint32_t step) {
    switch (r.kind) {
        case Kind::fetch:
            // A step above 0x7FFFFFFF is 2^31 ms or more and cannot be a forward step of the
            // 32-bit clock.
            if (step > MAX_TIME_STEP) {
                return "a time step of " + std::to_string(step) + " ms";
            }
            // A size change that comes as a message still reaches the window procedure.
            return r.msg.message == display::WM_SIZE
                       ? size_problem(static_cast<std::uint32_t>(r.msg.lParam))
                       : std::string();
        case Kind::size:
            return size_problem(r.value);
        default:
            return {};
    }
}

std::uint32_t crc32_of(const std::uint8_t* p, std::size_t size) {
    return platform::crc32(0, p, size);
}

std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void encode(const Record& r, CodeState& state, std::string& out) {
    const bool timed = r.kind == Kind::fetch || r.kind == Kind::tick;
    // state.at still holds the previous record's time, so the tick message is built from a copy
    // stamped at this record's time.
    CodeState at_record = state;
    at_record.at = r.at;
    const bool plain_tick =
        r.kind == Kind::fetch && r.result && same(r.msg, tick_message(at_record));
    // A fetch that returned true and equals the tick message is stored as only its tag and time
    // step.
    out += static_cast<char>(plain_tick ? Kind::tick : r.kind);
    if (timed) {
        // Times are written as differences from the previous timed record, and state.at moves on
        // so the next difference starts here.
        put(out, r.at - state.at);
        state.at = r.at;
    }
    switch (r.kind) {
        case Kind::fetch:
            if (!plain_tick) encode_fetch(r, state, out);
            break;
        case Kind::tick:
            break;
        case Kind::clock:
            // The difference wraps modulo 2^32, and decode adds it back the same way, so a reading
            // that goes backwards or wraps still round-trips.
            put_signed(out, static_cast<std::int32_t>(r.value - state.reading));
            state.reading = r.value;
            break;
        case Kind::reply:
        case Kind::size:
            put(out, r.value);
            break;
        case Kind::check:
            for (const std::int32_t v : r.check.numbers) put_signed(out, v);
            put(out, r.check.digest);
            break;
        case Kind::end:
            put_signed(out, r.status);
            break;
    }
}

// A tick comes back as a fetch, so callers never see Kind::tick. p is moved even when a problem is
// returned.
std::string decode(const std::uint8_t*& p, const std::uint8_t* end, CodeState& state, Record& r) {
    Input in{p, end, {}};
    r = Record{};
    const std::uint8_t tag = *in.p++;
    r.kind = static_cast<Kind>(tag);
    switch (r.kind) {
        case Kind::fetch:
        case Kind::tick:
            state.at += in.u32();
            r.at = state.at;
            if (r.kind == Kind::fetch) {
                decode_fetch(in, state, r);
            } else {
                r.kind = Kind::fetch;
                r.msg = tick_message(state);
            }
            break;
        case Kind::clock:
            state.reading += static_cast<std::uint32_t>(in.i32());
            r.value = state.reading;
            break;
        case Kind::reply:
        case Kind::size:
            r.value = in.u32();
            break;
        case Kind::check:
            for (std::int32_t& v : r.check.numbers) v = in.i32();
            r.check.digest = in.u32();
            break;
        case Kind::end:
            r.status = in.i32();
            break;
        default:
            in.fail("unknown record");
    }
    p = in.p;
    return in.problem;
}

// An empty payload gives the 8-byte head alone: a zero length followed by the CRC-32 of no bytes.
std::string block_bytes(const std::string& payload) {
    std::string out;
    put_le(out, payload.size(), 4);
    put_le(out, crc32_of(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size()), 4);
    return out + payload;
}

// The body is the program text with its length, an 8-byte little-endian seed, start_ms, then the
// player's file with its length. Magic and version stay outside the block so that they can be
// checked before any length is trusted.
std::string header_bytes(const Header& h) {
    std::string body;
    put(body, h.program.size());
    body += h.program;
    put_le(body, h.seed, 8);
    put(body, h.start_ms);
    put(body, h.player_file.size());
    body += h.player_file;
    std::string out(MAGIC, sizeof MAGIC);
    put_le(out, h.format, 2);
    return out + block_bytes(body);
}

std::string read_header(const std::uint8_t* p, std::size_t size, Header& h, std::size_t& used) {
    if (size < sizeof MAGIC || std::memcmp(p, MAGIC, sizeof MAGIC) != 0) {
        return "not a Quorvax journal";
    }
    if (size < sizeof MAGIC + 2) return "the header is cut off";
    // Bytes 8 and 9 follow the eight-byte magic and hold the version in little-endian order.
    h.format = static_cast<std::uint16_t>(p[8] | p[9] << 8);
    if (h.format != FORMAT_VERSION) {
        return "format version " + std::to_string(h.format) + ", but this program reads version " +
               std::to_string(FORMAT_VERSION);
    }
    const std::size_t at = sizeof MAGIC + 2;
    if (size < at + BLOCK_HEAD) return "the header is cut off";
    const std::uint32_t length = le32(p + at);
    // The length is checked against MAX_BLOCK before it is compared with the bytes present.
    if (length > MAX_BLOCK) return "the header is damaged";
    if (size - at - BLOCK_HEAD < length) return "the header is cut off";
    const std::uint8_t* body = p + at + BLOCK_HEAD;
    if (crc32_of(body, length) != le32(p + at + 4)) return "the header is damaged";

    Input in{body, body + length, {}};
    // program_size is capped by the block length, and the seed's 8 bytes must follow it inside the
    // block.
    const std::uint64_t program_size = in.number(length);
    if (in.problem.empty() && static_cast<std::size_t>(in.end - in.p) < program_size + 8) {
        in.fail("cut off");
    }
    if (in.problem.empty()) {
        h.program.assign(reinterpret_cast<const char*>(in.p), program_size);
        in.p += program_size;
        h.seed = 0;
        for (int i = 0; i < 8; ++i) h.seed |= static_cast<std::uint64_t>(in.p[i]) << (8 * i);
        in.p += 8;
    }
    h.start_ms = in.u32();
    const std::uint64_t table_size = in.number(length);
    // The player's file must fill the rest of the block exactly, so extra bytes after it are
    // damage as well.
    if (in.problem.empty() && static_cast<std::uint64_t>(in.end - in.p) != table_size) {
        in.fail("of the wrong length");
    }
    if (!in.problem.empty()) return "the header is damaged (" + in.problem + ")";
    h.player_file.assign(reinterpret_cast<const char*>(in.p), table_size);
    // used is the header's full length, which is where the first record block begins.
    used = at + BLOCK_HEAD + length;
    return {};
}

}  // namespace session::journal
