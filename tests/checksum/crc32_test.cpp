// The CRC-32 that guards journals and check values gives the standard results, whole
// or continued over pieces, so that journals stay readable by every build.
#include "platform/crc32.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

struct Vector {
    std::string text;
    std::uint32_t crc;
};

TEST(Crc32, KnownVectors) {
    const Vector vectors[] = {
        {"", 0x00000000u},
        {"a", 0xE8B7BE43u},
        {"123456789", 0xCBF43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
        {std::string(32, '\0'), 0x190A55ADu},
        {std::string(32, '\xFF'), 0xFF6CAB0Bu},
    };
    for (const Vector& v : vectors) {
        EXPECT_EQ(platform::crc32(0, v.text.data(), v.text.size()), v.crc) << '"' << v.text << '"';
    }
}

TEST(Crc32, EveryByteValueAndAnySplitGiveTheWholeResult) {
    std::vector<std::uint8_t> bytes(256);
    std::iota(bytes.begin(), bytes.end(), 0);
    const std::uint32_t whole = platform::crc32(0, bytes.data(), bytes.size());
    EXPECT_EQ(whole, 0x29058C73u);
    for (std::size_t split : {std::size_t{0}, std::size_t{1}, std::size_t{100}, std::size_t{255}, std::size_t{256}}) {
        const std::uint32_t first = platform::crc32(0, bytes.data(), split);
        EXPECT_EQ(platform::crc32(first, bytes.data() + split, bytes.size() - split), whole) << split;
    }
}

}  // namespace
