// The demo village's active items on a new game of the demo world: the
// house's locked door and the key in the chest, the pressure plate on the
// terrace, and a saved game taken while the door opens.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/errors/msgout.h"
#include "core/files/savefile.h"
#include "game/saveload.h"
#include "objects/neighbours/world.h"
#include "objects/prototypes/protos.h"
#include "tests/support/demo/demo_game_test.h"
#include "world/activeitems/tileactivity.h"
#include "world/map/tile.h"

namespace {

constexpr uint32_t kSolidKinds = 0x80078;

class DemoItemsTest : public DemoGameTest {
protected:
    DemoItemsTest() : DemoGameTest({.savesHere = true, .bufferedMessages = true}) {}

    // Whether a layer of tile (u, v) of map 0 shows something solid there.
    static bool solidAt(int16_t u, int16_t v) {
        MetaTile* meta = mapList[0].lookupMeta({int16_t(u >> 3), int16_t(v >> 3)});
        for (int16_t layer = 0; layer < maxPlatforms; layer++) {
            Platform* platform = meta->fetchPlatform(0, layer);
            TileSurface surface{};
            if (platform &&
                platform->fetchTileRecord(0, {int16_t(u & 7), int16_t(v & 7)},
                                          {int16_t(u & ~7), int16_t(v & ~7)}, surface) &&
                (surface.info->combinedTerrain() & kSolidKinds) != 0)
                return true;
        }
        return false;
    }
    // The first object of a prototype.
    static ObjectID firstOf(int16_t proto) {
        for (ObjectID id = 0; id < objectCount; id++)
            if (GameObject::objectAddress(id)->protoNum == proto)
                return id;
        return Nothing;
    }
    // A chunk of a saved game in the current folder.
    static std::string chunk(int16_t slot, uint32_t wanted) {
        SaveGameReader reader(saveFileName(slot));
        uint32_t id, size;
        for (bool more = reader.seekFirstChunk(id, size); more;
             more = reader.seekNextChunk(id, size)) {
            if (id != wanted)
                continue;
            std::string data(size, '\0');
            reader.read(data.data(), size);
            return data;
        }
        return "missing";
    }
};

// The chest's key (its count, 1, is its code) opens the house's door, which
// then swings open over three world steps and no longer blocks the way.
TEST_F(DemoItemsTest, TheHousesDoorOpensOnlyWithTheKeyFromTheChest) {
    ActiveItem* door = instanceAt(27, 17, ActiveItem::kindDoor);
    ASSERT_NE(door, nullptr);
    const ObjectID key = firstOf(2);
    ASSERT_NE(key, Nothing);
    const ObjectID chest = GameObject::objectAddress(key)->parentID;
    EXPECT_FALSE(door->use(chest));
    EXPECT_TRUE(GameObject::protoAddress(key)->useOnTAI(key, chest, door->thisID()));
    EXPECT_TRUE(solidAt(27, 17));
    EXPECT_TRUE(door->use(chest));
    for (int step = 0; step < 4; step++)
        updateTileActivityTasks();
    EXPECT_EQ(door->getState(), 3);
    EXPECT_EQ(TileActivityTask::find(door), nullptr);
    EXPECT_FALSE(solidAt(27, 17));
}

TEST_F(DemoItemsTest, TheTerracesPlateIsDownWhileARockLiesOnIt) {
    ActiveItem* plate = instanceAt(20, 44, ActiveItem::kindPlain);
    ASSERT_NE(plate, nullptr);
    const ObjectID rock = firstOf(0);
    GameObject* r = GameObject::objectAddress(rock);
    r->move({{20 * 16 + 6, 44 * 16 + 6, 32}, WorldBaseID});
    ASSERT_TRUE(activeItemTriggerEnter(plate->thisID(), rock, rock));
    r->currentTAG = plate->thisID();
    EXPECT_EQ(plate->getState(), 1);
    activeItemTriggerLeave(plate->thisID(), rock, rock);
    EXPECT_EQ(plate->getState(), 0);
}

// Saved while the door opens, the game loads with the door still on its way.
TEST_F(DemoItemsTest, ASavedGameKeepsTheOpeningDoorAndItsLock) {
    ActiveItem* door = instanceAt(27, 17, ActiveItem::kindDoor);
    ASSERT_NE(door, nullptr);
    door->acceptLockToggle(Nothing, 1);
    door->use(Nothing);
    updateTileActivityTasks();
    writeSavedGame(1, "opening");
    const std::string tact = chunk(1, chunkId("TACT")), tags = chunk(1, chunkId("TAGS"));
    EXPECT_EQ(tact.size(), 5u);
    door->instance.flags |= ActiveItem::kLocked;
    readSavedGame(1);
    EXPECT_EQ(door->instance.flags & ActiveItem::kLocked, 0);
    writeSavedGame(2, "again");
    EXPECT_EQ(chunk(2, chunkId("TACT")), tact);
    EXPECT_EQ(chunk(2, chunkId("TAGS")), tags);
    updateTileActivityTasks();
    updateTileActivityTasks();
    EXPECT_EQ(door->getState(), 3);
}

}  // namespace
