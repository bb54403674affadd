/*
 * Checks the animated tile cycles: how ticks turn their frames, how counters and frames pass
 * through a save chunk, and which data is refused. Each test starts with two cycles loaded by the
 * fixture. initTileCycling makes cycleList from the loaded data, cycleTiles advances that list,
 * and the save functions write and read its changing part.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/files/savefile.h"
#include "tests/support/core/chunkfixture.h"
#include "tests/support/core/failed_check.h"
#include "tests/support/world/tileworldtest.h"

namespace {

class TileCycleTest : public TileWorldTest {
protected:
    void SetUp() override {
        TileWorldTest::SetUp();
        world.cycles = {tileCycle({1, 2, 3}, 2, 10), tileCycle({4})};
        // Four different bytes, so that the saved text shows their order.
        world.cycles[0].counter = 0x01020304;
        load();
    }
};

TEST_F(TileCycleTest, CountersAndFramesSaveAndLoadBack) {
    initTileCycling();
    ASSERT_EQ(cycleCount, 2);
    const std::string saved = ChunkFixture().written(saveTileCycling);
    // Five bytes a cycle: the counter, lowest byte first, then the frame. The length is given
    // because the text holds zero bytes, at which a plain literal would end.
    EXPECT_EQ(saved, std::string("\x04\x03\x02\x01\x02\x00\x00\x00\x00\x00", 10));
    // Both values are changed first, so that only the load can bring them back.
    cycleList[0].counter = 5;
    cycleList[0].currentFrame = 0;
    ChunkFixture().read(chunkId("CYCL"), saved, loadTileCycling);
    EXPECT_EQ(cycleList[0].counter, 0x01020304);
    EXPECT_EQ(cycleList[0].currentFrame, 2);
    // The chunk holds no frame lists; this tile comes from the cycle data.
    EXPECT_EQ(cycleList[1].frames[0], 4);
    EXPECT_EQ(ChunkFixture().written(saveTileCycling), saved);
}

TEST_F(TileCycleTest, AChunkOfAnotherSizeOrAFrameBeyondItsCycleIsRefused) {
    EXPECT_EQ(failedCheckText([&] {
                  ChunkFixture().read(chunkId("CYCL"), std::string(9, '\0'), loadTileCycling);
              }),
              "VERIFY failed in tilecycles, line N: (saveGame.getChunkSize() == sizeof( "
              "TileCycleArchive ) * cycleCount)\n");
    // The size is right here, but cycle 0 is given frame 3, and its three frames are 0 to 2.
    EXPECT_THROW(ChunkFixture().read(chunkId("CYCL"), std::string("\0\0\0\0\x03\0\0\0\0\0", 10),
                                     loadTileCycling),
                 SaveGameReadError);
}

// Cycle 0 (rate 10) at 7 ticks a step: 70, 140, ..., 420 turns a frame and
// starts again from 0, the excess dropped. Cycle 1 has rate 0.
TEST_F(TileCycleTest, ARateOfTenAtSevenTicksAStepTurnsAFrameEverySixthStep) {
    initTileCycling();
    cycleList[0].counter = 0;
    cycleList[0].currentFrame = 0;
    std::string steps;
    for (int step = 1; step <= 12; step++) {
        cycleTiles(7);
        steps += std::to_string(cycleList[0].currentFrame) + ":" +
                 std::to_string(cycleList[0].counter) + " ";
    }
    EXPECT_EQ(steps, "0:70 0:140 0:210 0:280 0:350 1:0 1:70 1:140 1:210 1:280 1:350 2:0 ");
    EXPECT_EQ(cycleList[1].currentFrame, 0);
    EXPECT_EQ(cycleList[1].counter, 0);
}

// No time moves nothing; any amount moves at most one frame, wrapping after
// the last, even from a counter saved near its limit.
TEST_F(TileCycleTest, ACycleTurnsAtMostOneFrameACallAndWrapsAfterItsLast) {
    initTileCycling();
    cycleTiles(0);
    cycleTiles(-5);
    EXPECT_EQ(cycleList[0].counter, 0x01020304);
    EXPECT_EQ(cycleList[0].currentFrame, 2);
    // A plain 32-bit sum would overflow here, yet the result must be a single turn from frame 2 to
    // 0 with no excess kept.
    cycleList[0].counter = INT32_MAX;
    cycleTiles(INT32_MAX);
    EXPECT_EQ(cycleList[0].currentFrame, 0);
    EXPECT_EQ(cycleList[0].counter, 0);
    uint16_t tile;
    // Cycles count from 1 in this call: 1 means cycleList[0], whose frame 0 is tile 1.
    ASSERT_TRUE(cycleFrameTile(1, tile));
    EXPECT_EQ(tile, 1);
}

// Each cycle must show one of at most 16 frames.
TEST_F(TileCycleTest, CycleDataWithoutAFrameToShowIsRefused) {
    loaded.reset();
    TileCycle tooMany = tileCycle({1});
    tooMany.frameCount = 17;
    // Frame 3 is below the count of 17, so the count alone is at fault.
    tooMany.currentFrame = 3;
    const TileCycle cases[] = {tileCycle({1, 2}, 2), tileCycle({}), tooMany};
    for (const TileCycle& cycle : cases) {
        // A good cycle stands first, so the check must look past the first entry.
        world.cycles = {tileCycle({1}), cycle};
        load();
        EXPECT_EQ(failedCheckText([&] { initTileCycling(); }), "Unable to load tile cycling data");
        loaded.reset();
    }
    world.cycles = {};
    load();
    EXPECT_EQ(failedCheckText([&] { initTileCycling(); }), "Unable to load tile cycling data");
}

}  // namespace
