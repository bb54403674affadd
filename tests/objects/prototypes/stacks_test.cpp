/*
 * Tests objects that share a cell or a count: stacks, which are one object with a massCount, and
 * piles, which are several objects in one cell of a container. In a pile the top member's z is the
 * number of members and the hidden ones have z 0; a lone object has z 1. Objects used up by a
 * merge or split go to limbo, and new ones come from there, so the fixture stocks limbo before
 * each test. The rest covers display names, stack sprites, charges, content totals and the search
 * for a free cell.
 */
#include <cstring>
#include <string>
#include <vector>

#include "core/files/lebytes.h"
#include "objects/prototypes/protoclasses.h"
#include "objects/store/names.h"
#include "tests/objects/droppable.h"
#include "tests/objects/objfixture.h"

namespace {

// The order matches the class numbers given to setProtos in SetUp; the values serve as prototype
// numbers.
enum Proto : int16_t { rock, chest, sword, arrow, wand, blade };
enum Name : uint16_t { noName, swordName, arrowName, wandName, longName };

class StackTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        freeProtos();
        // The chest gets class 21, a container, and the blade class 4, a melee weapon. The others
        // start as class 0, and three of those are replaced below.
        setProtos({0, 21, 0, 0, 0, 4});
        for (int16_t p : {rock, sword, arrow})
            replaceProto<DroppableProto>(p);
        objectProto(arrow)->flags = protoMergeable;
        objectProto(arrow)->nameIndex = arrowName;
        objectProto(arrow)->mass = 2;
        objectProto(sword)->nameIndex = swordName;
        objectProto(sword)->mass = 10;
        objectProto(wand)->nameIndex = wandName;
        objectProto(wand)->chargeType = 1;
        objectProto(wand)->maxCharges = 5;
        makeNames({"", "Sword", "Arrow", "Wand", "A rather long name"});
        // Objects from 50 up become the free stock that splits draw on. The tests number their own
        // objects below 50 to stay clear of it.
        for (ObjectID id = 50; id < objectCount; id++)
            place(id, -1, ObjectLimbo, {0, 0, 0});
        // Set by hand to agree with the loop above; merges are checked against this count.
        objectLimboCount = static_cast<int16_t>(objectCount - 50);
        place(4, chest, kWorld, {1000, 1000, 0});
        // One actor record, as a holder.
        actorCount = 1;
        actorList = static_cast<uint8_t*>(RMemAllocPtr(kActorRecordSize, nullptr, "actor"));
        // Only the GameObject at the start of the record is constructed. That is enough for an
        // actor that just holds things.
        new (actorList) GameObject();
    }
    void TearDown() override {
        RMemFreePtr(actorList);
        // The actor list is cleared together with its count, before the base fixture is torn down,
        // so that nothing there can follow a freed record.
        actorList = nullptr;
        actorCount = 0;
        RMemFreeHandle(nameList);
        nameList = nullptr;
        nameCount = 0;
        ObjectTest::TearDown();
    }

    // Builds the name table: one little-endian 16-bit offset for each name, then the names, each
    // ended by a zero byte. With the five names of SetUp the offsets take 10 bytes, so the empty
    // name is at 10, Sword at 11, Arrow at 17 and Wand at 23.
    static void makeNames(const std::vector<std::string>& names) {
        std::string bytes(2 * names.size(), '\0');
        for (size_t i = 0; i < names.size(); i++) {
            // The current size is where the next name will begin, so the offset is written before
            // the name is added. The data pointer is fetched anew each time because adding a name
            // can move the string's storage.
            putLE16(reinterpret_cast<uint8_t*>(bytes.data()) + 2 * i,
                    static_cast<uint16_t>(bytes.size()));
            bytes += names[i] + '\0';
        }
        nameList = RMemAllocHandleClear(bytes.size(), nullptr, "names");
        RMemLockHandle(nameList);
        std::memcpy(*nameList, bytes.data(), bytes.size());
        nameListSize = static_cast<uint32_t>(bytes.size());
        nameCount = static_cast<int16_t>(names.size());
    }
    GameObject* item(ObjectID id, int16_t proto, ObjectID holder, TilePoint at, int16_t count = 1) {
        GameObject* o = place(id, proto, holder, at);
        o->massCount = count;
        return o;
    }
    // Filling the buffer first makes the byte just past the given size a marker: it must still be
    // '#' afterwards. The size must therefore be less than 128.
    static std::string displayName(const GameObject* o, int8_t size, int16_t count) {
        char buffer[128];
        std::memset(buffer, '#', sizeof buffer);
        o->getDisplayName(buffer, size, count);
        EXPECT_EQ(buffer[size], '#') << "written past the size";
        return buffer;
    }
};

}  // namespace

