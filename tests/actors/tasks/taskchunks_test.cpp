// Task stacks and tasks in a saved game: TSTK and TASK save, load and save
// again identical with every id kept, empty chunks give empty pools, and
// corrupt chunks are read errors. The probe task stands for a built type.
#include <string>

#include "actors/actorstate.h"
#include "actors/tasks/task.h"
#include "core/files/lebytes.h"
#include "core/files/savefile.h"
#include "tests/actors/actorstore_fixture.h"
#include "tests/support/actors/probetask.h"
#include "tests/support/core/chunkfixture.h"

namespace {

class TaskChunksTest : public ActorStoreTest {
protected:
    // Three stacks with ids 1, 0 and 3 in list order (2 was freed), the
    // last with no task; the first stack's task owns a sub-task made after
    // it in a lower slot.
    void SetUp() override {
        ActorStoreTest::SetUp();
        ProbeTask::plugIn();
        // Out of the normal mode, where a stack would be an assignment's.
        for (int32_t i = 0; i < kResourceActors; i++)
            actorAt(i)->mode = modeAttack;
        TaskStack* s0 = newTaskStack(actorAt(kBeast), 1);
        TaskStack* s1 = newTaskStack(actorAt(kVillager), kTaskEvalRate);
        TaskStack* s2 = newTaskStack(actorAt(0), 1);
        TaskStack* s3 = newTaskStack(actorAt(kVillager + 1), 4);
        deleteTaskStack(s2);
        deleteTaskStack(s0);
        s0 = newTaskStack(actorAt(kBeast), 1);
        Task* gap = new ProbeTask(s1, 99);
        auto* bottom = new ProbeTask(s1, 7);
        delete gap;
        auto* sub = new (int16_t{0}) ProbeTask(s1, 8);
        bottom->subTaskID = getTaskID(sub);
        s1->setTask(bottom);
        s0->setTask(new ProbeTask(s0, 5));
        s1->evalCount = 3;
        for (TaskStack* s : {s0, s1, s3})
            setActorTaskStack(s->actor, s);
        actors = io.written(saveActors);
        stacks = io.written(saveTaskStacks);
        tasks = io.written(saveTasks);
    }
    void TearDown() override {
        ProbeTask::unplug();
        ActorStoreTest::TearDown();
    }

    void loadAll(const std::string& s, const std::string& t) {
        clearGameState();
        io.read(chunkId("ACTR"), actors, loadActors);
        io.read(chunkId("TSTK"), s, loadTaskStacks);
        io.read(chunkId("TASK"), t, loadTasks);
    }

    ChunkFixture io;
    std::string actors, stacks, tasks;
};

TEST_F(TaskChunksTest, StacksAndTasksSaveLoadAndSaveAgainIdenticalWithTheirIds) {
    EXPECT_EQ(stacks.size(), 2u + 10u * 3u);
    EXPECT_EQ(tasks.size(), 2u + 3u * (4u + 6u));
    loadAll(stacks, tasks);
    EXPECT_EQ(io.written(saveTaskStacks), stacks);
    EXPECT_EQ(io.written(saveTasks), tasks);

    const TaskStack* s = actorTaskStack(actorAt(kVillager));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(getTaskStackID(s), 1);
    EXPECT_EQ(s->evalCount, 3);
    auto* bottom = static_cast<ProbeTask*>(getTaskAddress(s->stackBottomID));
    EXPECT_EQ(bottom->stack, s);
    EXPECT_EQ(bottom->value, 7);
    EXPECT_EQ(static_cast<ProbeTask*>(activeTask(bottom->subTaskID))->value, 8);
    EXPECT_EQ(getTaskStackID(actorTaskStack(actorAt(kBeast))), 4);
    EXPECT_EQ(actorTaskStack(actorAt(0)), nullptr);
}

TEST_F(TaskChunksTest, EmptyOrMissingChunksLeaveEmptyPools) {
    loadAll("", "");
    EXPECT_EQ(firstTaskStackID(), NoTask);
    EXPECT_EQ(firstTaskID(), NoTask);
    // Stacks without their tasks keep no bottom task.
    loadAll(stacks, "");
    initTasks();
    EXPECT_EQ(actorTaskStack(actorAt(kVillager))->stackBottomID, NoTask);
}

std::string withWord(std::string chunk, size_t at, uint16_t value) {
    putLE16(reinterpret_cast<uint8_t*>(chunk.data()) + at, value);
    return chunk;
}

TEST_F(TaskChunksTest, CorruptChunksAreReadErrors) {
    // TSTK records: id, bottom, actor, count, rate at 2 + 10 * i. TASK
    // records: id, type, stack id, value, sub-task id at 2 + 10 * i.
    const struct {
        const char* what;
        std::string stacks, tasks;
    } cases[] = {
        {"a stack id beyond the pool", withWord(stacks, 2, 32), tasks},
        {"a stack id twice", withWord(stacks, 12, 1), tasks},
        {"a stack of no actor", withWord(stacks, 6, 5), tasks},
        {"an actor with two stacks", withWord(stacks, 16, actorIDOf(kVillager)), tasks},
        {"a bottom beyond the pool", withWord(stacks, 4, 64), tasks},
        {"stacks cut short", stacks.substr(0, stacks.size() - 1), tasks},
        {"stacks too long", stacks + "xx", tasks},
        {"a task id beyond the pool", stacks, withWord(tasks, 2, 64)},
        {"a task id twice", stacks, withWord(tasks, 12, 1)},
        {"a record of another type", stacks, withWord(tasks, 4, huntToKillTask)},
        {"a type beyond the types", stacks, withWord(tasks, 4, 18)},
        {"a task of a free stack", stacks, withWord(tasks, 6, 5)},
        {"a sub-task that is none", stacks, withWord(tasks, 10, 5)},
        {"a bottom that is another stack's task", stacks, withWord(tasks, 16, 2)},
        {"tasks cut short", stacks, tasks.substr(0, tasks.size() - 1)},
        {"tasks too long", stacks, tasks + "x"},
        {"a negative task count", stacks, withWord(tasks, 0, 0xFFFF)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(loadAll(c.stacks, c.tasks), SaveGameReadError);
    }
}

}  // namespace
