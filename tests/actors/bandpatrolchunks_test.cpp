// Band, patrol-route and attend tasks in TASK: each saves, loads and saves
// again identical with its sub-tasks, and corrupt records are read errors.
// The probe task stands for a wander sub-task.
#include <string>

#include "actors/actorstate.h"
#include "actors/tasks/attendtask.h"
#include "actors/tasks/bandtasks.h"
#include "actors/tasks/patroltask.h"
#include "core/files/lebytes.h"
#include "core/files/savefile.h"
#include "tests/actors/actorstore_fixture.h"
#include "tests/support/actors/probetask.h"
#include "tests/support/core/chunkfixture.h"

namespace {

class BandPatrolChunksTest : public ActorStoreTest {
protected:
    // The beast patrols (pausing, walking back along its route); a villager
    // follows a brother, wandering (task 2) toward its spot and attending
    // (task 3); the other villager follows him too, keeping off enemies with
    // no sub-task; the first brother attends the second.
    void SetUp() override {
        ActorStoreTest::SetUp();
        ProbeTask::plugIn();
        // Out of the normal mode, where a stack would be an assignment's.
        for (int32_t i = 0; i < kResourceActors; i++)
            actorAt(i)->mode = modeAttack;
        follower()->bandWith(actorAt(1));
        actorAt(kVillager + 1)->bandWith(actorAt(1));

        TaskStack* patrolling = stackOf(actorAt(kBeast));
        auto* patrol = new FollowPatrolRouteTask(
            patrolling, PatrolRouteIterator(0, 0, patrolRouteAlternate | patrolRouteRepeat, 3), 1);
        ++patrol->patrolIter;
        patrol->paused = 1;
        patrol->counter = 9;
        patrolling->setTask(patrol);

        TaskStack* following = stackOf(follower());
        auto* band = new BandTask(following);
        band->subTask = getTaskID(new ProbeTask(following, 3));
        band->flags = BandTask::huntWander;
        band->attend = getTaskID(new AttendTask(following, actorAt(1)));
        band->currentTarget = {515, -500, 16};
        band->targetEvaluateCtr = 1;
        following->setTask(band);

        TaskStack* avoiding = stackOf(actorAt(kVillager + 1));
        avoiding->setTask(new BandAndAvoidEnemiesTask(avoiding));
        TaskStack* attending = stackOf(actorAt(0));
        attending->setTask(new AttendTask(attending, actorAt(1)));

        actors = io.written(saveActors);
        bands = io.written(saveBands);
        stacks = io.written(saveTaskStacks);
        tasks = io.written(saveTasks);
    }
    void TearDown() override {
        ProbeTask::unplug();
        ActorStoreTest::TearDown();
    }

    static Actor* follower() { return actorAt(kVillager); }
    static TaskStack* stackOf(Actor* a) {
        TaskStack* s = newTaskStack(a, kTaskEvalRate);
        setActorTaskStack(a, s);
        return s;
    }
    void loadTasksOf(const std::string& t) {
        clearGameState();
        io.read(chunkId("ACTR"), actors, loadActors);
        io.read(chunkId("BAND"), bands, loadBands);
        io.read(chunkId("TSTK"), stacks, loadTaskStacks);
        io.read(chunkId("TASK"), t, loadTasks);
    }
    // The offset of the archive of the task in slot `id`, behind its id and
    // type words.
    size_t archiveOf(int16_t id) const {
        size_t at = 2;
        while (getLE16(bytes(at)) != uint16_t(id))
            at += 4 + recordSize(getTaskAddress(int16_t(getLE16(bytes(at)))));
        return at + 4;
    }
    const uint8_t* bytes(size_t at) const { return reinterpret_cast<const uint8_t*>(&tasks[at]); }
    std::string withWord(size_t at, uint16_t value) const {
        std::string t = tasks;
        putLE16(reinterpret_cast<uint8_t*>(t.data()) + at, value);
        return t;
    }

