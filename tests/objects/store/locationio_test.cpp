/*
 * Runs one describeVector through a sizer, a writer and a reader, which must agree on size and
 * byte order.
 */
#include "objects/store/locationio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

// A vector is three little-endian words, signs kept, and reads back whole.
TEST(LocationIO, AVectorIsThreeLittleEndianWords) {
    // 0x1234 shows the byte order, 0x34 coming first; -2 and -32768 show that signs survive.
    TilePoint p{-2, 0x1234, -32768};
    ChunkSizer sizer;
    describeVector(sizer, p);
    EXPECT_EQ(sizer.size(), 6u);

    uint8_t bytes[6] = {};
    ChunkWriter out({bytes, sizeof bytes});
    describeVector(out, p);
    const uint8_t expected[6] = {0xFE, 0xFF, 0x34, 0x12, 0x00, 0x80};
    EXPECT_EQ(std::memcmp(bytes, expected, sizeof bytes), 0);

    TilePoint back{};
    ChunkReader in({bytes, sizeof bytes});
    describeVector(in, back);
    EXPECT_TRUE(in.ok());
    EXPECT_TRUE(back == p);
}
