// Pixel memory: blocks of every size class stay apart and whole while others come and
// go, however many share a page and in whatever order they are given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <random>
#include <vector>

#include "platform/pixel_memory.h"

namespace {

struct Block {
    unsigned char* memory;
    std::size_t bytes;
    unsigned char mark;
};

Block take(std::size_t bytes, unsigned char mark) {
    auto* memory = static_cast<unsigned char*>(platform::take_pixel_memory(bytes));
    std::memset(memory, mark, bytes);
    return {memory, bytes, mark};
}

// The first, middle and last bytes still hold the block's own mark.
bool whole(const Block& block) {
    return block.memory[0] == block.mark && block.memory[block.bytes / 2] == block.mark &&
           block.memory[block.bytes - 1] == block.mark;
}

void give_back(const Block& block) { platform::give_back_pixel_memory(block.memory, block.bytes); }

TEST(PixelMemory, BlocksStayApartWhileOthersComeAndGo) {
    constexpr std::size_t KB = 1024;
    struct Case {
        const char* what;
        std::vector<std::size_t> sizes;
        int blocks;
    } cases[] = {
        {"from the heap", {100, 60 * KB, 128 * KB - 1}, 30},
        {"start-up's sizes, sharing pages", {148 * KB, 576 * KB, 636 * KB}, 30},
        {"more shared blocks than shared pages hold", {600 * KB, 1024 * KB}, 70},
        {"around the largest shared block", {1024 * KB - 1, 1024 * KB, 1024 * KB + 1}, 12},
        {"huge pages of their own", {3 * 1024 * KB, 9 * 1024 * KB}, 6},
    };
    for (const Case& c : cases) {
        std::mt19937 random(7);
        std::vector<Block> live;
        unsigned char mark = 1;
        // Taken, half given back in a shuffled order, then as many taken again: the room
        // of given-back blocks is used again while the rest still live.
        for (int round = 0; round < 2; ++round) {
            while (live.size() < static_cast<std::size_t>(c.blocks)) {
                live.push_back(take(c.sizes[live.size() % c.sizes.size()], mark++));
            }
            for (const Block& block : live)
                ASSERT_TRUE(whole(block)) << c.what << ", round " << round;
            std::shuffle(live.begin(), live.end(), random);
            for (std::size_t i = 0; i < live.size() / 2; ++i) give_back(live[i]);
            live.erase(live.begin(), live.begin() + static_cast<std::ptrdiff_t>(live.size() / 2));
        }
        for (const Block& block : live) {
            EXPECT_TRUE(whole(block)) << c.what;
            give_back(block);
        }
    }
}

}  // namespace
