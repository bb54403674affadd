// The member built-ins of objects, called from assembled scripts on the
// demo world's things: what each answers and what it changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "objects/prototypes/protos.h"
#include "tests/script/builtins/builtinfixture.h"

namespace {

using ObjectBuiltinTest = BuiltinTest;

TEST_F(ObjectBuiltinTest, TheRecordsFieldsAnswerAndChange) {
    GameObject* r = object(rock);
    const ProtoObj* rockProto = r->proto();
    const int16_t keyProto = object(key)->getProtoNum();
    const bool keyStacks = (object(key)->proto()->flags & protoMergeable) != 0;
    EXPECT_EQ(member(rock, 0, {}), static_cast<int16_t>(rock));
    EXPECT_EQ(member(rock, 2, {}), rockProto->chargeType);
    EXPECT_EQ(member(rock, 7, {}), 0);
    EXPECT_EQ(member(rock, 8, {5}), 0);
    EXPECT_EQ(r->nameIndex, 5);
    EXPECT_EQ(member(rock, 9, {}), r->getProtoNum());
    EXPECT_EQ(member(rock, 11, {}), rockProto->classNumber);
    EXPECT_EQ(member(rock, 50, {}), rockProto->script);
    EXPECT_EQ(member(rock, 49, {}), rockProto->script);
    // The receiver's own class must be one that reaches the members.
    EXPECT_EQ(member(rock, 13, {9}), 0);
    EXPECT_EQ(r->script, 9);
    r->script = 1;
    EXPECT_EQ(member(rock, 12, {}), 1);
    EXPECT_EQ(member(rock, 49, {}), 1);
    r->script = 0;
    EXPECT_EQ(member(chest, 23, {}), static_cast<int16_t>(object(chest)->containmentSet()));
    EXPECT_EQ(member(key, 51, {}), keyStacks ? object(key)->massCount : 1);
    EXPECT_EQ(member(key, 53, {}), object(key)->massCount);
    EXPECT_EQ(member(key, 54, {7}), 0);
    EXPECT_EQ(object(key)->massCount, 7);
    EXPECT_EQ(member(key, 52, {3}), keyStacks ? 1 : 0);
    EXPECT_EQ(object(key)->massCount, keyStacks ? 3 : 7);
    EXPECT_EQ(member(rock, 59, {}), 0);
    EXPECT_EQ(member(rock, 1, {}), 0);
    const int16_t rockProtoNum = r->getProtoNum();
    EXPECT_EQ(member(rock, 10, {keyProto}), rockProtoNum);
    EXPECT_EQ(r->getProtoNum(), keyProto);
}

TEST_F(ObjectBuiltinTest, FlagBitsReadAndSet) {
    GameObject* r = object(rock);
    r->objectFlags = isOpen | isLocked | isActivated;
    EXPECT_EQ(member(rock, 25, {}), isActivated);
    EXPECT_EQ(member(rock, 26, {}), isOpen);
    EXPECT_EQ(member(rock, 27, {}), isLocked);
    EXPECT_EQ(member(rock, 28, {}), 0);
    EXPECT_EQ(member(rock, 29, {1}), 0);
    EXPECT_EQ(member(rock, 28, {}), isImportant);
    EXPECT_EQ(member(rock, 30, {}), 0);
    EXPECT_EQ(member(rock, 31, {5}), 0);
    EXPECT_EQ(member(rock, 30, {}), 1);
    EXPECT_EQ(member(rock, 31, {0}), 0);
    EXPECT_EQ(member(rock, 29, {0}), 0);
    EXPECT_EQ(r->objectFlags, isOpen | isLocked | isActivated);
}

TEST_F(ObjectBuiltinTest, MovesCopiesAndTransfers) {
    GameObject* r = object(rock);
    EXPECT_EQ(member(rock, 3, {310, 290, 0}), 0);
    EXPECT_EQ(r->location, (TilePoint{310, 290, 0}));
    // Three arguments never turn an actor; four do.
    actor(kVillager)->currentFacing = 2;
    member(kVillager, 3, {344, 362, 0});
    EXPECT_EQ(+actor(kVillager)->currentFacing, 2);
    member(kVillager, 3, {344, 362, 0, 13});
    EXPECT_EQ(+actor(kVillager)->currentFacing, 5);
    // Direction 7 (+u) three units away from the chest, then six.
    EXPECT_EQ(member(rock, 4, {static_cast<int>(chest), 7, 3}), 0);
    EXPECT_EQ(r->location, (TilePoint{303, 300, 0}));
    member(rock, 4, {static_cast<int>(chest), 15, 6});
    EXPECT_EQ(r->location, (TilePoint{306, 300, 0}));
    EXPECT_EQ(r->IDParent(), kVillage);
    member(rock, 6, {500, 500, 0, 20});
    EXPECT_LE(std::abs(r->location.u - 500), 20);
    EXPECT_LE(std::abs(r->location.v - 500), 20);
    // Into the chest: a free cell of its grid; onto the ground: the place given.
    EXPECT_EQ(member(rock, 5, {static_cast<int>(chest), 1, 1, 1}), 0);
    EXPECT_EQ(r->IDParent(), chest);
    member(rock, 5, {static_cast<int>(kVillage), 320, 330, 0});
    EXPECT_EQ(r->IDParent(), kVillage);
    EXPECT_EQ(r->location, (TilePoint{320, 330, 0}));

    const auto copy = static_cast<ObjectID>(member(rock, 24, {}));
    ASSERT_NE(copy, Nothing);
    EXPECT_NE(copy, rock);
    EXPECT_EQ(object(copy)->getProtoNum(), r->getProtoNum());

    const auto chestCopy = static_cast<ObjectID>(member(chest, 55, {static_cast<int>(kTamrel)}));
    ASSERT_NE(chestCopy, Nothing);
    EXPECT_EQ(object(chestCopy)->IDParent(), kTamrel);
    int contents = 0;
    for (ObjectID id = object(chestCopy)->childID; id != Nothing; id = object(id)->siblingID)
        contents++;
    // The key, the rock, the coins and the bag.
    EXPECT_EQ(contents, 4);
}

TEST_F(ObjectBuiltinTest, AnObjectCannotBeMovedIntoItselfOrWhatItHolds) {
    EXPECT_NE(failure([&] { member(chest, 5, {static_cast<int>(chest), 0, 0, 0}); }), "");
    EXPECT_NE(failure([&] { member(chest, 5, {static_cast<int>(key), 0, 0, 0}); }), "");
    EXPECT_EQ(object(key)->IDParent(), chest);
    EXPECT_EQ(object(chest)->IDParent(), kVillage);
    // A copy is new: it may go into the original or into what the original
    // holds.
    for (ObjectID holder : {chest, key}) {
        SCOPED_TRACE(holder);
        ObjectID copy = Nothing;
        EXPECT_EQ(failure([&] {
                      copy = static_cast<ObjectID>(member(chest, 55, {static_cast<int>(holder)}));
                  }),
                  "");
        EXPECT_NE(copy, Nothing);
    }
}

TEST_F(ObjectBuiltinTest, ContentsAreCountedAndUsedUp) {
    const int16_t rockProto = object(rock)->getProtoNum();
    EXPECT_EQ(member(chest, 108, {rockProto}), 1);
    EXPECT_EQ(member(chest, 107, {rockProto, 2}), 0);
    EXPECT_EQ(object(innerRock)->IDParent(), chest);
    // A second rock in the chest: asking for two takes both.
    member(rock, 5, {static_cast<int>(chest), 0, 0, 0});
    EXPECT_EQ(member(chest, 108, {rockProto}), 2);
    EXPECT_EQ(member(chest, 107, {rockProto, 2}), 1);
    EXPECT_EQ(member(chest, 108, {rockProto}), 0);
    EXPECT_EQ(object(key)->IDParent(), chest);
}

// Two stacks of 2 rocks in the chest: a stack that holds exactly what is
// still needed goes whole, one that holds more gives up only the rest.
TEST_F(ObjectBuiltinTest, StacksAreUsedUpWholeWhenTheyHoldNoMoreThanIsNeeded) {
    const int16_t rockProto = object(rock)->getProtoNum();
    ProtoObj* p = object(rock)->proto();
    const uint16_t flags = p->flags;
    p->flags |= protoMergeable;
    const struct {
        int need;
        std::vector<int16_t> left;  // the counts of the stacks left
    } cases[] = {{1, {1, 2}}, {2, {2}}, {3, {1}}, {4, {}}};
    object(innerRock)->move({object(rock)->getLocation(), kVillage});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.need);
        ObjectID stacks[2] = {};
        for (ObjectID& id : stacks) {
            id = static_cast<ObjectID>(member(rock, 55, {static_cast<int>(chest)}));
            ASSERT_NE(id, Nothing);
            object(id)->massCount = 2;
        }
        ASSERT_EQ(member(chest, 108, {rockProto}), 4);
        EXPECT_EQ(member(chest, 107, {rockProto, c.need}), 1);
        std::vector<int16_t> left;
        for (ObjectID id = object(chest)->childID; id != Nothing; id = object(id)->siblingID)
            if (object(id)->getProtoNum() == rockProto)
                left.push_back(object(id)->massCount);
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left);
        for (ObjectID id : stacks)
            if (object(id)->IDParent() == chest)
                object(id)->deleteObject();
    }
    p->flags = flags;
}

