// The rotating per-step update of the object store, its pause and the
// recycling of idle expendable objects.
#include <new>
#include <vector>

#include "core/random.h"
#include "objects/updates/objectupdates.h"
#include "tests/objects/objfixture.h"

namespace {

// Ids in the order their updateState ran, filled by both counting prototypes. It outlives a test,
// so each use starts with a clear.
std::vector<ObjectID> updated;

// Notes the call and leaves the object alone, so the rotation can be watched without side effects.
class CountingProto : public ProtoObj {
public:
    using ProtoObj::ProtoObj;
    bool updateState(ObjectID id) override {
        updated.push_back(id);
        return true;
    }
};

class CountingActorProto : public ActorProto {
public:
    using ActorProto::ActorProto;
    bool updateState(ObjectID id) override {
        updated.push_back(id);
        return true;
    }
};
// Elements behind actorProtos are stepped over by the size of ActorProto, so the derived class may
// add no data.
static_assert(sizeof(CountingActorProto) == sizeof(ActorProto));

class UpdateTest : public ObjectTest {
protected:
    // The position and the pause are globals; resetting them keeps one test's rotation out of the
    // next.
    void SetUp() override {
        ObjectTest::SetUp();
        replaceProto<CountingProto>(0);
        updated.clear();
        objectStateIndex = 0;
        objectStatesPaused = 0;
    }
    // A store of `count` objects of prototype 0 in the world.
    void fill(int16_t count) {
        // The old store is freed first, so pointers from obj() taken before a fill are no longer
        // valid. Records 0 to 3 are left unplaced.
        freeStores();
        makeStores(count);
        for (ObjectID id = 4; id < count; id++)
            place(id, 0, kWorld, {10, 10, 0});
    }
};

TEST_F(UpdateTest, OneObjectInAHundredIsUpdatedEachStepInTurn) {
    const struct {
        int16_t objects;
        size_t perStep;
    } cases[] = {{99, 0}, {100, 1}, {199, 1}, {250, 2}};
    // The share is a whole division by 100: 99 objects give 0, 199 give 1 and 250 give 2. Starting
    // at 10 keeps clear of the unplaced records and of the wrap.
    for (const auto& c : cases) {
        fill(c.objects);
        updated.clear();
        objectStateIndex = 10;
        updateObjectStates();
        EXPECT_EQ(updated.size(), c.perStep) << c.objects;
        EXPECT_EQ(objectStateIndex, int32_t(10 + c.perStep)) << c.objects;
    }
}

TEST_F(UpdateTest, ThePositionWrapsAndSkipsTheRecordsInNoHolder) {
    fill(250);
    // 250 objects make two turns a step, so four steps visit 249, then 0 to 6, and end at 7.
    objectStateIndex = 249;
    for (int step = 0; step < 4; step++)
        updateObjectStates();
    // Records 0 to 3 lie in no holder: they take their turn without an update.
    EXPECT_EQ(updated, (std::vector<ObjectID>{249, 4, 5, 6}));
    EXPECT_EQ(objectStateIndex, 7);
}

TEST_F(UpdateTest, OneActorInFiftyIsUpdatedEachStep) {
    const uint8_t part[kActorPartSize] = {};
    CountingActorProto actorKind(*objectProto(0), part);
    actorProtos = &actorKind;
    actorProtoCount = 1;
    // Raw bytes in which the records are built one by one, kActorRecordSize apart.
    std::vector<uint8_t> store(120 * kActorRecordSize);
    actorList = store.data();
    actorCount = 120;
    for (int i = 0; i < actorCount; i++) {
        auto* a = new (actorList + i * kActorRecordSize) GameObject();
        a->protoNum = 0;
        a->parentID = i == 1 ? ActorLimbo : kWorld;  // a spare actor is passed over
    }
    // With 49 actors the share is 49 / 50 = 0. With 120 it is 2, so two steps pass over indexes 0
    // to 3 and leave out the spare one at 1. The fixture's 64 objects are too few to add updates
    // of their own.
    for (const int16_t actors : {49, 120}) {
        actorCount = actors;
        actorStateIndex = 0;
        updated.clear();
        updateObjectStates();
        updateObjectStates();
        const std::vector<ObjectID> expected{ActorBaseID, ActorBaseID + 2, ActorBaseID + 3};
        EXPECT_EQ(updated, actors < 50 ? std::vector<ObjectID>{} : expected) << actors;
    }
    // The globals point at locals of this test and must be cleared before those go away and
    // TearDown runs.
    actorList = nullptr;
    actorCount = 0;
    actorProtos = nullptr;
    actorProtoCount = 0;
}

TEST_F(UpdateTest, APauseStopsTheRotation) {
    fill(200);
    pauseObjectStates();
    updateObjectStates();
    EXPECT_TRUE(updated.empty());
    EXPECT_EQ(objectStateIndex, 0);
    resumeObjectStates();
    objectStateIndex = 10;
    updateObjectStates();
    EXPECT_EQ(updated, (std::vector<ObjectID>{10, 11}));
    EXPECT_EQ(objectStateIndex, 12);
}

TEST_F(UpdateTest, OnlyIdleExpendableObjectsOnTheGroundAreRecycled) {
    // With 100 objects a step takes one record, so a position of 7 tests object 7 alone.
    fill(100);
    const struct {
        uint16_t flags;
        ObjectID holder;
        int16_t freeRecords;
        bool recycled;
    } cases[] = {{isExpendable, kWorld, 3, true},
                 {isExpendable, kWorld, 1, false},
                 {isExpendable | isActivated, kWorld, 3, false},
                 {0, kWorld, 3, false},
                 {isExpendable, 60, 3, false}};
    // Three free records give odds of 3 / 2 = 1, a certain recycling, so the result does not hang
    // on the random number. One free record gives 1 / 2 = 0, and nothing is recycled.
    for (const auto& c : cases) {
        GameObject* o = obj(7);
        // The object lies where the last case left it, perhaps in limbo, and has to leave that
        // chain before it is placed again.
        o->unlinkFromParent();
        place(7, 0, c.holder, {10, 10, 0})->objectFlags = c.flags;
        objectLimboCount = c.freeRecords;
        objectStateIndex = 7;
        updated.clear();
        updateObjectStates();
        EXPECT_EQ(o->parentID == ObjectLimbo, c.recycled) << c.flags << " " << c.freeRecords;
        // A recycled record is not updated.
        EXPECT_EQ(updated.empty(), c.recycled);
    }
}

// The chance is one in half the free records, at most one in 60: each seed's
// first random number decides, as the odds say.
TEST_F(UpdateTest, TheRecyclingChanceIsOneInHalfTheFreeRecordsAtMostSixty) {
    fill(100);
    const struct {
        int16_t freeRecords;
        int odds;
    } cases[] = {{200, 60}, {122, 60}, {119, 59}, {30, 15}, {3, 1}, {2, 1}};
    // Half of 122 is 61, held to 60; half of 119 rounds down to 59; 3 and 2 both give 1, which
    // recycles on any seed.
    for (const auto& c : cases) {
        int recycled = 0;
        for (uint32_t seed = 0; seed < 300; ++seed) {
            qzv2::srand(seed);
            const bool expected = qzv2::rand() % c.odds == 0;
            GameObject* o = obj(7);
            o->unlinkFromParent();
            place(7, 0, kWorld, {10, 10, 0})->objectFlags = isExpendable;
            objectLimboCount = c.freeRecords;
            objectStateIndex = 7;
            // The same seed again, since the draw for the expected value used up its first number.
            // An update that drew another number before deciding would break the match.
            qzv2::srand(seed);
            updateObjectStates();
            EXPECT_EQ(o->parentID == ObjectLimbo, expected) << c.freeRecords << " " << seed;
            recycled += o->parentID == ObjectLimbo;
        }
        // Guards against a run in which no seed recycles, where the comparison above would prove
        // little. At odds of 60, 300 seeds give about five.
        EXPECT_GT(recycled, 0) << c.freeRecords;
    }
}

}  // namespace
