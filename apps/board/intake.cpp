// Walks a journal's header, blocks and records (unsigned LEB128 numbers, zigzag for
// signed ones, each block guarded by a CRC-32) without running any of it.
#include "apps/board/intake.h"

#include <cstring>

#include "platform/crc32.h"

namespace board {

namespace {

constexpr char MAGIC[8] = {'Q', 'V', 'X', 'J', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t BLOCK_HEAD = 8;
constexpr std::uint32_t MAX_BLOCK = 1u << 20;
constexpr int MAX_NUMBER_BYTES = 10;
constexpr std::uint32_t KNOWN_FETCH_FLAGS = 15, OTHER_WINDOW = 2, OWN_TIME = 8, POINTER_MOVED = 4;
enum Tag : std::uint8_t { FETCH = 1, TICK = 2, CLOCK = 3, REPLY = 4, SIZE = 5, CHECK = 6, END = 7 };

// Reads numbers from a span; the first problem sticks and later reads give 0.
struct Reader {
    const std::uint8_t* p;
    const std::uint8_t* end;
    std::string problem;

    std::uint64_t number(std::uint64_t limit) {
        std::uint64_t v = 0;
        for (int i = 0; i < MAX_NUMBER_BYTES && problem.empty(); ++i) {
            if (p == end) return fail("a record is cut off");
            const std::uint8_t byte = *p++;
            v |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
            if ((byte & 0x80) == 0) return v <= limit ? v : fail("a number is out of range");
        }
        return fail("a number is too long");
    }
    std::uint32_t u32() { return static_cast<std::uint32_t>(number(UINT32_MAX)); }
    std::int32_t i32() {
        const std::uint32_t v = u32();
        return static_cast<std::int32_t>((v >> 1) ^ (0u - (v & 1)));
    }
    std::uint64_t fail(const char* what) {
        if (problem.empty()) problem = what;
        p = end;
        return 0;
    }
};

std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint32_t crc_of(const std::uint8_t* p, std::size_t size) {
    return platform::crc32(0, p, size);
}

// The block at offset `at`: its payload when whole and undamaged. cut is set when the
// file ends inside it.
std::string take_block(const std::string& bytes, std::size_t at, const std::uint8_t*& payload,
                       std::uint32_t& length, bool& cut) {
    const auto* base = reinterpret_cast<const std::uint8_t*>(bytes.data());
    cut = at + BLOCK_HEAD > bytes.size();
    if (cut) return {};
    length = le32(base + at);
    if (length > MAX_BLOCK) return "damaged at byte " + std::to_string(at) + " (block length)";
    cut = at + BLOCK_HEAD + length > bytes.size();
    if (cut) return {};
    payload = base + at + BLOCK_HEAD;
    if (crc_of(payload, length) != le32(base + at + 4)) {
        return "damaged at byte " + std::to_string(at) + " (checksum)";
    }
    return {};
}

std::string read_header(const std::uint8_t* p, std::uint32_t length, JournalFacts& facts) {
    Reader in{p, p + length, {}};
    const std::uint64_t program_length = in.number(length);
    if (!in.problem.empty() || program_length + 8 > static_cast<std::uint64_t>(in.end - in.p)) {
        return "the header is cut off";
    }
    facts.program.assign(reinterpret_cast<const char*>(in.p), program_length);
    in.p += program_length;
    for (int i = 0; i < 8; ++i) facts.seed |= static_cast<std::uint64_t>(in.p[i]) << (8 * i);
    in.p += 8;
    in.u32();
    const std::uint64_t table_length = in.number(length);
    if (!in.problem.empty() || table_length != static_cast<std::uint64_t>(in.end - in.p)) {
        return "the header is damaged";
    }
    facts.score_table.assign(reinterpret_cast<const char*>(in.p), table_length);
    return {};
}

void skip_fetch(Reader& in) {
    const std::uint32_t flags = in.u32();
    if (flags & ~KNOWN_FETCH_FLAGS) in.fail("a fetch has unknown flags");
    in.u32();
    in.u32();
    in.i32();
    if (flags & OTHER_WINDOW) in.u32();
    if (flags & OWN_TIME) in.i32();
    if (flags & POINTER_MOVED) {
        in.i32();
        in.i32();
    }
}

// One record; fetch times add up to the session's length.
void read_record(Reader& in, std::uint32_t& at, JournalFacts& facts) {
    const std::uint8_t tag = *in.p++;
    switch (tag) {
        case FETCH:
        case TICK:
            at += in.u32();
            facts.duration_ms = at;
            if (tag == FETCH) skip_fetch(in);
            break;
        case CLOCK:
            in.i32();
            break;
        case REPLY:
        case SIZE:
            in.u32();
            break;
        case CHECK: {
            GameCheck c;
            for (std::int32_t* v : {&c.game, &c.score, &c.wave, &c.lives, &c.frame}) *v = in.i32();
            in.u32();
            if (in.problem.empty()) facts.games.push_back(c);
            break;
        }
        case END:
            in.i32();
            facts.ended = true;
            break;
        default:
            in.fail("unknown record");
    }
}

std::string read_records(const std::string& bytes, std::size_t at, JournalFacts& facts) {
    std::uint32_t clock = 0;
    while (at < bytes.size()) {
        const std::uint8_t* payload = nullptr;
        std::uint32_t length = 0;
        bool cut = false;
        std::string problem = take_block(bytes, at, payload, length, cut);
        if (!problem.empty()) return problem;
        if (cut) return "cut off at byte " + std::to_string(at) + ", before the session's end";
        Reader in{payload, payload + length, {}};
        while (in.p < in.end) {
            if (facts.ended) return "records after the session's end at byte " + std::to_string(at);
            read_record(in, clock, facts);
            if (!in.problem.empty()) {
                return "damaged at byte " + std::to_string(at) + " (" + in.problem + ")";
            }
        }
        at += BLOCK_HEAD + length;
    }
    if (!facts.ended) return "cut off at byte " + std::to_string(at) + ", before the session's end";
    return {};
}

}  // namespace

std::string read_journal(const std::string& bytes, JournalFacts& facts) {
    facts = JournalFacts{};
    if (bytes.size() > MAX_JOURNAL) return "larger than " + std::to_string(MAX_JOURNAL) + " bytes";
    if (bytes.size() < sizeof MAGIC + 2 || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0) {
        return "not a Quorvax journal";
    }
    facts.format = static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[8]) |
                                              static_cast<std::uint8_t>(bytes[9]) << 8);
    if (facts.format != JOURNAL_FORMAT) {
        return "format version " + std::to_string(facts.format) + ", but this board reads version " +
               std::to_string(JOURNAL_FORMAT);
    }
    const std::uint8_t* payload = nullptr;
    std::uint32_t length = 0;
    bool cut = false;
    const std::size_t header_at = sizeof MAGIC + 2;
    std::string problem = take_block(bytes, header_at, payload, length, cut);
    if (cut) return "the header is cut off";
    if (!problem.empty()) return "the header is damaged";
    problem = read_header(payload, length, facts);
    if (!problem.empty()) return problem;
    return read_records(bytes, header_at + BLOCK_HEAD + length, facts);
}

const GameCheck& best_game(const JournalFacts& facts) {
    const GameCheck* best = &facts.games.front();
    for (const GameCheck& g : facts.games) {
        if (g.score > best->score) best = &g;
    }
    return *best;
}

}  // namespace board
