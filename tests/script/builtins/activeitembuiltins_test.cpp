// The member built-ins of active items, called from assembled scripts on the
// demo village's items: the house's door (given the program's class of
// members) and the house's way out on the second map.
#include <gtest/gtest.h>

#include <string>

#include "objects/neighbours/script.h"
#include "tests/script/builtins/builtinfixture.h"
#include "world/activeitems/tileactivity.h"
#include "world/map/tile.h"

namespace {

// The members' numbers, as scripts call them.
enum Member {
    kGetID = 0,
    kSetState = 2,
    kChangeState = 3,
    kGetAssociationCount = 4,
    kGetAssociation = 5,
    kGetValueA = 6,
    kGetMassCount = 7,
    kGetValueB = 8,
    kGetValueC = 9,
    kSetFlagBit8 = 11,
    kGetFlagsLow = 12,
    kUse = 13,
    kWait = 14,
};

class ActiveItemBuiltinTest : public BuiltinTest {
protected:
    void SetUp() override {
        BuiltinTest::SetUp();
        door = instanceAt(27, 17, ActiveItem::kindDoor);
        ASSERT_NE(door, nullptr);
        door->scriptClassID = kProgramClass;
    }
    void TearDown() override {
        mapList[0].assocList = nullptr;
        mapList[0].assocCount = 0;
        BuiltinTest::TearDown();
    }

    // Member k of `item` with the arguments from the first; `below` is
    // pushed before them, where a built-in that reads past the words the
    // call passed would find it.
    int16_t call(const ActiveItem& item, int k, std::initializer_list<int> args,
                 uint8_t expected = 2, std::initializer_list<int> below = {}) {
        return run(pushWords(below) + pushWords(args) + "    mcall " + std::to_string(args.size()) +
                       ", " + std::to_string(kMemberMethodBase + k) + ", ref[-2, " +
                       std::to_string(item.thisID()) + "]\n",
                   expected);
    }
    int16_t call(int k, std::initializer_list<int> args, uint8_t expected = 2) {
        return call(*door, k, args, expected);
    }