    ChunkFixture io;
    std::string actors, bands, stacks, tasks;
};

TEST_F(BandPatrolChunksTest, EachTaskSavesLoadsAndSavesAgainIdenticalWithItsSubTasks) {
    loadTasksOf(tasks);
    EXPECT_EQ(io.written(saveTasks), tasks);

    const TaskStack* s = actorTaskStack(follower());
    auto* band = static_cast<BandTask*>(getTaskAddress(s->stackBottomID));
    ASSERT_EQ(band->getType(), bandTask);
    EXPECT_EQ(recordSize(band), 14u);
    EXPECT_EQ(band->subTask, 2);
    EXPECT_EQ(band->attend, 3);
    EXPECT_EQ(static_cast<AttendTask*>(getTaskAddress(3))->obj, actorAt(1));
    EXPECT_EQ(band->currentTarget, (TilePoint{515, -500, 16}));

    auto* patrol = static_cast<FollowPatrolRouteTask*>(
        getTaskAddress(actorTaskStack(actorAt(kBeast))->stackBottomID));
    EXPECT_EQ(recordSize(patrol), 16u);
    EXPECT_EQ(patrol->patrolIter.waypoint, 2);
    EXPECT_EQ(patrol->patrolIter.flags,
              patrolRouteAlternate | patrolRouteRepeat | patrolRouteInAlternate);
    EXPECT_EQ(patrol->lastWayPoint, 1);
    EXPECT_EQ(patrol->counter, 9);
    Task* avoiding = getTaskAddress(actorTaskStack(actorAt(kVillager + 1))->stackBottomID);
    EXPECT_EQ(avoiding->getType(), bandAndAvoidEnemiesTask);
    EXPECT_EQ(recordSize(avoiding), 12u);
}

// Archives: the patrol's is the stack, its go-to, the iterator (route,
// waypoint, map and flags bytes), the last waypoint, the pause and its count;
// the band's the stack, flags, sub-task (with a flag), attend, spot and
// count; the attend's the stack and the object.
TEST_F(BandPatrolChunksTest, CorruptRecordsAreReadErrors) {
    ASSERT_NO_THROW(loadTasksOf(tasks));
    const int16_t patrol = actorTaskStack(actorAt(kBeast))->stackBottomID;
    const int16_t band = actorTaskStack(follower())->stackBottomID;
    const int16_t avoiding = actorTaskStack(actorAt(kVillager + 1))->stackBottomID;
    const int16_t attending = actorTaskStack(actorAt(0))->stackBottomID;
    const size_t bandAttend = archiveOf(band) + 5;
    std::string bothKinds = tasks;
    bothKinds[archiveOf(band) + 2] = char(BandTask::huntWander | BandTask::huntGoto);
    const struct {
        const char* what;
        std::string tasks;
    } cases[] = {
        {"a patrol's go-to that is none", withWord(archiveOf(patrol) + 2, 40)},
        {"a patrol's go-to that is an attend task", withWord(archiveOf(patrol) + 2, 3)},
        {"a band's wander that is an attend task", withWord(archiveOf(band) + 3, 3)},
        {"a band's attend that is a wander", withWord(bandAttend, 2)},
        {"a band's attend that is none", withWord(bandAttend, 40)},
        {"a band's attend that is another stack's bottom", withWord(bandAttend, attending)},
        {"a band's sub-task of both kinds", bothKinds},
        {"one attend task owned by two bands", withWord(archiveOf(avoiding) + 3, 3)},
        {"an attended object that is none", withWord(archiveOf(attending) + 2, 0x7000)},
        {"a band's record cut short", tasks.substr(0, archiveOf(band) + 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(loadTasksOf(c.tasks), SaveGameReadError);
    }

    SCOPED_TRACE("a band task of an actor that follows nobody");
    loadTasksOf(tasks);
    actorAt(kVillager + 1)->disband();
    actors = io.written(saveActors);
    bands = io.written(saveBands);
    EXPECT_THROW(loadTasksOf(tasks), SaveGameReadError);
}

}  // namespace
