// The demo world's script program on a new game: the villager's line, the
// chest and the beast's body opened by the engine, the rock's errand and the
// front door's lock.
#include <gtest/gtest.h>

#include "actors/record/actor.h"
#include "media/speech/speech.h"
#include "objects/prototypes/protos.h"
#include "screens/containers/containernode.h"
#include "screens/dialogs/gamedialog.h"
#include "screens/dialogs/statusline.h"
#include "script/interp/machine.h"
#include "script/missions.h"
#include "script/scriptres.h"
#include "tests/support/demo/demo_game_test.h"
#include "tests/support/screen/shown_status_line.h"
#include "world/activeitems/activeitem.h"
#include "world/activeitems/tileactivity.h"
#include "world/map/tile.h"

namespace {

constexpr int16_t kRockProto = 0;
constexpr int16_t kKeyProto = 2;
constexpr int16_t kPotionProto = 6;
constexpr int16_t kCoinsProto = 17;
constexpr int16_t kBagProto = 18;
// The program's flag that the chest's plate has been read (its sixth data
// word): set, the chest's use shows no message box.
constexpr uint32_t kPlateRead = 10;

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
    // The village's one door, the house's front door; null when missing.
    static ActiveItem* frontDoor() {
        const MapInfo& map = mapList[0];
        for (int16_t i = 0; i < map.activeCount; i++) {
            ActiveItem& item = map.activeItemList[i];
            if (item.itemType == activeTypeInstance && item.kind() == ActiveItem::kindDoor)
                return &item;
        }
        return nullptr;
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

// Once its plate has been read, the chest's use is the engine's: the first
// opens it (its node to be shown), the next closes it. What it holds stays
// in it: the house's key (count 1, the door's code), a rock, twelve coins,
// and a bag with a potion.
TEST_F(DemoEventsTest, TheChestsUseOpensAndClosesItWithItsThingsInside) {
    const ObjectID chest = worldObjectAt({300, 300, 0});
    ASSERT_NE(chest, Nothing);
    setSpanWord(dataSpan().from(kPlateRead), 1);
    EXPECT_TRUE(use(chest, kTamrel));
    EXPECT_TRUE(object(chest)->objectFlags & isOpen);
    const ContainerNode* node = globalContainerList.findByType(chest, ContainerNode::physicalType);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->action & ContainerNode::actionShow);

    EXPECT_NE(firstOf(kRockProto, chest), Nothing);
    const ObjectID key = firstOf(kKeyProto, chest);
    ASSERT_NE(key, Nothing);
    EXPECT_EQ(object(key)->massCount, 1);
    const ObjectID coins = firstOf(kCoinsProto, chest);
    ASSERT_NE(coins, Nothing);
    EXPECT_EQ(object(coins)->massCount, 12);
    EXPECT_TRUE(object(coins)->proto()->flags & protoMergeable);
    const ObjectID bag = firstOf(kBagProto, chest);
    ASSERT_NE(bag, Nothing);
    EXPECT_NE(firstOf(kPotionProto, bag), Nothing);
    EXPECT_EQ(firstOf(kKeyProto, kTamrel), Nothing);

    EXPECT_TRUE(use(chest, kTamrel));
    EXPECT_FALSE(object(chest)->objectFlags & isOpen);
    EXPECT_TRUE(node->action & ContainerNode::actionDelete);
}

// The bag in the chest is a container of its own, opened by its use.
TEST_F(DemoEventsTest, TheBagOpensAsAContainerOfItsOwn) {
    const ObjectID bag = firstOf(kBagProto, worldObjectAt({300, 300, 0}));
    ASSERT_NE(bag, Nothing);
    EXPECT_TRUE(use(bag, kTamrel));
    EXPECT_NE(globalContainerList.findByType(bag, ContainerNode::physicalType), nullptr);
}

// The beast carries five coins. Alive, its use is the script's; dead, the
// engine opens its body, whose window shows them.
TEST_F(DemoEventsTest, TheDeadBeastsBodyOpensOnItsBelongings) {
    const ObjectID coins = firstOf(kCoinsProto, kBeast);
    ASSERT_NE(coins, Nothing);
    EXPECT_EQ(object(coins)->massCount, 5);
    EXPECT_TRUE(use(kBeast, kTamrel));
    EXPECT_EQ(globalContainerList.find(kBeast), nullptr);

    actor(kBeast)->effStats.vitality = 0;
    EXPECT_TRUE(use(kBeast, kTamrel));
    EXPECT_TRUE(actor(kBeast)->objectFlags & isOpen);
    const ContainerNode* node = globalContainerList.findByType(kBeast, ContainerNode::bodyType);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->action & ContainerNode::actionShow);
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
    ActiveItem* door = frontDoor();
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(door->instance.flags & ActiveItem::kLocked);
    EXPECT_FALSE(door->acceptLockToggle(kTamrel, 2));
    EXPECT_TRUE(door->instance.flags & ActiveItem::kLocked);
    EXPECT_TRUE(door->acceptLockToggle(kTamrel, 1));
    EXPECT_FALSE(door->instance.flags & ActiveItem::kLocked);
    EXPECT_TRUE(door->acceptLockToggle(kTamrel, 1));
    EXPECT_TRUE(door->instance.flags & ActiveItem::kLocked);
}

// A use of the locked door is refused: it stays closed, with no activity to
// open it, and the status line says that it is locked. Unlocked, a use
// starts its opening and says nothing.
TEST_F(DemoEventsTest, ALockedFrontDoorStaysClosedAndSaysSo) {
    ActiveItem* door = frontDoor();
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(door->instance.flags & ActiveItem::kLocked);
    ShownStatusLine shown;
    StatusLine& line = shown.line;

    EXPECT_FALSE(door->use(kTamrel));
    EXPECT_EQ(door->getState(), 0);
    EXPECT_EQ(TileActivityTask::find(door), nullptr);
    line.update();
    EXPECT_STREQ(line.isShowing() ? line.getText() : "", "The door is locked.");

    line.clear();
    door->instance.flags &= uint16_t(~ActiveItem::kLocked);
    EXPECT_TRUE(door->use(kTamrel));
    EXPECT_NE(TileActivityTask::find(door), nullptr);
    EXPECT_EQ(line.waiting(), 0);
    EXPECT_FALSE(line.isShowing());
}

}  // namespace
