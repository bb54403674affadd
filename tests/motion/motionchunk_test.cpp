// Chunk MOTN: motions of every saved kind saved, loaded and saved again
// alike; the sizes of walks with and without waypoints; damaged chunks
// refused.
#include <string>

#include "core/files/savefile.h"
#include "motion/motionstate.h"
#include "tests/motion/motionfixture.h"
#include "tests/support/core/chunkfixture.h"

namespace {

void put16(std::string& data, size_t at, uint16_t value) {
    data[at] = char(value & 0xFF);
    data[at + 1] = char(value >> 8);
}

class MotionChunkTest : public MotionTest {
protected:
    static std::string saved() { return ChunkFixture().written(saveMotionTasks); }
    void load(const std::string& data) { io.read(chunkId("MOTN"), data, loadMotionTasks); }

    ChunkFixture io;
};

TEST_F(MotionChunkTest, MotionsOfEveryKindSaveLoadAndSaveAgainAlike) {
    EXPECT_EQ(saved(), std::string(2, '\0'));
    ActiveItem* item = door();
    const Location there{{100, 200, 8}, WorldBaseID};
    // A walk along a path, with two of its four waypoints still ahead.
    MotionTask::walkTo(actor(kBrother), {300, 400, 0});
    MotionTask* walk = actorMoveTask(actor(kBrother));
    walk->pathCount = 4;
    walk->pathIndex = 2;
    for (int16_t i = 0; i < 4; i++)
        walk->pathList[i] = {int16_t(10 * i), int16_t(20 * i), 0};
    walk->thread = 3;
    // A tethered direction walk, a fall resuming a walk, a shot.
    MotionTask::tetheredWander(actor(kBrother + 1), {{0, 0, 0}, {64, 96, 0}});
    MotionTask* wander = actorMoveTask(actor(kBrother + 1));
    wander->flags |= motionDirectionWalk;
    wander->counter = 9;
    MotionTask::walkToDirect(actor(kBrother + 2), {40, 50, 0});
    MotionTask* fall = MotionTask::throwObject(actor(kBrother + 2), {1, -2, -3});
    fall->steps = 4;
    fall->uErrorTerm = 2;
    MotionTask::shootAt(obj(kFarRock), actor(kBrother), actor(kBeast), 12);
    MotionTask::throwObjectTo(obj(kRock), {500, 500, 0});
    MotionTask::dropObjectOnTAG(actor(kVillager), obj(kKey), item, there);
    MotionTask::castSpellAtTAG(actor(kVillager + 1), nullptr, item);
    actorMoveTask(actor(kVillager + 1))->motionType = motionCastSpell;
    MotionTask::shieldParry(actor(kBeast), obj(kChest), actor(kBrother))->defenceFlags = 1;
    actorMoveTask(actor(kBeast))->counter = 4;

    const std::string first = saved();
    // Count; walk 8+19+12 of waypoints; tethered direction walk 8+19+8+2;
    // fall 8+19+16; shot 8+20; throw 8+16; drop on item 8+3+2+8; cast 8+6+13;
    // shield parry 8+9.
    ASSERT_EQ(first.size(), 2u + 39 + 37 + 43 + 28 + 24 + 21 + 27 + 17);
    cleanupMotionTasks();
    EXPECT_EQ(actorMoveTask(actor(kBrother)), nullptr);
    load(first);
    EXPECT_EQ(mTaskList.activeCount(), 8);
    walk = actorMoveTask(actor(kBrother));
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->pathList[3], (TilePoint{30, 60, 0}));
    EXPECT_EQ(walk->thread, 3);
    EXPECT_EQ(walk->pathRequest, nullptr);
    EXPECT_EQ(actorMoveTask(actor(kBeast))->motionType, motionShieldParry);
    EXPECT_EQ(actorMoveTask(actor(kBeast))->indirectObject, obj(kChest));
    EXPECT_EQ(actorMoveTask(actor(kVillager))->useTAG, item);
    EXPECT_EQ(saved(), first);
}

TEST_F(MotionChunkTest, SavedDefencesAndWaitsKeepTheirKindAndCount) {
    const struct {
        const char* what;
        uint8_t type;
    } cases[] = {{"two-handed parry", motionTwoHandedParry},
                 {"one-handed parry", motionOneHandedParry},
                 {"shield parry", motionShieldParry},
                 {"wait", motionWait}};
    for (const auto& c : cases) {
        cleanupMotionTasks();
        MotionTask* t = c.type == motionWait ? MotionTask::wait(actor(kBeast))
                                             : MotionTask::twoHandedParry(actor(kBeast), obj(kRock),
                                                                          actor(kBrother));
        t->motionType = c.type;
        t->counter = 3;
        const std::string data = saved();
        cleanupMotionTasks();
        load(data);
        ASSERT_NE(actorMoveTask(actor(kBeast)), nullptr) << c.what;
        EXPECT_EQ(actorMoveTask(actor(kBeast))->motionType, c.type) << c.what;
        EXPECT_EQ(actorMoveTask(actor(kBeast))->counter, 3) << c.what;
    }
}