// A count of -1 means the object's own massCount. A count above 1 has no effect on a single
// object: 7 asked of one arrow still gives the bare name. 255, as charges or as the maximum,
// leaves the charges out of the text.
TEST_F(StackTest, DisplayNamesTellChargesAndStackSizes) {
    struct Case {
        int16_t proto, count, massCount;
        uint8_t charges, maxCharges;
        int8_t size;
        const char* text;
    } cases[] = {
        {arrow, -1, 5, 0, 0, 40, "5 Arrows"},
        {arrow, 3, 5, 0, 0, 40, "3 Arrows"},
        {arrow, 1, 5, 0, 0, 40, "Arrow"},
        {arrow, 7, 1, 0, 0, 40, "Arrow"},
        {wand, -1, 1, 1, 5, 40, "Wand, 1 Charge"},
        {wand, -1, 1, 2, 5, 40, "Wand, 2 Charges"},
        {wand, -1, 1, 255, 5, 40, "Wand"},
        {wand, -1, 1, 3, 255, 40, "Wand"},
        // The text is cut to the buffer.
        {wand, -1, 1, 200, 5, 16, "Wand, 200 Charg"},
    };
    for (const Case& c : cases) {
        GameObject* o = item(5, c.proto, 4, {0, 0, 1}, c.massCount);
        o->charges = c.charges;
        objectProto(wand)->maxCharges = c.maxCharges;
        EXPECT_EQ(displayName(o, c.size, c.count), c.text);
        // The next case uses object 5 again, so it must first leave the chest's chain.
        o->unlinkFromParent();
    }
    // A chargeable stack shows its size in place of its charges.
    objectProto(arrow)->chargeType = 1;
    objectProto(arrow)->maxCharges = 5;
    GameObject* o = item(5, arrow, 4, {0, 0, 1}, 4);
    o->charges = 2;
    EXPECT_EQ(displayName(o, 40, -1), "4 Arrows");
    o->nameIndex = longName;
    // The finished text would be "4 A rather long names", 21 characters, yet a size of 28 is
    // refused: the check on the name's length asks for more room than the text itself needs.
    EXPECT_THROW(displayName(o, 28, -1), EngineError);
    // An index beyond the table gives a placeholder name, which is counted and made plural like
    // any other.
    o->nameIndex = 99;
    EXPECT_EQ(displayName(o, 40, -1), "4 Bad Name Indexs");
}

TEST_F(StackTest, StackSpriteStepsBySize) {
    GameObject* o = item(5, arrow, 4, {0, 0, 1}, 30);
    // The steps begin at 2, 10 and 25. A count of -1 uses the object's own 30, hence step 3.
    const int16_t expected[][2] = {{1, 0}, {2, 1}, {9, 1}, {10, 2}, {24, 2}, {25, 3}, {-1, 3}};
    for (const auto& [count, step] : expected)
        EXPECT_EQ(o->stackSpriteOffset(count), step) << count;
    EXPECT_EQ(item(6, sword, 4, {0, 1, 1})->stackSpriteOffset(30), 0);
    objectProto(arrow)->groundSprite = 10;
    // The step is added to the ground sprite: 10 + 3 for the stack's own 30, and 10 + 1 for a
    // count of 5.
    EXPECT_EQ(objectProto(arrow)->getOrientedSprite(o, 0, -1).number, 13);
    EXPECT_EQ(objectProto(arrow)->getOrientedSprite(o, 0, 5).number, 11);
}

