#include <string>
#include <vector>

#include "objects/neighbours/world.h"
#include "objects/prototypes/protoclasses.h"
#include "objects/updates/sensors.h"
#include "objects/updates/timers.h"
#include "tests/objects/droppable.h"
#include "tests/objects/objfixture.h"
#include "world/map/tilegeometry.h"

namespace {

// Prototypes 0 rock, 1 chest (container), 2 key, 3 missile.
class ObjectLifeTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        replaceProto<DroppableProto>(2);
        for (ObjectID id = 40; id < objectCount; id++)
            place(id, -1, ObjectLimbo, {0, 0, 0});
        objectLimboCount = static_cast<int16_t>(objectCount - 40);
    }
    void TearDown() override {
        cleanupTimers();
        cleanupSensorLists();
        ObjectTest::TearDown();
    }
    // Takes every free record.
    static void useAllFree() {
        while (obj(ObjectLimbo)->childID != Nothing)
            GameObject::newObject();
    }
};

}  // namespace

TEST_F(ObjectLifeTest, NewObjectsComeFromTheFreeListThenFromIdleExpendables) {
    GameObject* o = GameObject::newObject();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->thisID(), objectCount - 1);
    EXPECT_EQ(o->parentID, Nothing);
    EXPECT_EQ(objectLimboCount, objectCount - 41);
    useAllFree();
    EXPECT_EQ(objectLimboCount, 0);
    EXPECT_EQ(GameObject::newObject(), nullptr);

    // Activated, held, holding or important objects are not expendable.
    place(4, 0, kWorld, {10, 10, 0})->objectFlags = isExpendable | isActivated;
    place(5, 1, kWorld, {10, 10, 0})->objectFlags = isExpendable;
    place(6, 0, 5, {0, 0, 1})->objectFlags = isExpendable;
    place(7, 0, kWorld, {10, 10, 0})->objectFlags = isImportant;
    EXPECT_EQ(GameObject::newObject(), nullptr);
    GameObject* idle = place(8, 0, kWorld, {10, 10, 0});
    idle->objectFlags = isExpendable;
    idle->massCount = 3;
    idle->nameIndex = 9;
    ASSERT_EQ(GameObject::newObject(), idle);
    EXPECT_EQ(idle->parentID, Nothing);
    EXPECT_EQ(idle->proto(), nullptr);
    EXPECT_EQ(idle->massCount, 0);
    EXPECT_EQ(idle->nameIndex, 0);
    EXPECT_EQ(ActiveItemID{idle->currentTAG}, NoActiveItem);
}

// With no free record, the copy of an idle expendable object must not take
// the record of the object it copies, nor of its new holder.
TEST_F(ObjectLifeTest, ACopyNeverRecyclesItsSource) {
    useAllFree();
    GameObject* source = place(4, 0, kWorld, {10, 10, 0});
    source->objectFlags = isExpendable;
    EXPECT_EQ(source->copy({{20, 20, 0}, kWorld}), Nothing);
    EXPECT_EQ(source->parentID, kWorld);
    place(5, 0, kWorld, {30, 30, 0})->objectFlags = isExpendable;
    EXPECT_EQ(source->copy({{20, 20, 0}, kWorld}), 5);
    EXPECT_EQ(obj(5)->location, (TilePoint{20, 20, 0}));
    // Nor the container it is copied into.
    obj(5)->objectFlags = 0;
    place(6, 1, kWorld, {40, 40, 0})->objectFlags = isExpendable;
    EXPECT_EQ(source->copy({{0, 0, 1}, 6}), Nothing);
    EXPECT_EQ(obj(6)->parentID, kWorld);
    EXPECT_EQ(obj(6)->childID, Nothing);
}

TEST_F(ObjectLifeTest, DeletedObjectsGoWhereTheirFlagsSay) {
    struct Case {
        uint16_t flags;
        ObjectID limbo;
        int16_t freeAdded, importantAdded;
    } cases[] = {
        {0, ObjectLimbo, 1, 0},
        {isImportant, ImportantLimbo, 0, 1},
        {isNoReuse, Nothing, 0, 0},
    };
    for (const Case& c : cases) {
        const int16_t freeBefore = objectLimboCount, importantBefore = importantLimboCount;
        GameObject* o = place(4, 0, kWorld, {10, 10, 0});
        o->objectFlags = c.flags;
        o->addTimer(1, 5);
        o->addProtagonistSensor(1, 20);
        const uint16_t deletions = demoCount(demoDeletions);
        o->deleteObject();
        EXPECT_EQ(demoCount(demoDeletions), deletions + 1) << c.flags;
        EXPECT_EQ(o->parentID, c.limbo) << c.flags;
        EXPECT_EQ(objectLimboCount - freeBefore, c.freeAdded) << c.flags;
        EXPECT_EQ(importantLimboCount - importantBefore, c.importantAdded) << c.flags;
        EXPECT_EQ(findTimerList(4), nullptr);
        EXPECT_EQ(getSensorList(o), nullptr);
        o->unlinkFromParent();
    }
}

