#include "objects/store/locationio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

// A location is four little-endian words, signed coordinates and all, and
// reads back whole.
TEST(LocationIO, ALocationIsFourLittleEndianWords) {
    Location loc{{-2, 0x1234, -32768}, 0x8001};
    ChunkSizer sizer;
    describe(sizer, loc);
    EXPECT_EQ(sizer.size(), 8u);

    uint8_t bytes[8] = {};
    ChunkWriter out({bytes, sizeof bytes});
    describe(out, loc);
    const uint8_t expected[8] = {0xFE, 0xFF, 0x34, 0x12, 0x00, 0x80, 0x01, 0x80};
    EXPECT_EQ(std::memcmp(bytes, expected, sizeof bytes), 0);

    Location back{};
    ChunkReader in({bytes, sizeof bytes});
    describe(in, back);
    EXPECT_TRUE(in.ok());
    EXPECT_TRUE(back == loc);
    EXPECT_EQ(ObjectID{back.context}, 0x8001);
}