// canMerge answers 0 for no, 1 for joining a pile and 2 for merging into a stack. The objects held
// by Nothing are the ones that ask; those numbered 5 to 11 are asked about.
TEST_F(StackTest, WhatCanJoinWhat) {
    item(5, sword, 4, {0, 0, 1});
    item(6, sword, 4, {0, 0, 0});
    item(7, blade, ActorBaseID, {0, 0, 1});
    item(8, blade, 4, {1, 0, 1});
    item(9, sword, kWorld, {10, 10, 0});
    item(10, arrow, 4, {1, 1, 1}, 5);
    item(11, chest, 4, {2, 0, 1});
    GameObject* sword2 = item(20, sword, Nothing, {0, 0, 0});
    GameObject* blade2 = item(21, blade, Nothing, {0, 0, 0});
    GameObject* arrows = item(22, arrow, Nothing, {0, 0, 0}, 3);
    GameObject* chest2 = item(23, chest, Nothing, {0, 0, 0});
    struct Case {
        const char* what;
        GameObject* o;
        ObjectID c;
        int16_t answer;
    } cases[] = {
        {"top of a pile", sword2, 5, 1},     {"hidden pile member", sword2, 6, 0},
        {"lying in a world", sword2, 9, 0},  {"weapon in an actor", blade2, 7, 0},
        {"weapon in a chest", blade2, 8, 1}, {"stack", arrows, 10, 2},
        {"containers never", chest2, 11, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.o->canMerge(obj(c.c)), c.answer) << c.what;
    // The prototype already has this name, so both stacks would read the same, but the objects'
    // own name fields are compared and now differ.
    arrows->nameIndex = arrowName;
    EXPECT_EQ(arrows->canMerge(obj(10)), 0) << "other name";
    // Each difference is undone before the next, so that every refusal has a single cause. The
    // object inside the stack comes last because it stays.
    arrows->nameIndex = 0;
    arrows->objectFlags = isImportant;
    EXPECT_EQ(arrows->canMerge(obj(10)), 0) << "other flags";
    arrows->objectFlags = isOpen;
    EXPECT_EQ(arrows->canMerge(obj(10)), 2) << "flags outside the stack's";
    item(12, rock, 10, {0, 0, 1});
    EXPECT_EQ(arrows->canMerge(obj(10)), 0) << "holding something";
}

TEST_F(StackTest, AFullGridTakesOnlyWhatJoinsAStack) {
    // The 32 cells are filled in order, so cell (u, v) holds object 10 + 4 * u + v. The arrows at
    // (7, 3) are object 41, and object 12 lies at (0, 2).
    ObjectID id = 10;
    for (int16_t u = 0; u < 8; u++)
        for (int16_t v = 0; v < 4; v++)
            item(id++, u == 7 && v == 3 ? arrow : rock, 4, {u, v, 1}, 6);
    GameObject* rock2 = item(5, rock, Nothing, {0, 0, 0});
    GameObject* arrows = item(6, arrow, Nothing, {0, 0, 0}, 3);
    TilePoint tp{0, 0, 0};
    GameObject* mergeObj = nullptr;
    EXPECT_FALSE(GameObject::placeInContainer(4, rock2, tp, false, nullptr));
    EXPECT_FALSE(GameObject::placeInContainer(4, arrows, tp, false, nullptr));
    // When merging is allowed, a full container can still take the arrows: the place returned is
    // that of the stack to join, and mergeObj tells the caller which one it is.
    ASSERT_TRUE(GameObject::placeInContainer(4, arrows, tp, true, &mergeObj));
    EXPECT_EQ(mergeObj, obj(41));
    EXPECT_EQ(tp, (TilePoint{7, 3, 1}));
    obj(12)->move({{0, 0, 0}, kWorld});
    ASSERT_TRUE(GameObject::placeInContainer(4, rock2, tp, false, nullptr));
    EXPECT_EQ(tp, (TilePoint{0, 2, 1}));
}

TEST_F(StackTest, StacksMergeSplitAndMove) {
    GameObject* big = item(5, arrow, Nothing, {0, 0, 0}, 30000);
    GameObject* target = item(6, arrow, 4, {0, 0, 1}, 5000);
    const int16_t freeBefore = objectLimboCount;
    // 30000 + 5000 does not fit a 16-bit count, so the stack stops at 32767. The object that was
    // merged is used up and goes to limbo.
    big->merge(target, 30000);
    EXPECT_EQ(target->massCount, 32767);
    EXPECT_EQ(big->parentID, ObjectLimbo);
    EXPECT_EQ(objectLimboCount, freeBefore + 1);

    GameObject* four = item(7, arrow, 4, {0, 1, 1}, 4);
    // Asking for more than there is yields what there is. The part is a different object, held by
    // nothing until the caller places it, and the emptied original goes to limbo.
    GameObject* part = four->extractCount(10);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->massCount, 4);
    EXPECT_EQ(part->parentID, Nothing);
    EXPECT_EQ(part->location, (TilePoint{0, 0, 0}));
    EXPECT_EQ(four->parentID, ObjectLimbo);

    GameObject* ten = item(8, arrow, 4, {1, 0, 1}, 10);
    // The object itself moves with the 3, keeping its number; a new object with the other 7 takes
    // its old cell and comes first on the chest's chain. A count of 0 is refused.
    ASSERT_TRUE(ten->moveLeavingRest({{50, 50, 0}, kWorld}, 3));
    EXPECT_EQ(ten->massCount, 3);
    EXPECT_EQ(ten->parentID, kWorld);
    GameObject* rest = obj(obj(4)->childID);
    EXPECT_EQ(rest->massCount, 7);
    EXPECT_EQ(rest->location, (TilePoint{1, 0, 1}));
    EXPECT_FALSE(item(9, sword, 4, {2, 0, 1})->moveLeavingRest({{50, 50, 0}, kWorld}, 0));
}

