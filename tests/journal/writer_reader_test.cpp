// A journal written as a session goes and read back: what a kill leaves on disk, a
// block cut off at the end, the complete file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

}  // namespace
