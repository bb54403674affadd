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
    // Whether keys stack depends on the flags of the demo world's prototype, so the expected
    // counts below are chosen by this flag and not written as fixed numbers.
    const bool keyStacks = (object(key)->proto()->flags & protoMergeable) != 0;
    EXPECT_EQ(member<scriptObjGetID>(rock, {}), static_cast<int16_t>(rock));
    EXPECT_EQ(member<scriptObjGetChargeType>(rock, {}), rockProto->chargeType);
    EXPECT_EQ(member<scriptObjGetNameIndex>(rock, {}), 0);
    EXPECT_EQ(member<scriptObjSetNameIndex>(rock, {5}), 0);
    EXPECT_EQ(r->nameIndex, 5);
    EXPECT_EQ(member<scriptObjGetProto>(rock, {}), r->getProtoNum());
    EXPECT_EQ(member<scriptObjGetProtoClass>(rock, {}), rockProto->classNumber);
    EXPECT_EQ(member<scriptObjGetProtoScript>(rock, {}), rockProto->script);
    // An object without a class of its own answers its prototype's. Once the record's class is 1,
    // further down, the same built-in answers 1.
    EXPECT_EQ(member<scriptObjGetScriptClass>(rock, {}), rockProto->script);
    // The receiver's own class must be one that reaches the members.
    EXPECT_EQ(member<scriptObjSetScript>(rock, {kBuiltinLastExport}), 0);
    EXPECT_EQ(r->script, kBuiltinLastExport);
    r->script = 1;
    EXPECT_EQ(member<scriptObjGetScript>(rock, {}), 1);
    EXPECT_EQ(member<scriptObjGetScriptClass>(rock, {}), 1);
    // Back to 0, so that the rock is reached through its prototype's class again in the calls that
    // follow.
    r->script = 0;
    EXPECT_EQ(member<scriptObjGetContainmentSet>(chest, {}),
              static_cast<int16_t>(object(chest)->containmentSet()));
    // The count is the number of things in a stack, so a thing that does not stack counts as 1
    // whatever its massCount holds. The next built-in answers the raw field.
    EXPECT_EQ(member<scriptObjGetCount>(key, {}), keyStacks ? object(key)->massCount : 1);
    EXPECT_EQ(member<scriptObjGetMassCount>(key, {}), object(key)->massCount);
    EXPECT_EQ(member<scriptObjSetMassCount>(key, {7}), 0);
    EXPECT_EQ(object(key)->massCount, 7);
    // Setting the count works only on things that stack: then it answers 1 and stores the 3.
    // Otherwise it answers 0 and leaves the 7 written just before, which was chosen to tell the
    // two outcomes apart.
    EXPECT_EQ(member<scriptObjSetCount>(key, {3}), keyStacks ? 1 : 0);
    EXPECT_EQ(object(key)->massCount, keyStacks ? 3 : 7);
    EXPECT_EQ(member<scriptObjIsInUse>(rock, {}), 0);
    EXPECT_EQ(member<scriptObjRecharge>(rock, {}), 0);
    // Read before the change, because the setter answers the prototype the object had until then.
    // The change comes last in the test, since the checks above compare the rock with its first
    // prototype.
    const int16_t rockProtoNum = r->getProtoNum();
    EXPECT_EQ(member<scriptObjSetProto>(rock, {keyProto}), rockProtoNum);
    EXPECT_EQ(r->getProtoNum(), keyProto);
}

