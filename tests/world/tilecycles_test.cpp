/*
 * Checks how tile cycles are set up, saved and loaded. The fixture loads a world with two cycles;
 * the tests write their state to a chunk, alter it and read it back, or replace the cycles with
 * bad ones that the setup has to refuse.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/savefile.h"
#include "tests/support/chunkio.h"
#include "tests/support/failed_check.h"
#include "tests/support/tileworldtest.h"

namespace {

class TileCycleTest : public TileWorldTest {
protected:
    void SetUp() override {
        TileWorldTest::SetUp();
        world.cycles = {tileCycle({1, 2, 3}, 2, 10), tileCycle({4})};
        // Four different bytes, so that a wrong byte order would show in the saved chunk.
        world.cycles[0].counter = 0x01020304;
        load();
    }
};

TEST_F(TileCycleTest, CountersAndFramesSaveAndLoadBack) {
    initTileCycling();
    ASSERT_EQ(cycleCount, 2);
    const std::string saved = ChunkIO().written(saveTileCycling);
    // Each cycle takes five bytes: the counter, low byte first, then the current frame. The length
    // is given because the text contains zero bytes.
    EXPECT_EQ(saved, std::string("\x04\x03\x02\x01\x02\x00\x00\x00\x00\x00", 10));
    cycleList[0].counter = 5;
    cycleList[0].currentFrame = 0;
    ChunkIO().read(chunkId("CYCL"), saved, loadTileCycling);
    EXPECT_EQ(cycleList[0].counter, 0x01020304);
    EXPECT_EQ(cycleList[0].currentFrame, 2);
    EXPECT_EQ(cycleList[1].frames[0], 4);
    EXPECT_EQ(ChunkIO().written(saveTileCycling), saved);
}

TEST_F(TileCycleTest, AChunkOfAnotherSizeOrAFrameBeyondItsCycleIsRefused) {
    EXPECT_EQ(failedCheckText(
                  [&] { ChunkIO().read(chunkId("CYCL"), std::string(9, '\0'), loadTileCycling); }),
              "VERIFY failed in tilecycles, line N: (saveGame.getChunkSize() == sizeof( "
              "TileCycleArchive ) * cycleCount)\n");
    // The size is right here, but frame 3 is one past the last of the first cycle's three.
    EXPECT_THROW(
        ChunkIO().read(chunkId("CYCL"), std::string("\0\0\0\0\x03\0\0\0\0\0", 10), loadTileCycling),
        SaveGameReadError);
}

// Each cycle must show one of at most 16 frames.
TEST_F(TileCycleTest, CycleDataWithoutAFrameToShowIsRefused) {
    loaded.reset();
    TileCycle tooMany = tileCycle({1});
    tooMany.frameCount = 17;
    // Frame 3 lies within 17, so only the count is at fault.
    tooMany.currentFrame = 3;
    const TileCycle cases[] = {tileCycle({1, 2}, 2), tileCycle({}), tooMany};
    for (const TileCycle& cycle : cases) {
        // A good cycle comes first, so the check has to look beyond it.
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