TEST_F(ObjectLifeTest, DestroyingAChestDropsItsImportantKeyBesideIt) {
    place(4, 1, kWorld, {1000, 1000, 0});
    place(5, 0, 4, {0, 0, 1});
    place(6, 1, 4, {0, 1, 1});
    place(7, 2, 6, {0, 0, 1})->objectFlags = isImportant;
    place(8, 0, 6, {0, 1, 1});
    obj(4)->deleteObjectRecursive();
    for (ObjectID id : {4, 5, 6, 8})
        EXPECT_EQ(obj(id)->parentID, ObjectLimbo) << id;
    EXPECT_EQ(demoCount(demoDeletions), 4);
    GameObject* key = obj(7);
    EXPECT_EQ(key->parentID, kWorld);
    const int32_t d = quickMagnitude32(key->location.u - 1000, key->location.v - 1000);
    // 8 units out in one of eight directions, each axis off by -2 to 1.
    EXPECT_GE(d, 8 - 2);
    EXPECT_LE(d, (8 + 2) + (8 + 2) / 2);

    // An important object lying in a world stays; one in limbo stays aside.
    key->deleteObjectRecursive();
    EXPECT_EQ(key->parentID, kWorld);
    key->move({{0, 0, 1}, 5});
    const int16_t before = importantLimboCount;
    key->deleteObjectRecursive();
    EXPECT_EQ(key->parentID, ImportantLimbo);
    EXPECT_EQ(importantLimboCount, before + 1);
    EXPECT_EQ(demoCount(demoDeletions), 5);
}

// Where nothing fits beside the holder, the important object is kept aside,
// not lost inside the deleted holder: the key, as wide as the yard, is tried
// from 259 to 515 units out in the eight directions, and a rock 387 out in
// each lies within its reach of every place tried.
TEST_F(ObjectLifeTest, AnImportantObjectWithNoRoomBesideItsHolderIsKeptAside) {
    objectProto(2)->radius = 255;
    place(4, 1, kWorld, {1000, 1000, 0});
    place(7, 2, 4, {0, 0, 1})->objectFlags = isImportant;
    ObjectID rock = 10;
    for (const TilePoint& dir : kDirectionVectors)
        place(rock++, 0, kWorld, {int16_t(1000 + 387 * dir.u), int16_t(1000 + 387 * dir.v), 0});
    const int16_t before = importantLimboCount;
    obj(4)->deleteObjectRecursive();
    EXPECT_EQ(obj(4)->parentID, ObjectLimbo);
    EXPECT_EQ(obj(7)->parentID, ImportantLimbo);
    EXPECT_EQ(importantLimboCount, before + 1);
}

TEST_F(ObjectLifeTest, TimersAndSensorsOfOneIdReplaceEachOther) {
    GameObject* o = place(4, 0, kWorld, {10, 10, 0});
    EXPECT_TRUE(o->addEventSensor(1, 10, 3));
    EXPECT_TRUE(o->addSpecificObjectSensor(2, 10, 5));
    EXPECT_TRUE(o->addProtagonistSensor(1, 30));
    SensorList* list = getSensorList(o);
    ASSERT_NE(list, nullptr);
    std::vector<int16_t> ranges;
    for (Sensor* s = list->first(); s; s = SensorList::next(s))
        ranges.push_back(s->range);
    EXPECT_EQ(ranges, (std::vector<int16_t>{10, 30}));
    EXPECT_EQ(list->first()->datum, 5);
    EXPECT_TRUE(o->removeSensor(2));
    EXPECT_FALSE(o->removeSensor(2));
    EXPECT_TRUE(o->removeSensor(1));
    EXPECT_EQ(getSensorList(o), nullptr);
    // A one-off check attaches nothing.
    place(5, 0, kWorld, {40, 10, 0});
    ObjectID sensed = Nothing;
    EXPECT_TRUE(o->canSenseSpecificObject(sensed, 100, 5));
    EXPECT_EQ(sensed, 5);
    EXPECT_EQ(getSensorList(o), nullptr);
}
