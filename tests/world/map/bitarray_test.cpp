#include <gtest/gtest.h>

#include "world/map/bitarray.h"

namespace {

// 40 bits take two words; bits 40 to 63 of the second are not the array's.
TEST(BitArrayTest, BitsBeyondTheSizeAreNeverSetAndTestFalse) {
    BitArray bits(40);
    for (uint16_t bit : {0, 31, 32, 39})
        bits.setBit(bit);
    for (uint16_t bit : {40, 63, 64, 65535})
        bits.setBit(bit);
    for (uint16_t bit = 0; bit < 70; bit++)
        EXPECT_EQ(bits.testBit(bit), bit == 0 || bit == 31 || bit == 32 || bit == 39) << bit;
    bits.clearBit(31);
    bits.clearBit(40);
    EXPECT_FALSE(bits.testBit(31));
    EXPECT_TRUE(bits.testBit(32));
    bits.clearAll();
    for (uint16_t bit = 0; bit < 40; bit++)
        EXPECT_FALSE(bits.testBit(bit)) << bit;
}

}  // namespace