TEST_F(ObjectBuiltinTest, FlagBitsReadAndSet) {
    GameObject* r = object(rock);
    // The flags are written directly to give a known start, with bit 2 and bit 7 clear for the
    // setters to work on.
    r->objectFlags = isOpen | isLocked | isActivated;
    // The getters for bits 0, 1, 2 and 10 answer the flag's own mask and not 1, so a script must
    // test them against 0. The getter for bit 7 does answer 1.
    EXPECT_EQ(member<scriptObjGetFlagBit10>(rock, {}), isActivated);
    EXPECT_EQ(member<scriptObjGetFlagBit0>(rock, {}), isOpen);
    EXPECT_EQ(member<scriptObjGetFlagBit1>(rock, {}), isLocked);
    EXPECT_EQ(member<scriptObjGetFlagBit2>(rock, {}), 0);
    EXPECT_EQ(member<scriptObjSetFlagBit2>(rock, {1}), 0);
    EXPECT_EQ(member<scriptObjGetFlagBit2>(rock, {}), isImportant);
    EXPECT_EQ(member<scriptObjGetFlagBit7>(rock, {}), 0);
    // Any argument but 0 sets the flag: 5 leaves the same 1 as an answer that 1 would.
    EXPECT_EQ(member<scriptObjSetFlagBit7>(rock, {5}), 0);
    EXPECT_EQ(member<scriptObjGetFlagBit7>(rock, {}), 1);
    EXPECT_EQ(member<scriptObjSetFlagBit7>(rock, {0}), 0);
    EXPECT_EQ(member<scriptObjSetFlagBit2>(rock, {0}), 0);
    // The whole word is compared, which shows that setting and clearing two flags left the other
    // bits as they were.
    EXPECT_EQ(r->objectFlags, isOpen | isLocked | isActivated);
}

TEST_F(ObjectBuiltinTest, MovesCopiesAndTransfers) {
    GameObject* r = object(rock);
    EXPECT_EQ(member<scriptObjMove>(rock, {310, 290, 0}), 0);
    EXPECT_EQ(r->location, (TilePoint{310, 290, 0}));
    // Three arguments never turn an actor; four do.
    actor(kVillager)->currentFacing = 2;
    member<scriptObjMove>(kVillager, {344, 362, 0});
    EXPECT_EQ(+actor(kVillager)->currentFacing, 2);
    // Only the low three bits of the direction count: 13 is 8 + 5, so the actor faces 5.
    member<scriptObjMove>(kVillager, {344, 362, 0, 13});
    EXPECT_EQ(+actor(kVillager)->currentFacing, 5);
    // Direction 7 (+u) three units away from the chest, then six.
    EXPECT_EQ(member<scriptObjMoveRelative>(rock, {static_cast<int>(chest), 7, 3}), 0);
    EXPECT_EQ(r->location, (TilePoint{303, 300, 0}));
    // Direction 15 wraps to 7 in the same way. The distance is measured from the chest at u 300
    // and not from the rock's present place, so the result is 306 and not 309.
    member<scriptObjMoveRelative>(rock, {static_cast<int>(chest), 15, 6});
    EXPECT_EQ(r->location, (TilePoint{306, 300, 0}));
    EXPECT_EQ(r->IDParent(), kVillage);
    // The place is random, so each axis is checked on its own to lie within 20 of the centre
    // given.
    member<scriptObjMoveRandom>(rock, {500, 500, 0, 20});
    EXPECT_LE(std::abs(r->location.u - 500), 20);
    EXPECT_LE(std::abs(r->location.v - 500), 20);
    // Into the chest: a free cell of its grid; onto the ground: the place given.
    EXPECT_EQ(member<scriptObjTransfer>(rock, {static_cast<int>(chest), 1, 1, 1}), 0);
    EXPECT_EQ(r->IDParent(), chest);
    // With a world as the destination the three numbers are the exact place. This also takes the
    // rock out of the chest again, before the chest's contents are copied and counted below.
    member<scriptObjTransfer>(rock, {static_cast<int>(kVillage), 320, 330, 0});
    EXPECT_EQ(r->IDParent(), kVillage);
    EXPECT_EQ(r->location, (TilePoint{320, 330, 0}));

    const auto copy = static_cast<ObjectID>(member<scriptObjCopy>(rock, {}));
    ASSERT_NE(copy, Nothing);
    EXPECT_NE(copy, rock);
    EXPECT_EQ(object(copy)->getProtoNum(), r->getProtoNum());

    // The argument is the new holder of the copy, here the brother. What the chest holds is copied
    // along with it, each thing as a child of the new chest.
    const auto chestCopy = static_cast<ObjectID>(
        member<scriptObjCopyWithContents>(chest, {static_cast<int>(kTamrel)}));
    ASSERT_NE(chestCopy, Nothing);
    EXPECT_EQ(object(chestCopy)->IDParent(), kTamrel);
    int contents = 0;
    // Contents form a chain: childID gives the first thing, siblingID the next, and Nothing ends
    // it. Only the things directly in the chest are counted, not what lies in the bag.
    for (ObjectID id = object(chestCopy)->childID; id != Nothing; id = object(id)->siblingID)
        contents++;
    // The key, the rock, the coins and the bag.
    EXPECT_EQ(contents, 4);
}

