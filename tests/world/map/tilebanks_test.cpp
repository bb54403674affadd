#include <gtest/gtest.h>

#include <numeric>

#include "tests/support/core/failed_check.h"
#include "tests/support/world/tileworldtest.h"
#include "world/map/tilebanks.h"

namespace {

// Image banks 0, 1, 3 and 30 of 70 bytes, byte i of bank b being b + i.
constexpr int kBankSize = 70;

class TileBankTest : public TileWorldTest {
protected:
    void SetUp() override {
        TileWorldTest::SetUp();
        for (int16_t bank : {0, 1, 3, 30}) {
            Bytes bytes(kBankSize);
            std::iota(bytes.begin(), bytes.end(), uint8_t(bank));
            world.imageBanks[bank] = bytes;
        }
    }

    static uint8_t byteOf(RMemHandle handle, int i) { return static_cast<uint8_t*>(*handle)[i]; }
    static bool locked(int16_t bank) { return tileImageBanks.isLocked(bank); }
};

// Fetching a bank that the cache holds locked does not mark it needed, so
// its sweep lets it go; the fetch after that finds its data still loaded.
TEST_F(TileBankTest, ABankUsedInEveryUpdateIsUnlockedAtEverySecondSweepAndFoundAgain) {
    load();
    const RMemHandle handle = fetchTileBank(1);
    releaseUnneededTileBanks();
    // A read of the file would put the byte back.
    static_cast<uint8_t*>(*handle)[63] = 0xEE;
    std::vector<bool> lockedAfterSweeps;
    for (int update = 0; update < 4; update++) {
        EXPECT_EQ(fetchTileBank(1), handle);
        releaseUnneededTileBanks();
        lockedAfterSweeps.push_back(locked(1));
    }
    EXPECT_EQ(lockedAfterSweeps, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(byteOf(handle, 63), 0xEE);
}

// Only a locked bank keeps its data when the heap wants the room.
TEST_F(TileBankTest, APurgeUnlocksEveryBankAndTheirDataMayGo) {
    load();
    const RMemHandle first = fetchTileBank(0);
    releaseUnneededTileBanks();
    const RMemHandle second = fetchTileBank(3);
    releaseUnneededTileBanks();
    EXPECT_FALSE(locked(0));
    EXPECT_TRUE(locked(3));
    RMemMakeRoom(heap.heap(), 16u << 20);
    EXPECT_EQ(*first, nullptr);
    ASSERT_NE(*second, nullptr);

    purgeTileBanks();
    for (int16_t bank = 0; bank < kTileBankCount; bank++)
        EXPECT_FALSE(locked(bank)) << bank;
    RMemMakeRoom(heap.heap(), 16u << 20);
    EXPECT_EQ(*second, nullptr);
    // Fetched again, the data comes back from the file.
    EXPECT_EQ(fetchTileBank(3), second);
    EXPECT_EQ(byteOf(second, 10), 13);
    EXPECT_TRUE(locked(3));
}

TEST_F(TileBankTest, ThePreloadFetchesTheFirst25BanksThatTheGroupHolds) {
    load();
    preloadTileBanks();
    for (int16_t bank = 0; bank < kTileBankCount; bank++)
        EXPECT_EQ(locked(bank), bank == 0 || bank == 1 || bank == 3) << bank;
}

// A missing bank, or one asked for while there is no tile group, ends the
// game; nothing is marked.
TEST_F(TileBankTest, ABankThatCannotBeHadIsFatal) {
    load();
    EXPECT_EQ(failedCheckText([] { fetchTileBank(2); }), "Memory heap exhausted");
    EXPECT_FALSE(locked(2));
    loaded.reset();
    EXPECT_EQ(failedCheckText([] { fetchTileBank(0); }), "Memory heap exhausted");
    EXPECT_FALSE(locked(0));
}

// Bank 0 has tile 1 at offset 10, tile 2 just past the bank's end, tile 3 at -1 and
// tile 4, which cycles to tile 1 of bank 1 (at offset 5).
TEST_F(TileBankTest, ATilesImageRunsFromItsOffsetToTheEndOfItsBank) {
    const uint16_t cycled = 1 << 10 | 1;
    world.banks[0] = {tileInfo(), tileInfo(), tileInfo(), tileInfo(), tileInfo(0, 0, 1)};
    world.banks[0][1].offset = 10;
    world.banks[0][2].offset = kBankSize;
    world.banks[0][3].offset = -1;
    world.banks[1] = {tileInfo(), tileInfo()};
    world.banks[1][1].offset = 5;
    world.cycles = {tileCycle({cycled})};
    load();
    newGame();
    const struct {
        uint16_t tile;
        const TileInfo* info;
        int16_t bank;
        int offset;  // -1: no image
    } cases[] = {
        {1, &world.banks[0][1], 0, 10},
        {2, &world.banks[0][2], 0, -1},
        {3, &world.banks[0][3], 0, -1},
        {4, &world.banks[1][1], 1, 5},
        {0, nullptr, 0, -1},
    };
    for (const auto& c : cases) {
        TileImage image{};
        const TileInfo* info = tileAddressAndImage(c.tile, &image);
        EXPECT_EQ(info ? info->offset : -99, c.info ? c.info->offset : -99) << c.tile;
        if (c.offset < 0) {
            EXPECT_TRUE(image.empty()) << c.tile;
            continue;
        }
        const auto* bank = static_cast<const uint8_t*>(*fetchTileBank(c.bank));
        EXPECT_EQ(image.data(), bank + c.offset) << c.tile;
        EXPECT_EQ(image.size(), size_t(kBankSize - c.offset)) << c.tile;
    }
}

TEST_F(TileBankTest, APlatformCellGivesItsImageOnlyWithATile) {
    world.banks[0] = {tileInfo(), tileInfo()};
    world.banks[0][1].offset = 10;
    load();
    Platform p = platform();
    p.tiles[2][3] = {1, 0, 1};
    TileImage image{};
    TileSurface surface{};
    EXPECT_NE(p.fetchTileRecordImage(0, {2, 3}, {0, 0}, image, surface), nullptr);
    EXPECT_EQ(image.size(), size_t(kBankSize - 10));
    EXPECT_EQ(surface.height, 8);
    const TileImage before = image;
    int16_t height = -1, flags = -1;
    EXPECT_EQ(p.fetchTileImage(0, {0, 0}, {0, 0}, image, height, flags), nullptr);
    EXPECT_EQ(image.data(), before.data());
    EXPECT_EQ(height, -1);
}

}  // namespace
