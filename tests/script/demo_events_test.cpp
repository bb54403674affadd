// The demo world's script program on a new game: the villager's line, the
// chest's key, the rock's errand and the front door's lock.
#include <gtest/gtest.h>

#include "actors/record/actor.h"
#include "media/speech/speech.h"
#include "objects/prototypes/protos.h"
#include "script/missions.h"
#include "script/scriptres.h"
#include "tests/support/demo_game_test.h"
#include "world/activeitems/activeitem.h"
#include "world/map/tile.h"

namespace {

constexpr int16_t kRockProto = 0;
constexpr int16_t kKeyProto = 2;

class DemoEventsTest : public DemoGameTest {
protected:
    static bool use(ObjectID obj, ObjectID enactor) {
        return GameObject::protoAddress(obj)->use(obj, enactor);
    }
    static ObjectID firstOf(int16_t proto, ObjectID holder) {
        for (ObjectID id = object(holder)->childID; id != Nothing; id = object(id)->siblingID)
            if (object(id)->getProtoNum() == proto)
                return id;
        return Nothing;
    }
    static ObjectID worldObjectAt(const TilePoint& p) {
        for (ObjectID id = 0; id < static_cast<ObjectID>(objectCount); ++id)
            if (object(id)->IDParent() == WorldBaseID && object(id)->location == p)
                return id;
        return Nothing;
    }
};

// The villager's line, voiced with sample 1, is up at once; spoken to, he
// says it again.
TEST_F(DemoEventsTest, AVillagerSaysALineWhenUsedOrSpokenToAndOthersDoNot) {
    EXPECT_TRUE(use(kVillager, kTamrel));
    ASSERT_EQ(speechList.activeCount(), 1);
    const SpeechTask* line = speechList.current();
    EXPECT_EQ(line->speaker, kVillager);
    EXPECT_STREQ(line->text,
                 "Welcome, traveller. The road north is closed until the bridge is mended.");
    ASSERT_EQ(line->sampleCount, 1);
    EXPECT_EQ(line->sampleID[0], MAKE_ID('A', '0', '0', '1'));
    EXPECT_EQ(line->thread, -1);

    EXPECT_EQ(actor(kVillager)->actorProto()->useActor(kVillager, kTamrel), 1);
    EXPECT_EQ(speechList.activeCount(), 2);
    EXPECT_TRUE(use(kBeast, kTamrel));
    EXPECT_TRUE(use(kTamrel + 1, kTamrel));
    EXPECT_EQ(speechList.activeCount(), 2);
}

TEST_F(DemoEventsTest, TheChestGivesItsKeyOnTheFirstOpeningOnly) {
    const ObjectID chest = worldObjectAt({300, 300, 0});
    ASSERT_NE(chest, Nothing);
    ASSERT_NE(firstOf(kKeyProto, chest), Nothing);
    ProtoObj* proto = GameObject::protoAddress(chest);
    proto->open(chest, kTamrel);
    EXPECT_EQ(firstOf(kKeyProto, chest), Nothing);
    const ObjectID key = firstOf(kKeyProto, kTamrel);
    ASSERT_NE(key, Nothing);
    EXPECT_EQ(object(key)->massCount, 1);
    proto->close(chest, kTamrel);
    proto->open(chest, ActorBaseID + 1);
    EXPECT_EQ(firstOf(kKeyProto, ActorBaseID + 1), Nothing);
    EXPECT_EQ(firstOf(kKeyProto, kTamrel), key);
}

TEST_F(DemoEventsTest, ARocksErrandLaysARockAndTakesItAwayWhenItEnds) {
    const ObjectID rock = worldObjectAt({340, 280, 0});
    ASSERT_NE(rock, Nothing);
    EXPECT_TRUE(use(rock, kTamrel));
    const int16_t errand = findMission(rock);
    ASSERT_GE(errand, 0);
    const ActiveMission& mission = activeMissions[errand];
    ASSERT_EQ(mission.objectCount, 1);
    const ObjectID made = mission.objects[0];
    EXPECT_EQ(object(made)->getProtoNum(), kRockProto);
    EXPECT_EQ(object(made)->IDParent(), WorldBaseID);
    EXPECT_EQ(object(made)->location, (TilePoint{356, 280, 0}));
    EXPECT_TRUE(use(rock, kTamrel));
    EXPECT_EQ(findMission(rock), -1);
    EXPECT_EQ(object(made)->IDParent(), ObjectLimbo);
}

TEST_F(DemoEventsTest, TheFrontDoorsScriptLocksAndUnlocksIt) {
    ActiveItem* door = nullptr;
    const MapInfo& map = mapList[0];
    for (int16_t i = 0; i < map.activeCount; i++) {
        ActiveItem& item = map.activeItemList[i];
        if (item.itemType == activeTypeInstance && item.kind() == ActiveItem::kindDoor)
            door = &item;
    }
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(door->instance.flags & ActiveItem::kLocked);
    EXPECT_FALSE(door->acceptLockToggle(kTamrel, 2));
    EXPECT_TRUE(door->instance.flags & ActiveItem::kLocked);
    EXPECT_TRUE(door->acceptLockToggle(kTamrel, 1));
    EXPECT_FALSE(door->instance.flags & ActiveItem::kLocked);
    EXPECT_TRUE(door->acceptLockToggle(kTamrel, 1));
    EXPECT_TRUE(door->instance.flags & ActiveItem::kLocked);
}

}  // namespace
