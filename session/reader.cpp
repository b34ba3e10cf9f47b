// Checks a journal, from a file or held in memory, then walks its blocks record by
// record.
#include "session/reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace session::journal {

namespace {

using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::string read_error() { return std::string("cannot read: ") + std::strerror(errno); }

std::string too_large() { return "larger than " + std::to_string(MAX_JOURNAL_BYTES >> 20) + " MB"; }

// The magic number is read first and the size is asked before the rest is read, so
// that a file which is no journal, or too large for one, costs only its first bytes.
std::string read_all(const std::string& path, std::vector<std::uint8_t>& bytes) {
    FilePtr file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::string("cannot open: ") + std::strerror(errno);
    bytes.resize(sizeof MAGIC);
    const std::size_t got = std::fread(bytes.data(), 1, sizeof MAGIC, file.get());
    if (std::ferror(file.get())) return read_error();
    if (got < sizeof MAGIC || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0) {
        return "not a Quorvax journal";
    }
    // A file that cannot seek (a pipe) is read to its end all the same, under the limit.
    if (std::fseek(file.get(), 0, SEEK_END) == 0) {
        const long size = std::ftell(file.get());
        if (size > 0 && static_cast<unsigned long>(size) > MAX_JOURNAL_BYTES) return too_large();
        if (size > 0) bytes.reserve(static_cast<std::size_t>(size));
        if (std::fseek(file.get(), sizeof MAGIC, SEEK_SET) != 0) return read_error();
    }
    std::uint8_t chunk[65536];
    for (;;) {
        const std::size_t n = std::fread(chunk, 1, sizeof chunk, file.get());
        if (bytes.size() + n > MAX_JOURNAL_BYTES) return too_large();
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (n < sizeof chunk) break;
    }
    if (std::ferror(file.get())) return read_error();
    return {};
}

std::string at_byte(std::size_t offset) { return " at byte " + std::to_string(offset); }

// Checks every whole block and decodes its records; sets where the records end.
std::string check_blocks(Journal& j) {
    CodeState state;
    state.start_ms = j.header.start_ms;
    std::size_t at = j.records_at;
    const std::size_t size = j.bytes.size();
    while (size - at >= BLOCK_HEAD) {
        const std::uint32_t length = le32(&j.bytes[at]);
        if (length == 0 || length > MAX_BLOCK) return "the journal is damaged" + at_byte(at);
        if (size - at - BLOCK_HEAD < length) break;  // cut off by the end of the session
        const std::uint8_t* p = &j.bytes[at + BLOCK_HEAD];
        const std::uint8_t* end = p + length;
        if (crc32_of(p, length) != le32(&j.bytes[at + 4])) {
            return "the journal is damaged" + at_byte(at) + " (checksum)";
        }
        while (p < end) {
            const std::size_t offset = static_cast<std::size_t>(p - j.bytes.data());
            if (j.ended) return "the journal is damaged" + at_byte(offset) + " (records after the end)";
            Record record;
            const std::uint32_t before = state.at;
            std::string problem = decode(p, end, state, record);
            if (problem.empty()) problem = check_record(record, state.at - before);
            if (!problem.empty()) {
                return "the journal is damaged" + at_byte(offset) + " (" + problem + ")";
            }
            ++j.records;
            j.ended = record.kind == Kind::end;
        }
        at += BLOCK_HEAD + length;
    }
    j.records_end = at;
    return {};
}

// Checks the header and blocks of the bytes already in the journal.
std::string check_bytes(Journal& j) {
    std::string problem = read_header(j.bytes.data(), j.bytes.size(), j.header, j.records_at);
    if (problem.empty()) problem = check_blocks(j);
    return problem;
}

}  // namespace

std::string open_journal(const std::string& path, Journal& journal) {
    journal = Journal{};
    journal.path = path;
    const std::string problem = read_all(path, journal.bytes);
    return problem.empty() ? check_bytes(journal) : problem;
}

std::string check_journal(std::string_view bytes, Journal& journal) {
    journal = Journal{};
    // As from a file: what is no journal is named so before its size is.
    const bool magic = bytes.size() >= sizeof MAGIC && std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) == 0;
    if (!magic) return "not a Quorvax journal";
    if (bytes.size() > MAX_JOURNAL_BYTES) return too_large();
    journal.bytes.assign(bytes.begin(), bytes.end());
    return check_bytes(journal);
}

Cursor first_record(const Journal& journal) {
    Cursor cursor;
    cursor.journal = &journal;
    cursor.block_end = journal.records_at;
    cursor.at = journal.records_at;
    cursor.state.start_ms = journal.header.start_ms;
    return cursor;
}

bool next_record(Cursor& c, Record& record) {
    const std::vector<std::uint8_t>& bytes = c.journal->bytes;
    if (c.at == c.block_end) {
        if (c.block_end >= c.journal->records_end) return false;
        c.block_end = c.at + BLOCK_HEAD + le32(&bytes[c.at]);
        c.at += BLOCK_HEAD;
    }
    const std::uint8_t* p = &bytes[c.at];
    decode(p, bytes.data() + c.block_end, c.state, record);
    c.at = static_cast<std::size_t>(p - bytes.data());
    return true;
}

}  // namespace session::journal