TEST_F(ObjectBuiltinTest, AnObjectCannotBeMovedIntoItselfOrWhatItHolds) {
    EXPECT_EQ(failure([&] {
                  member<scriptObjTransfer>(chest, {static_cast<int>(chest), 0, 0, 0});
              }),
              "VERIFY failed in vaskfunc, line N: (destination != obj && !obj->isContaining( "
              "destination ))\n");
    // The key lies in the chest. If the chest went into the key, each would be inside the other
    // and a walk up the parents would have no end.
    EXPECT_EQ(failure([&] {
                  member<scriptObjTransfer>(chest, {static_cast<int>(key), 0, 0, 0});
              }),
              "VERIFY failed in vaskfunc, line N: (destination != obj && !obj->isContaining( "
              "destination ))\n");
    // Both parents are as before, so the check comes before anything is unlinked.
    EXPECT_EQ(object(key)->IDParent(), chest);
    EXPECT_EQ(object(chest)->IDParent(), kVillage);
    // A copy is new: it may go into the original or into what the original
    // holds.
    for (ObjectID holder : {chest, key}) {
        SCOPED_TRACE(holder);
        // Declared outside the function so that the id is still there after failure returns. An
        // empty report means the copy ran through, and the id shows that it made something.
        ObjectID copy = Nothing;
        EXPECT_EQ(failure([&] {
                      copy = static_cast<ObjectID>(
                          member<scriptObjCopyWithContents>(chest, {static_cast<int>(holder)}));
                  }),
                  "");
        EXPECT_NE(copy, Nothing);
    }
}

TEST_F(ObjectBuiltinTest, ContentsAreCountedAndUsedUp) {
    const int16_t rockProto = object(rock)->getProtoNum();
    EXPECT_EQ(member<scriptObjCountContents>(chest, {rockProto}), 1);
    // Using up is all or nothing: the chest holds one rock and two are wanted, so the answer is 0
    // and the one rock stays.
    EXPECT_EQ(member<scriptObjConsumeContents>(chest, {rockProto, 2}), 0);
    EXPECT_EQ(object(innerRock)->IDParent(), chest);
    // A second rock in the chest: asking for two takes both.
    member<scriptObjTransfer>(rock, {static_cast<int>(chest), 0, 0, 0});
    EXPECT_EQ(member<scriptObjCountContents>(chest, {rockProto}), 2);
    EXPECT_EQ(member<scriptObjConsumeContents>(chest, {rockProto, 2}), 1);
    EXPECT_EQ(member<scriptObjCountContents>(chest, {rockProto}), 0);
    // The key has another prototype than the one asked for, so it is passed over when the rocks
    // are taken.
    EXPECT_EQ(object(key)->IDParent(), chest);
}

