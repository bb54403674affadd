/*
 * Checks the tables that turn a sprite's pixel values into palette entries. buildColorTable puts
 * the sixteen base colours first and then eight shades for each ramp number it is given, taken
 * from colorRamps; the later tests check the contents of colorRamps itself. Tables are filled with
 * 0xEE beforehand, so an entry that was not written can be told apart.
 */
#include "world/sprites/colortables.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(ColorTableTest, BaseColoursThenEightShadesARampAndTheRestUntouched) {
    const uint8_t ramps[11] = {7, 1, 197, 3, 8, 9, 10, 11, 12, 13, 14};
    for (const int16_t n : {4, 11}) {
        std::array<uint8_t, 256> table;
        table.fill(0xEE);
        buildColorTable(table.data(), ramps, n);
        EXPECT_EQ(table[0], 0);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(table[i], spriteBaseColors[i]);
        for (int r = 0; r < n; ++r)
            for (int shade = 0; shade < 8; ++shade)
                EXPECT_EQ(table[16 + 8 * r + shade], colorRamps[ramps[r]][shade]) << r;
        for (int i = 16 + 8 * n; i < 256; ++i)
            EXPECT_EQ(table[i], 0xEE) << i;
    }
    std::array<uint8_t, 256> table{};
    buildColorTable(table.data(), ramps, 4);
    // Entry 31 is the last shade of the second ramp: 16 + 8 * 1 + 7.
    EXPECT_EQ(table[16 + 8 + 7], 0x16);  // ramp 1's lightest shade
    EXPECT_EQ(table[47], colorRamps[3][7]);
}

TEST(ColorTableTest, RampsPastTheTableDrawNothingAndCountsStayInTheTable) {
    const uint8_t ramps[32] = {198, 255, 2};
    std::array<uint8_t, 257> table;
    table.fill(0xEE);
    // Forty ramps would reach entry 16 + 320, but only 30 fit into 256. The 257th byte is a guard
    // that must keep its 0xEE. Ramps 198 and 255 do not exist and give zeros, and the third, ramp
    // 2, still lands at entry 32.
    buildColorTable(table.data(), ramps, 40);
    for (int i = 16; i < 32; ++i)
        EXPECT_EQ(table[i], 0) << i;
    EXPECT_EQ(table[32], 0x0A);
    EXPECT_EQ(table[256], 0xEE);
    table.fill(0xEE);
    buildColorTable(table.data(), ramps, -1);
    EXPECT_EQ(table[16], 0xEE);
}

TEST(ColorTableTest, EveryRampButTheFirstRunsThroughTheWorldsShades) {
    for (uint8_t shade : colorRamps[0])
        EXPECT_EQ(shade, 0);
    for (int r = 1; r < kColorRampCount; ++r)
        for (int shade = 0; shade < 8; ++shade) {
            EXPECT_GE(colorRamps[r][shade], 10) << r;
            EXPECT_LT(colorRamps[r][shade], 240) << r;
            if (shade > 0) {
                EXPECT_GE(colorRamps[r][shade], colorRamps[r][shade - 1]) << r;
            }
        }
}

// Each ramp after the first six spreads its run over its eight shades: the
// darkest shade is the run's first entry and the lightest lies in the run's
// last eighth, so a run of exactly eight entries is taken one for one.
TEST(ColorTableTest, EachRunIsSpreadFromItsFirstEntryToItsLastEighth) {
    // Ramp 0 is all zeros and 1 to 6 are not made from runs. From 7 on the runs repeat in order.
    for (int r = 7; r < kColorRampCount; ++r) {
        const PaletteRun run = paletteRuns[(r - 7) % kPaletteRunCount];
        const int last = run.first + run.count - 1;
        EXPECT_EQ(colorRamps[r][0], run.first) << r;
        EXPECT_LE(colorRamps[r][7], last) << r;
        // The eighth is rounded up: a run of 20 allows its last 27 / 8 = 3 entries, a run of 8
        // just the last one.
        EXPECT_GT(colorRamps[r][7], last - (run.count + 7) / 8) << r;
        if (run.count == kRampShades) {
            for (int shade = 0; shade < kRampShades; ++shade)
                EXPECT_EQ(colorRamps[r][shade], run.first + shade) << r;
        }
    }
}

}  // namespace
