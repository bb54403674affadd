/*
 * Checks that BIOS ticks are computed from the host's microsecond clock and that ticksWithin
 * measures a saved tick's age against the present one.
 */
#include "core/platform/biosclock.h"

#include <gtest/gtest.h>

#include "tests/support/screen/fake_host.h"

namespace {

TEST(BiosClockTest, TicksFollowTheHostClock) {
    FakeHost host;
    struct Case {
        uint64_t micros;
        uint32_t ticks;
    };
    // Ticks are rounded down: 5000000 / 54925.4 is 91.03, so 91. The last row, 400 days, runs on
    // past midnight without a restart.
    const Case cases[] = {{0, 0},
                          {54925, 0},
                          {54926, 1},  // one tick is 54925.4 microseconds
                          {1000000, 18},
                          {5000000, 91},
                          {3600000000ull, 65543},
                          {400ull * 24 * 3600 * 1000000, 629217070}};
    for (const Case& c : cases) {
        host.micros = c.micros;
        EXPECT_EQ(ReadBiosTicks(), c.ticks) << c.micros;
    }
}

TEST(BiosClockTest, TicksWithinNine) {
    FakeHost host;
    host.micros = 5000000;  // tick 91
    EXPECT_TRUE(ticksWithin(91));
    EXPECT_TRUE(ticksWithin(83));
    // An age of 91 - 83 = 8 passes; 91 - 82 = 9 does not.
    EXPECT_FALSE(ticksWithin(82));
    EXPECT_FALSE(ticksWithin(92));  // a time still to come
}

TEST(BiosClockTest, WithoutHostTheTicksStillRun) {
    uint32_t first = ReadBiosTicks();
    EXPECT_GE(ReadBiosTicks(), first);
}

}  // namespace