// A walk's index runs from 0 to its count: an index outside that range
// saves no waypoint and is refused when it is loaded.
TEST_F(MotionChunkTest, OnlyTheWaypointsAheadAreSaved) {
    const struct {
        int16_t index, count;
        size_t points;
        bool loads;
    } cases[] = {{0, 3, 3, true},   {2, 3, 1, true},   {3, 3, 0, true},   {-1, 3, 0, false},
                 {4, 3, 0, false},  {0, 0, 0, true},   {0, -1, 0, false}, {0, 16, 16, true},
                 {16, 16, 0, true}, {-1, -1, 0, false}};
    for (const auto& c : cases) {
        cleanupMotionTasks();
        MotionTask::walkToDirect(actor(kBeast), {10, 10, 0});
        actorMoveTask(actor(kBeast))->pathIndex = c.index;
        actorMoveTask(actor(kBeast))->pathCount = c.count;
        const std::string data = saved();
        EXPECT_EQ(data.size(), 2 + 8 + 19 + 6 * c.points) << c.index << " of " << c.count;
        cleanupMotionTasks();
        if (!c.loads) {
            EXPECT_THROW(load(data), SaveGameReadError) << c.index << " of " << c.count;
            continue;
        }
        load(data);
        EXPECT_EQ(actorMoveTask(actor(kBeast))->pathIndex, c.index);
    }
}

TEST_F(MotionChunkTest, AnEmptyChunkLeavesNoMotions) {
    MotionTask::wait(actor(kBeast));
    cleanupMotionTasks();
    load("");
    EXPECT_EQ(mTaskList.first(), nullptr);
}

TEST_F(MotionChunkTest, DamagedChunksAreReadErrors) {
    // A swing of the beast at the rock: its type at 2, thread at 4, object
    // at 8, direction at 10, swing at 11, target at 12; then a walk of a
    // brother without waypoints, its object at 22, its waypoint index at 37
    // and its waypoint count at 39.
    MotionTask::twoHandedSwing(actor(kBeast), obj(kRock));
    const std::string swing = saved();
    ASSERT_EQ(swing.size(), 2u + 8 + 6);
    MotionTask::walkToDirect(actor(kBrother), {10, 10, 0});
    const std::string two = saved();
    ASSERT_EQ(two.size(), 2u + 8 + 6 + 8 + 19);
    cleanupMotionTasks();
    struct Case {
        const char* what;
        std::string data;
        int at;  // -1: as it stands
        uint16_t value;
        int width;
    } cases[] = {
        {"short of the count", swing.substr(0, 1), -1, 0, 0},
        {"one byte short", swing.substr(0, swing.size() - 1), -1, 0, 0},
        {"one byte long", swing + "x", -1, 0, 0},
        {"more tasks than saved", swing, 0, 2, 2},
        {"negative count", swing, 0, 0xFFFF, 2},
        {"more tasks than the pool", swing, 0, 49, 2},
        {"an unknown kind", swing, 2, 37, 1},
        {"a thread beyond the table", swing, 4, 32, 2},
        {"no object", swing, 8, Nothing, 2},
        {"a world for the object", swing, 8, WorldBaseID, 2},
        {"an actor beyond the store", swing, 8, ActorBaseID + 500, 2},
        {"a ninth direction", swing, 10, 8, 1},
        {"a seventh swing", swing, 11, 6, 1},
        {"target beyond the store", swing, 12, 0x7000, 2},
        {"two tasks of one actor", two, 22, kBeast, 2},
        {"more waypoints than a path holds", two, 39, 17, 2},
        {"a negative waypoint count", two, 39, 0xFFFF, 2},
        {"a negative waypoint index", two, 37, 0xFFFF, 2},
        {"a waypoint index past the count", two, 37, 1, 2},
    };
    for (const Case& c : cases) {
        std::string data = c.data;
        if (c.width == 2)
            put16(data, size_t(c.at), c.value);
        else if (c.width == 1)
            data[size_t(c.at)] = char(c.value);
        bool refused = false;
        try {
            load(data);
        } catch (const SaveGameReadError&) {
            refused = true;
        }
        EXPECT_TRUE(refused) << c.what;
        cleanupMotionTasks();
    }
    // The records of a good chunk load after them.
    load(two);
    EXPECT_EQ(mTaskList.activeCount(), 2);
}

}  // namespace
