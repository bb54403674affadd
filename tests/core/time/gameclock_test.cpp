/*
 * Checks how the game time follows the host clock at 72 ticks a second, through nested pauses,
 * wrap-around and a save. The clock and its pauses outlive a test, so the fixture resets the count
 * before each one and undoes pauses after it. Tests move time either by assigning gameTime, which
 * sets the count outright, or by advancing the host, which counts only while no pause holds.
 */
#include "core/time/gameclock.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "core/errors/errors.h"
#include "core/files/savefile.h"
#include "core/files/settings.h"
#include "tests/support/process/tempdir.h"
#include "tests/support/screen/fake_host.h"
#include "tests/support/screen/scripted_console.h"
#include "tools/lib/world/savebuilder.h"

namespace {

// The game clock driven by hand through the host clock.
class GameClockTest : public ::testing::Test {
protected:
    void SetUp() override { resetGameClock(); }
    void TearDown() override {
        // Pauses nest, so a single resume might not be enough; the nesting test ends with one
        // still held.
        while (gameTime.paused())
            resumeGameClock();
    }

    // Moves the host clock to the start of the game tick `ticks` later.
    void tick(uint64_t ticks) {
        const uint64_t now =
            host.micros / 1000000 * 72 + host.micros % 1000000 * 72 / 1000000 + ticks;
        // Rounds up to the first microsecond of the tick, since rounding down could stop just
        // short of it: tick 73 begins at 1013888.9, so the host is set to 1013889.
        host.micros = (now * 1000000 + 71) / 72;
    }

    FakeHost host;
};

TEST_F(GameClockTest, CountsSeventyTwoTicksASecondOfTheHostClock) {
    host.micros = 1'000'000;
    EXPECT_EQ(uint32_t(gameTime), 72u);
    host.micros = 1'013'888;  // just short of the next tick
    EXPECT_EQ(uint32_t(gameTime), 72u);
    host.micros = 1'013'889;
    EXPECT_EQ(uint32_t(gameTime), 73u);
    EXPECT_EQ(gameTime >> 2, 18u);
    resetGameClock();
    EXPECT_EQ(uint32_t(gameTime), 0u);
}

TEST_F(GameClockTest, PausesNestAndOnlyTheLastResumeRestarts) {
    tick(10);
    pauseGameClock();
    pauseGameClock();
    tick(100);
    resumeGameClock();
    tick(100);
    EXPECT_EQ(uint32_t(gameTime), 10u) << "one pause still holds";
    resumeGameClock();
    EXPECT_EQ(uint32_t(gameTime), 10u) << "no paused time is counted";
    tick(5);
    EXPECT_EQ(uint32_t(gameTime), 15u);
    // A resume without a pause does not spoil the next pause.
    resumeGameClock();
    // Were the spare resume counted as -1, this pause would only bring the depth back to 0 and the
    // count would run on to 22.
    pauseGameClock();
    tick(7);
    EXPECT_EQ(uint32_t(gameTime), 15u);
}

TEST_F(GameClockTest, CountdownExpiresOnlyAfterMoreThanItsTicks) {
    const struct Case {
        uint32_t start, duration, now;
        bool expired;
    } cases[] = {
        {100, 0, 100, false},  // a countdown of 0 ticks is not expired at once
        {100, 0, 101, true},   // but on the next tick
        {100, 7, 107, false},
        {100, 7, 108, true},
        {0xFFFFFFF0, 0x1F, 0x10, true},  // elapsed 0x20 across the wrap
        {0xFFFFFFF0, 0x20, 0x10, false},
    };
    for (const Case& c : cases) {
        gameTime = c.start;
        Countdown countdown;
        countdown.start(c.duration);
        gameTime = c.now;
        EXPECT_EQ(countdown.expired(), c.expired)
            << c.start << "+" << c.duration << " at " << c.now;
        // Unsigned subtraction holds across the wrap too: 0x10 - 0xFFFFFFF0 is 0x20.
        EXPECT_EQ(countdown.elapsed(), c.now - c.start);
    }
}

TEST_F(GameClockTest, CountWrapsAtThirtyTwoBits) {
    gameTime = 0xFFFFFFF0;
    Countdown countdown;
    countdown.start(0x1F);
    tick(0x20);
    EXPECT_EQ(uint32_t(gameTime), 0x10u);
    EXPECT_EQ(countdown.elapsed(), 0x20u);
    EXPECT_TRUE(countdown.expired());
}

class ClockChunkTest : public GameClockTest {
protected:
    void SetUp() override {
        GameClockTest::SetUp();
        std::snprintf(settings.saves, sizeof settings.saves, ".\\");
    }
    ScopedTempDir dir;
    ScriptedConsole console;
};

TEST_F(ClockChunkTest, LoadedCountGoesOnFromWhereItWasSaved) {
    gameTime = 0x12345678;
    {
        SaveGameWriter writer(1, "clock");
        writeClockChunk(writer);
        writer.commit();
    }
    // Compares everything after the first 128 bytes, so it also shows that nothing follows the
    // clock's chunk.
    EXPECT_EQ(dir.read("001.SAV").substr(128), "TIME" + le32(4) + le32(0x12345678));

    // Clears the count so that the value expected below can come only from the file.
    resetGameClock();
    SaveGameReader reader(1);
    uint32_t id, size;
    ASSERT_TRUE(reader.seekFirstChunk(id, size));
    pauseGameClock();  // as a load runs
    readClockChunk(reader);
    tick(50);
    EXPECT_EQ(uint32_t(gameTime), 0x12345678u);
    resumeGameClock();
    tick(3);
    EXPECT_EQ(uint32_t(gameTime), 0x1234567Bu);
}

TEST_F(ClockChunkTest, ChunkOfAnotherSizeFailsAndKeepsTheCount) {
    // One size below and one above the four bytes of a count; the 0x01 bytes would show in
    // gameTime if they were stored before the throw.
    for (const std::string& data : {std::string(2, '\x01'), std::string(8, '\x01')}) {
        dir.write("002.SAV", SaveFileBuilder().chunk(chunkId("TIME"), data).bytes());
        gameTime = 77;
        SaveGameReader reader(2);
        uint32_t id, size;
        ASSERT_TRUE(reader.seekFirstChunk(id, size));
        EXPECT_THROW(readClockChunk(reader), EngineError);
        EXPECT_EQ(uint32_t(gameTime), 77u);
    }
}

}  // namespace