    // The program's class whose methods reach the member built-ins.
    static constexpr uint16_t kProgramClass = 1;
    ActiveItem* door = nullptr;
};

// Words the call did not pass read as 0, not as what lies above them on
// the stack: none of one word, the last of three (the sound's string, which
// as -1 would fail its check).
TEST_F(ActiveItemBuiltinTest, ArgumentsTheCallLeftOutReadAsZero) {
    door->setState(1);
    call(*door, kSetState, {}, 2, {3});
    EXPECT_EQ(door->getState(), 0);
    call(*door, kSetFlagBit8, {}, 2, {1});
    EXPECT_EQ(door->instance.flags & ActiveItem::kLocked, 0);
    EXPECT_EQ(failure([&] { call(*door, kChangeState, {0, 2}, 2, {-1}); }), "");
    EXPECT_NE(TileActivityTask::find(door), nullptr);
    // Association 0 of the item's two, not 1.
    uint8_t words[] = {0x34, 0x12, 0xFF, 0xFF};
    void* block = words;
    mapList[0].assocList = &block;
    mapList[0].assocCount = 2;
    door->associationOffset = 0;
    door->numAssociations = 2;
    EXPECT_EQ(call(*door, kGetAssociation, {}, 2, {1}), 0x1234);
}

// The id carries the item's map above its index: the house's way out lies
// on the second map.
TEST_F(ActiveItemBuiltinTest, TheIdNamesTheMapAndTheIndex) {
    EXPECT_EQ(call(kGetID, {}), int16_t(door->thisID()));
    const MapInfo& house = mapList[1];
    ActiveItem* out = nullptr;
    for (int16_t i = 0; i < house.activeCount && out == nullptr; i++)
        if (house.activeItemList[i].itemType == activeTypeInstance)
            out = &house.activeItemList[i];
    ASSERT_NE(out, nullptr);
    out->scriptClassID = kProgramClass;
    EXPECT_EQ(call(*out, kGetID, {}),
              int16_t(makeActiveItemID(1, int16_t(out - house.activeItemList))));
}

// Each value member reads its own field of the record.
TEST_F(ActiveItemBuiltinTest, ValuesReadTheirFields) {
    door->instance.targetU = 0x8123;
    door->instance.targetV = 419;
    door->instance.targetZ = 200;
    door->instance.worldNum = 2;
    door->instance.flags = uint16_t(ActiveItem::kindDoor << ActiveItem::kKindShift |
                                    ActiveItem::kScriptLocked | ActiveItem::kLocked | 0x5A);
    const struct {
        int k;
        int16_t value;
    } cases[] = {
        {kGetValueA, int16_t(0x8123)}, {kGetMassCount, 419}, {kGetValueB, 200}, {kGetValueC, 2},
        {kGetFlagsLow, 0x5A},
    };
    for (const auto& c : cases)
        EXPECT_EQ(call(c.k, {}), c.value) << c.k;
}

// An association is read from the map's list at the item's offset; an
// index below 0, at the item's count or past the map's list fails its
// check.
TEST_F(ActiveItemBuiltinTest, AssociationsAreReadWithinTheItemsAndTheMapsLists) {
    EXPECT_EQ(call(kGetAssociationCount, {}), 0);
    uint8_t words[] = {0x11, 0x00, 0x34, 0x12, 0xFF, 0xFF};
    void* block = words;
    mapList[0].assocList = &block;
    mapList[0].assocCount = 3;
    door->associationOffset = 1;
    door->numAssociations = 2;
    EXPECT_EQ(call(kGetAssociationCount, {}), 2);
    EXPECT_EQ(call(kGetAssociation, {0}), 0x1234);
    EXPECT_EQ(call(kGetAssociation, {1}), -1);
    const std::string belowZero = "VERIFY failed in vaskfunc, line N: (args[ 0 ] >= 0)\n";
    const std::string pastCount =
        "VERIFY failed in vaskfunc, line N: (args[ 0 ] < ai->numAssociations)\n";
    EXPECT_EQ(failure([&] { call(kGetAssociation, {-1}); }), belowZero);
    EXPECT_EQ(failure([&] { call(kGetAssociation, {2}); }), pastCount);
    door->numAssociations = 3;
    EXPECT_EQ(failure([&] { call(kGetAssociation, {2}); }), pastCount);
}

// A change of state is made only of an instance, a check of the map's
// module: the door's group fails it.
TEST_F(ActiveItemBuiltinTest, AChangeOfStateOfAGroupFailsTheMapsCheck) {
    ActiveItem* group = door->getGroup();
    ASSERT_NE(group, nullptr);
    group->scriptClassID = kProgramClass;
    EXPECT_EQ(failure([&] {
                  call(*group, kChangeState, {0, 1});
              }),
              "VERIFY failed in tile, line N: (itemType == activeTypeInstance)\n");
}

// Use is the engine's: the locked door refuses and starts nothing, the
// unlocked one starts to open. Wait holds the thread while the door moves
// and returns at once when nothing moves it.
TEST_F(ActiveItemBuiltinTest, UseOpensTheUnlockedDoorAndWaitHoldsTheThreadWhileItMoves) {
    EXPECT_EQ(call(kWait, {}), 0);
    EXPECT_EQ(call(kUse, {int(kTamrel)}), 0);
    EXPECT_EQ(TileActivityTask::find(door), nullptr);
    door->instance.flags &= uint16_t(~ActiveItem::kLocked);
    EXPECT_EQ(call(kUse, {int(kTamrel)}), 1);
    ASSERT_NE(TileActivityTask::find(door), nullptr);
    call(kWait, {}, kScriptWaiting);
    EXPECT_NE(TileActivityTask::find(door)->activateThread, -1);
}

}  // namespace
