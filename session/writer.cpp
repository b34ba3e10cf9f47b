// The journal file being written: the open file, the block being filled and when
// the last one went out.
#include "session/writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/new_file.h"

namespace session::journal {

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
    // The journal is given up already; closing it can add nothing to say.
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
    // A journal is only ever a new file: an existing one (an earlier session, or a file
    // named by mistake) is kept, and a link planted at the name is refused, not followed.
    out.file = platform::create_new_file(path);
    if (!out.file && errno == EEXIST) return "cannot write " + path + ": it exists already";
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

void write_record(const Record& record, std::uint32_t now_ms) {
    if (!out.file) return;
    encode(record, out.state, out.block);
    if (now_ms - out.flushed_at >= FLUSH_PERIOD_MS || out.block.size() >= BLOCK_TARGET) {
        flush_block(now_ms);
    }
}

void flush_records(std::uint32_t now_ms) {
    if (out.file) flush_block(now_ms);
}

std::string finish_writing() {
    if (!out.file) return {};  // never opened, or stopped with a line of its own
    std::string problem;
    if (!out.block.empty() && !put(block_bytes(out.block))) problem = std::strerror(errno);
    out.block.clear();
    if (std::fclose(out.file) != 0 && problem.empty()) problem = std::strerror(errno);
    out.file = nullptr;
    return problem.empty() ? problem : "journal " + out.path + ": " + problem;
}

}  // namespace session::journal
