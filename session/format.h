// The journal's file format: a header (magic number, format version, program
// version, seed, start time, the player's file the session began with), then blocks of
// records, each block with its length and a CRC-32, written at most a second apart.
// docs/journal.md describes it for people.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "display/display.h"

namespace session::journal {

using display::MSG;
using display::POINT;

// Bump when a change makes older journals unreadable, and make the stored journal
// under tests/replay again (docs/journal.md says how).
constexpr std::uint16_t FORMAT_VERSION = 1;
constexpr char MAGIC[8] = {'Q', 'V', 'X', 'J', '\r', '\n', 0x1A, '\n'};
// No block is larger than this; a larger length is damage.
constexpr std::uint32_t MAX_BLOCK = 1u << 20;
// The largest client area a size change may give: a side of at most 16384 pixels and
// no more pixels than an 8K screen holds. A replay allocates what a size asks for, so
// a larger one is damage, not a window any desktop made.
constexpr std::uint32_t MAX_CLIENT_SIDE = 16384;
constexpr std::uint64_t MAX_CLIENT_PIXELS = 7680ull * 4320ull;
// Fetches are stamped with the unsigned 32-bit platform clock, whose differences are
// read as forward only below 2^31 ms (24 days); a larger step is no real session's.
constexpr std::uint32_t MAX_TIME_STEP = 0x7FFFFFFFu;

struct Header {
    std::uint16_t format = FORMAT_VERSION;
    std::string program;         // the program version that wrote the journal
    std::uint64_t seed = 0;      // the random generator's seed
    std::uint32_t start_ms = 0;  // the platform clock when the session began
    std::string player_file;     // the bytes of the player's file the game read at start
};

// What the program took in at the display unit's boundary, one event a record.
enum class Kind : std::uint8_t {
    fetch = 1,  // a message fetch: its time, result and message
    tick = 2,   // a fetch of a plain timer tick (a fetch in short form)
    clock = 3,  // a clock reading
    reply = 4,  // a sound channel's reply
    size = 5,   // a size change sent to the window procedure (its lParam)
    check = 6,  // check values at the end of a game
    end = 7,    // the session's end, with its exit status
};

// The check values at the end of a game: numbers and a digest that the journal codes
// without knowing what they stand for (session/check_values.h says).
constexpr std::size_t CHECK_NUMBERS = 5;
struct Check {
    std::array<std::int32_t, CHECK_NUMBERS> numbers{};
    std::uint32_t digest = 0;
};

struct Record {
    Kind kind = Kind::end;
    std::uint32_t at = 0;     // fetch, tick: platform ms since the session began
    bool result = true;       // fetch: what the fetch returned
    MSG msg;                  // fetch, tick
    std::uint32_t value = 0;  // clock: the reading; reply: the reply; size: lParam
    Check check;
    std::int32_t status = 0;  // end
};

// The running values that records are coded against (times and readings as
// differences, the pointer only when it moves). Writer and reader each keep one.
struct CodeState {
    std::uint32_t start_ms = 0;  // the header's, for the messages' own time stamps
    std::uint32_t at = 0;
    std::uint32_t reading = 0;
    POINT pt;
};

// Appends a record's bytes; the writer chooses Kind::tick for a fetch that fits it.
void encode(const Record& record, CodeState& state, std::string& out);
// Reads one record from [p, end); returns the problem, or an empty text, and moves p.
std::string decode(const std::uint8_t*& p, const std::uint8_t* end, CodeState& state,
                   Record& record);

// The header's bytes, and the header read back from the start of a file: returns the
// problem, or an empty text, and the header's length in used.
std::string header_bytes(const Header& header);
std::string read_header(const std::uint8_t* p, std::size_t size, Header& header, std::size_t& used);

// A block: payload length and CRC-32 (little-endian 32-bit each), then the payload.
std::string block_bytes(const std::string& payload);
constexpr std::size_t BLOCK_HEAD = 8;

// The problem with a decoded record that the coding alone lets through (a size no
// desktop makes, a time step the clock cannot take), or an empty text. step is the
// time since the previous fetch.
std::string check_record(const Record& record, std::uint32_t step);

std::uint32_t crc32_of(const std::uint8_t* p, std::size_t size);
std::uint32_t le32(const std::uint8_t* p);

}  // namespace session::journal
