// A journal written as a session goes and read back: what a kill leaves on disk, a
// block cut off at the end, the complete file, and the same bytes held in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "session/reader.h"
#include "session/writer.h"
#include "temp_folder.h"

namespace {

using namespace session::journal;

constexpr std::uint32_t START = 5000;

Record reading(std::uint32_t value) {
    Record r;
    r.kind = Kind::clock;
    r.value = value;
    return r;
}

std::vector<std::uint32_t> readings_in(const std::string& path, bool& ended) {
    Journal journal;
    EXPECT_EQ(open_journal(path, journal), "");
    ended = journal.ended;
    std::vector<std::uint32_t> values;
    Cursor cursor = first_record(journal);
    Record r;
    while (next_record(cursor, r)) {
        if (r.kind == Kind::clock) values.push_back(r.value);
    }
    return values;
}

class JournalFile : public ::testing::Test {
protected:
    test_support::TempFolder folder{"quorvax-journal"};

    void start() {
        Header header;
        header.program = "test";
        header.start_ms = START;
        ASSERT_EQ(start_writing("j.qvj", header), "");
    }
    // One reading every 10 ms from START up to START + until (exclusive).
    void write_readings(std::uint32_t until) {
        for (std::uint32_t t = 0; t < until; t += 10) write_record(reading(t), START + t);
    }
};

// A kill at any moment loses at most the last second: what is on disk while the
// session runs reads as a journal cut off there.
TEST_F(JournalFile, WhatIsOnDiskDuringTheSessionIsAtMostASecondBehind) {
    start();
    write_readings(2500);
    bool ended = true;
    const std::vector<std::uint32_t> on_disk = readings_in("j.qvj", ended);
    EXPECT_FALSE(ended);
    ASSERT_FALSE(on_disk.empty());
    EXPECT_GE(on_disk.back(), 2490u - FLUSH_PERIOD_MS);
    for (std::size_t i = 0; i < on_disk.size(); ++i) EXPECT_EQ(on_disk[i], 10 * i);

    Record end;
    end.kind = Kind::end;
    write_record(end, START + 2500);
    EXPECT_EQ(finish_writing(), "");
    EXPECT_EQ(readings_in("j.qvj", ended).size(), 250u);
    EXPECT_TRUE(ended);
}

TEST_F(JournalFile, ABlockCutOffAtTheEndIsLeftOut) {
    start();
    write_readings(1500);
    ASSERT_EQ(finish_writing(), "");
    const auto whole = std::filesystem::file_size("j.qvj");
    bool ended = true;
    const std::size_t all = readings_in("j.qvj", ended).size();
    std::filesystem::resize_file("j.qvj", whole - 1);
    const std::size_t kept = readings_in("j.qvj", ended).size();
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, all);
}

// A journal held in memory (one sent to the score board) is checked exactly as the
// same bytes in a file are: the same answer, the same records, the same end.
TEST_F(JournalFile, BytesInMemoryReadAsTheSameFileDoes) {
    start();
    write_readings(1500);
    Record end;
    end.kind = Kind::end;
    write_record(end, START + 1500);
    ASSERT_EQ(finish_writing(), "");
    std::ifstream in("j.qvj", std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string flipped = whole;
    flipped[flipped.size() - 2] ^= 0x40;
    std::string other_format = whole;
    other_format[8] = 2;
    const struct {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"whole", whole},
        {"cut by a byte", whole.substr(0, whole.size() - 1)},
        {"a flipped bit", flipped},
        {"another format", other_format},
        {"only the magic number", whole.substr(0, 8)},
        {"empty", ""},
        {"text", "2\r\n1\r\nANN\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::ofstream("c.qvj", std::ios::binary) << c.bytes;
        Journal from_file, from_memory;
        const std::string problem = open_journal("c.qvj", from_file);
        EXPECT_EQ(check_journal(c.bytes, from_memory), problem);
        if (!problem.empty()) continue;
        EXPECT_EQ(from_memory.ended, from_file.ended);
        EXPECT_EQ(from_memory.records, from_file.records);
        EXPECT_EQ(from_memory.records_end, from_file.records_end);
        EXPECT_EQ(from_memory.header.seed, from_file.header.seed);
    }
}

}  // namespace
