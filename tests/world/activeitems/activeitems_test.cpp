/*
 * Checks how active items are found by id, where they stand on the map, and how their state bytes
 * and locks pass through a new game and the TAGS chunk. The fixture describes a small world as
 * plain data; load() turns it into maps with item lists, and newGame() then sets up the state
 * arrays, so a test that reads states needs both calls in that order. An instance refers to its
 * group and its state byte by index, while its lock is a flag in the item itself. Saving joins
 * lock and state in one byte, and loading parts them again.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/files/savefile.h"
#include "tests/support/core/chunkfixture.h"
#include "tests/support/core/failed_check.h"
#include "tests/support/world/tileworldtest.h"
#include "world/map/tileresources.h"

namespace {

// Map 0: a door instance (item 0, state 2 of the array, locked with key 5),
// a tile group of 3 x 2 tiles (item 1) and a toggle (item 2, state 0). Map 1:
// one instance (state 1) of its own group; map 2: no items.
class ActiveItemTest : public TileWorldTest {
protected:
    // The kind is shifted to its own bits of the flag word, so it can be or-ed with the lock bit
    // and the key number.
    static constexpr uint16_t kDoor = ActiveItem::kindDoor << ActiveItem::kKindShift;
    static constexpr uint16_t kToggle = ActiveItem::kindToggle << ActiveItem::kKindShift;

    void SetUp() override {
        TileWorldTest::SetUp();
        world.maps.resize(3);
        // The arguments are group index, tile u and v, height, state index and flags: the door
        // uses group item 1, stands at tile 10, 20 at height 8 and reads byte 2 of the states,
        // which is 3.
        world.maps[0].items = {instanceItem(1, 10, 20, 8, 2, kDoor | ActiveItem::kLocked | 5),
                               tileGroup(0, 4, 3, 2, 6), instanceItem(1, 4, 4, 0, 0, kToggle)};
        world.maps[0].states = {7, 0, 3};
        world.maps[1].items = {tileGroup(0, 1, 1, 1, 1), instanceItem(0, 1, 1, 0, 1)};
        world.maps[1].states = {0, 1};
    }
    ActiveItem* item(int16_t n, int16_t index) { return &map(n).activeItemList[index]; }
    std::string savedStates() const { return ChunkFixture().written(saveActiveItemStates); }
};

TEST_F(ActiveItemTest, ItemIdsNameTheirMapAndIndex) {
    load();
    newGame();
    // An id holds the map number from bit 13 up and the list index below it: map 1, index 1 gives
    // 8192 + 1 = 8193.
    EXPECT_EQ(item(1, 1)->thisID(), 1 << 13 | 1);
    EXPECT_EQ(item(1, 1)->getMapNum(), 1);
    EXPECT_EQ(ActiveItem::activeItemAddress(1 << 13 | 1), item(1, 1));
    EXPECT_EQ(ActiveItem::activeItemAddress(NoActiveItem), nullptr);
    EXPECT_EQ(ActiveItem::activeItemAddress(1 << 13 | 2), nullptr);  // beyond the list
    EXPECT_EQ(ActiveItem::activeItemAddress(5 << 13 | 0), nullptr);  // beyond the maps
    EXPECT_EQ(item(1, 1)->getWorldID(), WorldBaseID + 1);
    EXPECT_EQ(item(0, 0)->getGroup(), item(0, 1));
    EXPECT_EQ(item(0, 0)->getState(), 3);
    EXPECT_EQ(item(1, 1)->getState(), 1);
    EXPECT_EQ(item(0, 0)->kind(), ActiveItem::kindDoor);
    // A tile group has no group of its own, so asking it for one fails the check.
    EXPECT_EQ(failedCheckText([&] { item(0, 1)->getGroup(); }),
              "VERIFY failed in activeitems, line N: (itemType == activeTypeInstance)\n");
}

TEST_F(ActiveItemTest, AnInstanceStandsWhereItsBlockStarts) {
    load();
    const ActiveItem* door = item(0, 0);
    // Tiles are 16 units wide, so tile 10, 20 starts at 160, 320.
    const Location at = door->getInstanceLocation();
    // Its z is a height in units already, as the cells' instance key is.
    EXPECT_EQ(TilePoint(at), (TilePoint{160, 320, 8}));
    EXPECT_EQ(at.context, WorldBaseID);
    // The block covers tiles 10..12 by 20..21.
    const struct {
        // The margin widens the block on all four sides: 1 makes it 9..13 by 19..22, and 2 makes
        // it 8..14 by 18..23, so u = 15 is still outside.
        int16_t u, v, margin;
        bool in;
    } cases[] = {{10, 20, 0, true}, {12, 21, 0, true}, {13, 21, 0, false}, {12, 22, 0, false},
                 {9, 20, 0, false}, {9, 19, 1, true},  {14, 23, 2, true},  {15, 20, 2, false}};
    for (const auto& c : cases)
        EXPECT_EQ(door->inRange({c.u, c.v}, c.margin), c.in) << c.u << "," << c.v;
}

TEST_F(ActiveItemTest, AnObjectPutOnAnInstanceIsClampedToItsBlock) {
    load();
    GameObject obj{};
    // The limits lie just outside the block: one unit before its start (160 - 1, 320 - 1) and the
    // first unit past its end (160 + 3 * 16, 320 + 2 * 16). A point between them keeps its u and
    // v, and the height comes from the instance.
    const struct {
        int16_t u, v, expectU, expectV;
    } cases[] = {{0, 0, 159, 319}, {170, 330, 170, 330}, {500, 500, 208, 352}};
    for (const auto& c : cases) {
        obj.location = {c.u, c.v, 0};
        EXPECT_EQ(item(0, 0)->placementPoint(&obj), (TilePoint{c.expectU, c.expectV, 8}));
    }
    EXPECT_EQ(failedCheckText([&] { item(0, 1)->placementPoint(&obj); }),
              "VERIFY failed in activeitems, line N: (TAI->itemType == activeTypeInstance)\n");
}

// The locked door's byte carries bit 7 in the chunk, and only there.
TEST_F(ActiveItemTest, TheStatesSaveWithTheLocksAndLoadBackTheSame) {
    load();
    newGame();
    const std::string saved = savedStates();
    // Each map writes a 16-bit length, low byte first, then its bytes. The door's state 3 becomes
    // 0x83 with the lock bit, and map 2 has a single zero byte though it has no items.
    EXPECT_EQ(saved, std::string("\x03\x00\x07\x00\x83\x02\x00\x00\x01\x01\x00\x00", 12));
    EXPECT_EQ(stateArray[0].bytes[2], 3);

    // Both locks and the door's state are turned the wrong way first, so the load has to set one
    // lock, clear the other and restore the byte.
    item(0, 0)->instance.flags &= ~ActiveItem::kLocked;
    item(0, 2)->instance.flags |= ActiveItem::kLocked;
    stateArray[0].bytes[2] = 0;
    ChunkFixture().read(chunkId("TAGS"), saved, loadActiveItemStates);
    EXPECT_NE(item(0, 0)->instance.flags & ActiveItem::kLocked, 0);
    EXPECT_EQ(item(0, 2)->instance.flags & ActiveItem::kLocked, 0);
    EXPECT_EQ(item(0, 0)->getState(), 3);
    EXPECT_EQ(savedStates(), saved);
}

TEST_F(ActiveItemTest, ADamagedStatesChunkIsRefused) {
    load();
    newGame();
    // The lengths start at offsets 0, 5 and 9, and the cases below cut or replace the chunk at
    // these places. With a first length of 2, for example, the door's state index 2 falls outside
    // its array.
    const std::string whole("\x03\x00\x07\x00\x03\x02\x00\x00\x01\x01\x00\x00", 12);
    const struct {
        const char* what;
        std::string chunk;
    } cases[] = {
        {"empty", ""},
        {"cut in a length", whole.substr(0, 10)},
        {"cut in an array", whole.substr(0, 8)},
        {"a byte too many", whole + '\0'},
        {"an instance beyond its array", "\x02" + whole.substr(1, 3) + whole.substr(5)},
        {"instances without an array", std::string(2, '\0') + whole.substr(5)},
        {"an array past the chunk's end", whole.substr(0, 9) + "\xFF\xFF"},
    };
    for (const auto& c : cases)
        EXPECT_THROW(ChunkFixture().read(chunkId("TAGS"), c.chunk, loadActiveItemStates),
                     SaveGameReadError)
            << c.what;
    // A map without instances may go without an array.
    ChunkFixture().read(chunkId("TAGS"), whole.substr(0, 9) + std::string(2, '\0'),
                        loadActiveItemStates);
    EXPECT_EQ(stateArray[2].bytes, nullptr);
    EXPECT_EQ(item(0, 0)->getState(), 3);
}

// A length is 16 bits unsigned: arrays past 32,767 bytes load back too.
TEST_F(ActiveItemTest, StateArraysUpToTheLengthsLimitSaveAndLoadBack) {
    // 32,768 is the first length that would turn negative as a signed 16-bit number, and 65,535 is
    // the largest that fits.
    for (size_t size : {32767u, 32768u, 65535u}) {
        // Growing the array keeps its first three bytes, so the door still reads 3; only the added
        // bytes are 9.
        world.maps[0].states.resize(size, 9);
        loaded.reset();
        load();
        newGame();
        const std::string saved = savedStates();
        ASSERT_EQ(saved.substr(0, 2), std::string({char(size & 0xFF), char(size >> 8)})) << size;
        // Clearing the last byte shows that the load brings back the array to its very end.
        stateArray[0].bytes[size - 1] = 0;
        ChunkFixture().read(chunkId("TAGS"), saved, loadActiveItemStates);
        EXPECT_EQ(stateArray[0].size, int32_t(size));
        EXPECT_EQ(stateArray[0].bytes[size - 1], 9) << size;
        EXPECT_EQ(item(0, 0)->getState(), 3) << size;
        EXPECT_EQ(savedStates(), saved) << size;
        cleanupActiveItemStates();
    }
}

TEST_F(ActiveItemTest, EveryInstanceNeedsItsStateByteForANewGame) {
    // Map 2 has no instances, yet a new game still needs a state array for it, unlike a loaded
    // chunk, where its length may be 0.
    world.maps[2].states = {};
    load();
    EXPECT_EQ(failedCheckText([&] { newGame(); }), "Unable to load active item state array");
    loaded.reset();
    world.maps[2].states = {0};
    // Two bytes are too few for map 0, as the door reads index 2.
    world.maps[0].states = {0, 0};
    load();
    EXPECT_EQ(failedCheckText([&] { newGame(); }), "Unable to load active item state array");
}

}  // namespace