TEST_F(ObjectBuiltinTest, TimersAndSensorsOfTheReceiver) {
    EXPECT_EQ(member(rock, 32, {1, 10}), 1);
    EXPECT_EQ(member(rock, 33, {2}), 1);
    EXPECT_EQ(member(rock, 34, {1}), 0);
    EXPECT_EQ(member(rock, 35, {}), 0);
    EXPECT_EQ(member(kVillager, 36, {1, 100}), 1);
    EXPECT_EQ(member(kVillager, 37, {2, 100, static_cast<int>(kTamrel)}), 1);
    EXPECT_EQ(member(kVillager, 38, {3, 100, static_cast<int>(rock)}), 1);
    EXPECT_EQ(member(kVillager, 39, {4, 100, 1}), 1);
    EXPECT_EQ(member(kVillager, 40, {5, 100, 1}), 1);
    EXPECT_EQ(member(kVillager, 41, {6, 100, 1}), 1);
    EXPECT_EQ(member(kVillager, 42, {1}), 0);
    EXPECT_EQ(member(kVillager, 43, {}), 0);
    // The villager stands 20 from the chest; the brothers are far off.
    EXPECT_EQ(member(kVillager, 46, {100, static_cast<int>(chest)}, "    pushword var[6]\n"),
              static_cast<int16_t>(chest));
    EXPECT_EQ(member(kVillager, 46, {100, static_cast<int>(chest)}, "    pushword var[4]\n"),
              static_cast<int16_t>(kVillager));
    EXPECT_EQ(member(kVillager, 46, {100, static_cast<int>(chest)}), 1);
    EXPECT_EQ(member(kVillager, 45, {2, static_cast<int>(kTamrel)}, "    pushword var[6]\n"), 0);
    EXPECT_EQ(member(kVillager, 44, {2}), 0);
    // A property check that finds something names the sensor's owner.
    for (int k : {47, 48}) {
        const int16_t found = member(kVillager, k, {200, 1});
        EXPECT_EQ(member(kVillager, k, {200, 1}, "    pushword var[4]\n"),
                  found != 0 ? static_cast<int16_t>(kVillager) : 0);
    }
    EXPECT_NE(failure([&] { member(kVillager, 37, {2, 100, static_cast<int>(rock)}); }), "");
}