// Two stacks of 2 rocks in the chest: a stack that holds exactly what is
// still needed goes whole, one that holds more gives up only the rest.
TEST_F(ObjectBuiltinTest, StacksAreUsedUpWholeWhenTheyHoldNoMoreThanIsNeeded) {
    const int16_t rockProto = object(rock)->getProtoNum();
    ProtoObj* p = object(rock)->proto();
    const uint16_t flags = p->flags;
    // The flag sits in the prototype that all these rocks share, so it changes every one of them.
    // The old flags are kept and put back at the end of the test.
    p->flags |= protoMergeable;
    // With two stacks of 2, a need of 1 leaves 1 and 2. A need of 2 takes one stack whole and
    // leaves the other, 3 takes one whole and one rock from the second, and 4 empties the chest of
    // rocks.
    const struct {
        int need;
        std::vector<int16_t> left;  // the counts of the stacks left
    } cases[] = {{1, {1, 2}}, {2, {2}}, {3, {1}}, {4, {}}};
    // The rock that lies in the chest from the start is moved out, so that only the two stacks
    // made below are counted and used up.
    object(innerRock)->move({object(rock)->getLocation(), kVillage});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.need);
        ObjectID stacks[2] = {};
        for (ObjectID& id : stacks) {
            // The copy is made straight into the chest. It gets its count of 2 only afterwards, so
            // the two copies together must give 4 before anything is taken.
            id = static_cast<ObjectID>(
                member<scriptObjCopyWithContents>(rock, {static_cast<int>(chest)}));
            ASSERT_NE(id, Nothing);
            object(id)->massCount = 2;
        }
        ASSERT_EQ(member<scriptObjCountContents>(chest, {rockProto}), 4);
        EXPECT_EQ(member<scriptObjConsumeContents>(chest, {rockProto, c.need}), 1);
        std::vector<int16_t> left;
        for (ObjectID id = object(chest)->childID; id != Nothing; id = object(id)->siblingID)
            if (object(id)->getProtoNum() == rockProto)
                left.push_back(object(id)->massCount);
        // Sorted because the order of the chain, and which stack is used first, do not matter to
        // the test.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left);
        // Only stacks still in the chest are deleted; those used up whole are already gone and
        // must not be deleted again. The next case then starts with no rocks in the chest.
        for (ObjectID id : stacks)
            if (object(id)->IDParent() == chest)
                object(id)->deleteObject();
    }
    p->flags = flags;
}

TEST_F(ObjectBuiltinTest, TimersAndSensorsOfTheReceiver) {
    // The first argument is the number the timer is later removed by. Adding answers 1, removing
    // 0.
    EXPECT_EQ(member<scriptObjAddTimer>(rock, {1, 10}), 1);
    EXPECT_EQ(member<scriptObjAddStdTimer>(rock, {2}), 1);
    EXPECT_EQ(member<scriptObjRemoveTimer>(rock, {1}), 0);
    EXPECT_EQ(member<scriptObjRemoveAllTimers>(rock, {}), 0);
    // A sensor takes its number, its range and then what it looks for, if the kind needs that. The
    // numbers 1 to 6 differ, so that removing 1 names a single sensor before the rest are cleared
    // together.
    EXPECT_EQ(member<scriptObjAddProtagonistSensor>(kVillager, {1, 100}), 1);
    EXPECT_EQ(
        member<scriptObjAddSpecificActorSensor>(kVillager, {2, 100, static_cast<int>(kTamrel)}), 1);
    EXPECT_EQ(member<scriptObjAddSpecificObjectSensor>(kVillager, {3, 100, static_cast<int>(rock)}),
              1);
    EXPECT_EQ(member<scriptObjAddActorPropertySensor>(kVillager, {4, 100, 1}), 1);
    EXPECT_EQ(member<scriptObjAddObjectPropertySensor>(kVillager, {5, 100, 1}), 1);
    EXPECT_EQ(member<scriptObjAddEventSensor>(kVillager, {6, 100, 1}), 1);
    EXPECT_EQ(member<scriptObjRemoveSensor>(kVillager, {1}), 0);
    EXPECT_EQ(member<scriptObjRemoveAllSensors>(kVillager, {}), 0);
    // The villager stands 20 from the chest; the brothers are far off.
    EXPECT_EQ(member<scriptObjCanSenseSpecificObject>(kVillager, {100, static_cast<int>(chest)},
                                                      "    pushword var[6]\n"),
              static_cast<int16_t>(chest));
    EXPECT_EQ(member<scriptObjCanSenseSpecificObject>(kVillager, {100, static_cast<int>(chest)},
                                                      "    pushword var[4]\n"),
              static_cast<int16_t>(kVillager));
    EXPECT_EQ(member<scriptObjCanSenseSpecificObject>(kVillager, {100, static_cast<int>(chest)}),
              1);
    // With a range of 2 the brother is not sensed, and the variable that would name him reads 0.
    EXPECT_EQ(member<scriptObjCanSenseSpecificActor>(kVillager, {2, static_cast<int>(kTamrel)},
                                                     "    pushword var[6]\n"),
              0);
    EXPECT_EQ(member<scriptObjCanSenseProtagonist>(kVillager, {2}), 0);
    // A property check that finds something names the sensor's owner.
    for (int k : {numberOf<scriptObjCanSenseActorProperty>(objectCFuncs),
                  numberOf<scriptObjCanSenseObjectProperty>(objectCFuncs)}) {
        // Whether anything with property 1 is near depends on the demo world, so the result of the
        // first call decides what the second, with the same arguments, must leave in var[4].
        const int16_t found = member(kVillager, k, {200, 1});
        EXPECT_EQ(member(kVillager, k, {200, 1}, "    pushword var[4]\n"),
                  found != 0 ? static_cast<int16_t>(kVillager) : 0);
    }
    EXPECT_EQ(
        failure([&] {
            member<scriptObjAddSpecificActorSensor>(kVillager, {2, 100, static_cast<int>(rock)});
        }),
        "VERIFY failed in vaskfunc, line N: (isActor( args[ 2 ] ))\n");
}

