// Writing a journal as the session goes: records gather in a block that is written
// and flushed to the file at least once a second, so a crash or a kill loses at most
// the last second.
#pragma once

#include <cstdint>
#include <string>

#include "session/format.h"

namespace session::journal {

// Milliseconds a record may wait in memory before its block is written.
constexpr std::uint32_t FLUSH_PERIOD_MS = 1000;

// Creates (empties) the file and writes the header. Returns the problem, or an empty
// text.
std::string start_writing(const std::string& path, const Header& header);
// Adds a record; now_ms is the platform clock, which decides when the block is
// written. A file that cannot be written any more ends the journal with one line on
// stderr; the program goes on.
void write_record(const Record& record, std::uint32_t now_ms);
// Writes the block being filled now, so that the file holds every record so far in
// whole blocks (a session sent while it goes on).
void flush_records(std::uint32_t now_ms);
// Writes what is left and closes the file. Returns the problem when the journal could
// not be written completely (and was not given up before with a line of its own), or
// an empty text.
std::string finish_writing();

}  // namespace session::journal
