// Reading a journal: the whole file, or the bytes held in memory, is checked first
// (header, every block's CRC, every record), so a bad journal is refused before
// anything runs; then the records are handed out one at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "session/format.h"

namespace session::journal {

// Files larger than this are refused rather than read into memory: 96 MB is more
// than a day of play with every key held.
constexpr std::size_t MAX_JOURNAL_BYTES = 96u << 20;

struct Journal {
    std::string path;
    Header header;
    std::vector<std::uint8_t> bytes;
    std::size_t records_at = 0;  // where the first block starts
    std::size_t records_end = 0;  // the end of the last whole block
    std::uint64_t records = 0;
    bool ended = false;  // the session's end was recorded (not cut off)
};

// Reads and checks the file. Returns the problem, or an empty text. A last block cut
// off by a crash or a kill is left out: the journal then ends where its last whole
// block does.
std::string open_journal(const std::string& path, Journal& journal);
// The same checks, under the same limit, of a journal's bytes held in memory (one sent
// over the network); the journal keeps a copy and its path stays empty.
std::string check_journal(std::string_view bytes, Journal& journal);

// Hands out the records of an opened journal in order.
struct Cursor {
    const Journal* journal = nullptr;
    std::size_t block_end = 0;
    std::size_t at = 0;
    CodeState state;
};
Cursor first_record(const Journal& journal);
// The next record; false after the last.
bool next_record(Cursor& cursor, Record& record);

}  // namespace session::journal