TEST_F(StackTest, PilesFormAndBreak) {
    GameObject* top = item(5, sword, 4, {1, 2, 1});
    GameObject* second = item(6, sword, kWorld, {10, 10, 0});
    GameObject* third = item(7, sword, kWorld, {12, 10, 0});
    ASSERT_TRUE(top->addToPile(ActorBaseID, 6));
    ASSERT_TRUE(top->addToPile(ActorBaseID, 7));
    // Starting from 1, each object added raises the top's z by one. The added ones take the top's
    // cell with z 0, whatever position they had in the world.
    EXPECT_EQ(top->location.z, 3);
    EXPECT_EQ(second->location, (TilePoint{1, 2, 0}));
    // Taking the top out makes the hidden member last on the chain the top.
    top->move({{10, 10, 0}, kWorld});
    EXPECT_EQ(top->location.z, 0);
    EXPECT_EQ(second->location.z, 2);
    EXPECT_EQ(third->location.z, 0);
    // Taking a hidden member out counts it off the top.
    third->move({{10, 10, 0}, kWorld});
    EXPECT_EQ(second->location.z, 1);
    // The pile is down to one member, so there is nothing left to leave.
    EXPECT_FALSE(second->leavePile());
}

TEST_F(StackTest, ANewKindLeavesTheCellOnlyForAPile) {
    GameObject* lone = item(5, rock, 4, {0, 0, 1});
    // An object alone in its cell can change kind where it lies, as no other member would be left
    // in a mixed pile.
    lone->setProtoNum(arrow);
    EXPECT_EQ(lone->location, (TilePoint{0, 0, 1}));
    EXPECT_EQ(lone->parentID, 4);

    GameObject* top = item(6, sword, 4, {1, 0, 2});
    GameObject* hidden = item(7, sword, 4, {1, 0, 0});
    // The rock can no longer share the cell with the sword, so the top counts down to 1 and the
    // rock looks for a cell of its own. (0, 0) is taken by the first object, and v is tried before
    // u, which gives (0, 1).
    hidden->setProtoNum(rock);
    EXPECT_EQ(top->location.z, 1);
    EXPECT_EQ(hidden->parentID, 4);
    EXPECT_EQ(hidden->location, (TilePoint{0, 1, 1}));
    EXPECT_EQ(hidden->proto(), objectProto(rock));
}

