// The journal file being written: the open file, the block being filled and when
// the last one went out.
#include "display/journal/writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/new_file.h"

namespace display::journal {

namespace {

struct Output {
    std::FILE* file = nullptr;
    std::string path;
    std::string block;
    CodeState state;
    std::uint32_t flushed_at = 0;
    bool failed = false;
};
Output out;

// A block is never allowed near the reader's limit, whatever the flush period.
constexpr std::size_t BLOCK_TARGET = MAX_BLOCK / 2;

bool put(const std::string& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), out.file) == bytes.size() &&
           std::fflush(out.file) == 0;
}

void stop(const char* why) {
    std::fprintf(stderr, "quorvax: journal %s: %s; the session goes on unrecorded\n",
                 out.path.c_str(), why);
    std::fclose(out.file);
    out.file = nullptr;
    out.failed = true;
}

void flush_block(std::uint32_t now_ms) {
    out.flushed_at = now_ms;
    if (out.block.empty()) return;
    if (!put(block_bytes(out.block))) stop(std::strerror(errno));
    out.block.clear();
}

}  // namespace

std::string start_writing(const std::string& path, const Header& header) {
    out = Output{};
    out.path = path;
    // A link planted at the journal's name would put the session outside the player's
    // folders: it is refused, not followed.
    out.file = platform::open_without_link(path);
    if (!out.file) return "cannot write " + path + ": " + std::strerror(errno);
    out.state.start_ms = header.start_ms;
    out.flushed_at = header.start_ms;
    if (!put(header_bytes(header))) {
        const std::string problem = "cannot write " + path + ": " + std::strerror(errno);
        std::fclose(out.file);
        out.file = nullptr;
        return problem;
    }
    return {};
}

bool writing() { return out.file != nullptr; }

void write_record(const Record& record, std::uint32_t now_ms) {
    if (!out.file) return;
    encode(record, out.state, out.block);
    if (now_ms - out.flushed_at >= FLUSH_PERIOD_MS || out.block.size() >= BLOCK_TARGET) {
        flush_block(now_ms);
    }
}

bool finish_writing() {
    if (!out.file) return !out.failed;
    flush_block(out.flushed_at);
    if (out.file && std::fclose(out.file) != 0) out.failed = true;
    out.file = nullptr;
    return !out.failed;
}

}  // namespace display::journal