TEST_F(ObjectBuiltinTest, PrototypeOperationsRunOnTheReceiver) {
    // The chest opens for the brother; the key goes onto the ground and back.
    member(chest, 14, {static_cast<int>(kTamrel)});
    EXPECT_EQ(member(key, 17, {static_cast<int>(kTamrel), static_cast<int>(kVillage), 302, 310, 0}),
              1);
    EXPECT_EQ(object(key)->IDParent(), kVillage);
    member(key, 18, {static_cast<int>(kTamrel), static_cast<int>(chest)});
    EXPECT_EQ(object(key)->IDParent(), chest);
    member(key, 19, {static_cast<int>(kTamrel), static_cast<int>(chest), 1});
    member(rock, 15, {static_cast<int>(kTamrel), static_cast<int>(chest)});
    EXPECT_NE(failure([&] { member(rock, 16, {static_cast<int>(kTamrel), 0x1FFF}); }), "");
    EXPECT_NE(failure([&] {
                  member(rock, 20,
                         {static_cast<int>(kTamrel), 0x1FFF, static_cast<int>(kVillage), 0, 0, 0});
              }),
              "");
    // The beast is hurt by the blow and healed after.
    EXPECT_EQ(member(kBeast, 110, {static_cast<int>(kTamrel), 5, 0}), 0);
    const int hurt = actor(kBeast)->effStats.vitality;
    EXPECT_LT(hurt, 20);
    EXPECT_EQ(member(kBeast, 109, {3}), 0);
    EXPECT_GT(+actor(kBeast)->effStats.vitality, hurt);
}