TEST_F(ObjectBuiltinTest, PrototypeOperationsRunOnTheReceiver) {
    // The chest opens for the brother; the key goes onto the ground and back.
    member<scriptObjUse>(chest, {static_cast<int>(kTamrel)});
    // The arguments are who drops it, the place it goes to and the point there. The key starts
    // inside the chest, so its parent changes to the world's id.
    EXPECT_EQ(member<scriptObjDrop>(
                  key, {static_cast<int>(kTamrel), static_cast<int>(kVillage), 302, 310, 0}),
              1);
    EXPECT_EQ(object(key)->IDParent(), kVillage);
    member<scriptObjDropOn>(key, {static_cast<int>(kTamrel), static_cast<int>(chest)});
    EXPECT_EQ(object(key)->IDParent(), chest);
    // The answers of this call and the next are not compared; the test asks only that they run
    // through on valid ids.
    member<scriptObjDropOnQuantity>(key, {static_cast<int>(kTamrel), static_cast<int>(chest), 1});
    member<scriptObjUseOn>(rock, {static_cast<int>(kTamrel), static_cast<int>(chest)});
    EXPECT_EQ(failure([&] {
                  member<scriptObjUseOnTAI>(rock, {static_cast<int>(kTamrel), 0x1FFF});
              }),
              "VERIFY failed in vaskfunc, line N: (ai)\n");
    EXPECT_EQ(failure([&] {
                  member<scriptObjDropOnTAI>(rock, {static_cast<int>(kTamrel), 0x1FFF,
                                                    static_cast<int>(kVillage), 0, 0, 0});
              }),
              "VERIFY failed in vaskfunc, line N: (ai)\n");
    // The beast is hurt by the blow and healed after.
    EXPECT_EQ(member<scriptObjAcceptDamage>(kBeast, {static_cast<int>(kTamrel), 5, 0}), 0);
    // Kept before the healing, so that the last check compares with the vitality after the blow.
    // The exact loss is left open: it only has to bring the beast below 20.
    const int hurt = actor(kBeast)->effStats.vitality;
    EXPECT_LT(hurt, 20);
    EXPECT_EQ(member<scriptObjAcceptHealing>(kBeast, {3}), 0);
    EXPECT_GT(+actor(kBeast)->effStats.vitality, hurt);
}