// resetCharges fills the object up to its prototype's maximum of 5. A charge count of 255 is not
// used up by spending. The rock, whose prototype was given no charge type, has no charge to spend.
TEST_F(StackTest, ChargesAreSpentUntilNoneAreLeft) {
    GameObject* w = item(5, wand, 4, {0, 0, 1});
    w->resetCharges();
    EXPECT_EQ(w->charges, 5);
    w->charges = 1;
    EXPECT_TRUE(w->hasCharge(0, 1));
    EXPECT_TRUE(w->deductCharge(0, 1));
    EXPECT_FALSE(w->hasCharge(0, 1));
    EXPECT_FALSE(w->deductCharge(0, 1));
    w->charges = 255;
    EXPECT_TRUE(w->deductCharge(0, 1));
    EXPECT_EQ(w->charges, 255);
    EXPECT_FALSE(item(6, rock, 4, {0, 1, 1})->hasCharge(0, 1));
}

TEST_F(StackTest, TotalsCountItemsOfTangibleContents) {
    item(5, arrow, 4, {0, 0, 1}, 7);
    item(6, chest, 4, {0, 1, 1});
    item(7, sword, 6, {0, 0, 1});
    objectProto(arrow)->bulk = 3;
    objectProto(chest)->bulk = 5;
    // Mass counts each arrow, 7 * 2, and reaches the sword inside the inner chest, 14 + 10 = 24.
    // Bulk is 7 * 3 plus the inner chest's own 5, 26 in all.
    EXPECT_EQ(obj(4)->totalContainedMass(), 7 * 2 + 10);
    EXPECT_EQ(obj(4)->totalContainedBulk(), 7 * 3 + 5);
}

// A skill or an enchantment looks for a cell in 20 rows of any holder, and in
// a container only its own kind takes a cell; other things keep to the
// container's own 8 rows.
TEST_F(ObjectTest, EnchantmentsSeeTwentyRowsAndOnlyTheirOwnKind) {
    // The test numbers objects up to 87, so the stores are made anew with room for 128, and the
    // prototypes are then replaced to match.
    freeStores();
    makeStores(128);
    freeProtos();
    setProtos({21, 8, 0});
    enum : int16_t { box, enchantment, stone };
    place(4, box, kWorld, {100, 100, 0});
    place(5, stone, 4, {0, 0, 1});
    // Twenty rows of four cells without (0, 0) make 79 enchantments, objects 6 to 84. The last of
    // them lies at (19, 3).
    ObjectID id = 6;
    for (int16_t u = 0; u < 20; u++)
        for (int16_t v = 0; v < 4; v++)
            if (u != 0 || v != 0)
                place(id++, enchantment, 4, {u, v, 1});
    const ObjectID last = ObjectID(id - 1);
    GameObject* more = place(id, enchantment, Nothing, {0, 0, 0});
    TilePoint tp{};
    ASSERT_TRUE(GameObject::placeInContainer(4, more, tp, false, nullptr));
    EXPECT_EQ(tp, (TilePoint{0, 0, 1}));  // the stone does not count
    place(id, enchantment, 4, tp);
    GameObject* another = place(ObjectID(id + 1), enchantment, Nothing, {0, 0, 0});
    // The eightieth enchantment has taken the stone's cell, so none of the 80 is left for this
    // kind.
    EXPECT_FALSE(GameObject::placeInContainer(4, another, tp, false, nullptr));
    GameObject* stone2 = place(ObjectID(id + 2), stone, Nothing, {0, 0, 0});
    // A stone does count the enchantments: with its own 8 rows full, it finds no place.
    EXPECT_FALSE(GameObject::placeInContainer(4, stone2, tp, false, nullptr));
    // Frees the very last cell, which shows that the search runs through all twenty rows.
    obj(last)->unlinkFromParent();
    ASSERT_TRUE(GameObject::placeInContainer(4, another, tp, false, nullptr));
    EXPECT_EQ(tp, (TilePoint{19, 3, 1}));
}