TEST_F(ObjectBuiltinTest, IdsOfNoObjectEndTheRunWithTheirCheck) {
    EXPECT_NE(failure([&] {
                  member(rock, 4, {0x7FFF, 0, 0});
              }).find("Invalid object ID"),
              std::string::npos);
    EXPECT_NE(failure([&] { member(rock, 15, {0, 0x7FFF}); }), "");
    EXPECT_NE(failure([&] { member(rock, 10, {-1}); }), "");
    EXPECT_NE(failure([&] { member(rock, 10, {objectProtoCount}); }), "");
}

// An enchantment is added with its word and duration, found and removed by
// its type and index whatever its amount; words out of range fail their
// checks.
TEST_F(ObjectBuiltinTest, EnchantmentsAreAddedFoundAndRemoved) {
    Actor* villager = actor(kVillager);
    const auto made = static_cast<ObjectID>(member(kVillager, 56, {2, 6, -5, 30}));
    ASSERT_TRUE(isObject(made));
    EXPECT_EQ(object(made)->parentID, kVillager);
    EXPECT_EQ(uint16_t(object(made)->massCount), 0x4600 + 123);
    EXPECT_EQ(object(made)->hitPoints, 30);
    EXPECT_TRUE(villager->effectiveResistance & 1u << 6);
    EXPECT_EQ(member(kVillager, 58, {2, 6}), static_cast<int16_t>(made));
    EXPECT_EQ(member(kVillager, 58, {2, 7}), 0);
    EXPECT_EQ(member(kVillager, 57, {2, 6}), 1);
    EXPECT_FALSE(villager->effectiveResistance & 1u << 6);
    EXPECT_EQ(member(kVillager, 57, {2, 6}), 0);
    EXPECT_EQ(member(kVillager, 58, {2, 6}), 0);
    // A rock has no place for one.
    EXPECT_EQ(member(rock, 56, {5, 16, 1, 10}), 0);
    EXPECT_EQ(failure([&] {
                  member(kVillager, 56, {8, 0, 0, 1});
              }),
              "VERIFY failed in effects, line N: (type<8)\n");
    EXPECT_EQ(failure([&] {
                  member(kVillager, 57, {1, 32});
              }),
              "VERIFY failed in effects, line N: (damtyp<32)\n");
    EXPECT_EQ(failure([&] {
                  member(kVillager, 56, {1, 0, 128, 1});
              }),
              "VERIFY failed in effects, line N: (damamt<128 && damamt>-128)\n");
    EXPECT_EQ(failure([&] {
                  member(kVillager, 58, {8, 0});
              }),
              "VERIFY failed in effects, line N: (type<8)\n");
}

}  // namespace