TEST_F(ObjectBuiltinTest, IdsOfNoObjectEndTheRunWithTheirCheck) {
    EXPECT_EQ(failure([&] {
                  member<scriptObjMoveRelative>(rock, {0x7FFF, 0, 0});
              }),
              "Invalid object ID: 32767!\n");
    // The 0 for the one who uses the rock raises no report here; the bad id of the target does.
    EXPECT_EQ(failure([&] {
                  member<scriptObjUseOn>(rock, {0, 0x7FFF});
              }),
              "Invalid object ID: 32767!\n");
    EXPECT_EQ(failure([&] { member<scriptObjSetProto>(rock, {-1}); }),
              "VERIFY failed in vaskfunc, line N: (args[ 0 ] >= 0)\n");
    EXPECT_EQ(failure([&] { member<scriptObjSetProto>(rock, {objectProtoCount}); }),
              "VERIFY failed in vaskfunc, line N: (args[ 0 ] < protoCount)\n");
}

// An enchantment is added with its word and duration, found and removed by
// its type and index whatever its amount; words out of range fail their
// checks.
TEST_F(ObjectBuiltinTest, EnchantmentsAreAddedFoundAndRemoved) {
    Actor* villager = actor(kVillager);
    // The four words are the type, the index within the type, the amount and the duration. The
    // answer is the id of a new object that holds the enchantment and lies in the villager like a
    // thing carried.
    const auto made =
        static_cast<ObjectID>(member<scriptObjAddEnchantment>(kVillager, {2, 6, -5, 30}));
    ASSERT_TRUE(isObject(made));
    EXPECT_EQ(object(made)->parentID, kVillager);
    // The first three words are packed into one: type 2 shifted by 13 is 0x4000, index 6 shifted
    // by 8 is 0x600, and the amount is stored with 128 added, so -5 becomes 123. The duration has
    // a field of its own, hitPoints.
    EXPECT_EQ(uint16_t(object(made)->massCount), 0x4600 + 123);
    EXPECT_EQ(object(made)->hitPoints, 30);
    // Index 6 of this type shows as bit 6 of the resistances in effect. The bit must be gone after
    // the removal below, so both calls bring the actor's effects up to date.
    EXPECT_TRUE(villager->effectiveResistance & 1u << 6);
    EXPECT_EQ(member<scriptObjFindEnchantment>(kVillager, {2, 6}), static_cast<int16_t>(made));
    EXPECT_EQ(member<scriptObjFindEnchantment>(kVillager, {2, 7}), 0);
    EXPECT_EQ(member<scriptObjRemoveEnchantment>(kVillager, {2, 6}), 1);
    EXPECT_FALSE(villager->effectiveResistance & 1u << 6);
    // Removing answers 1 only when something was found, so the second call for the same type and
    // index answers 0.
    EXPECT_EQ(member<scriptObjRemoveEnchantment>(kVillager, {2, 6}), 0);
    EXPECT_EQ(member<scriptObjFindEnchantment>(kVillager, {2, 6}), 0);
    // A rock has no place for one.
    EXPECT_EQ(member<scriptObjAddEnchantment>(rock, {5, 16, 1, 10}), 0);
    // The limits follow from the packed word: three bits hold the types 0 to 7 and five bits the
    // indexes 0 to 31. An amount of 128 would be stored as 256, too large for its byte, so -127 to
    // 127 is the range allowed.
    EXPECT_EQ(failure([&] {
                  member<scriptObjAddEnchantment>(kVillager, {8, 0, 0, 1});
              }),
              "VERIFY failed in effects, line N: (type<8)\n");
    EXPECT_EQ(failure([&] {
                  member<scriptObjRemoveEnchantment>(kVillager, {1, 32});
              }),
              "VERIFY failed in effects, line N: (damtyp<32)\n");
    EXPECT_EQ(failure([&] {
                  member<scriptObjAddEnchantment>(kVillager, {1, 0, 128, 1});
              }),
              "VERIFY failed in effects, line N: (damamt<128 && damamt>-128)\n");
    // Finding checks its words in the same way as adding, so a type of 8 is reported and not
    // answered with 0 as an enchantment that is not there.
    EXPECT_EQ(failure([&] {
                  member<scriptObjFindEnchantment>(kVillager, {8, 0});
              }),
              "VERIFY failed in effects, line N: (type<8)\n");
}

}  // namespace
