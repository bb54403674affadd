// The task pools and the task update: the evaluation cadence, the ends of
// tasks and the deferred deletion of their stacks, pausing, and the pools'
// limits. The actors are the demo game's, out of the normal mode unless a
// case gives one an assignment.
#include <vector>

#include "actors/actorstate.h"
#include "actors/assignments/assignment.h"
#include "actors/tasks/task.h"
#include "tests/actors/actorstore_fixture.h"
#include "tests/support/actors/probetask.h"

namespace {

class TasksTest : public ActorStoreTest {
protected:
    void SetUp() override {
        ActorStoreTest::SetUp();
        ProbeTask::plugIn();
        for (int32_t i = 0; i < kResourceActors; i++)
            actorAt(i)->mode = modeAttack;
    }
    void TearDown() override {
        ProbeTask::unplug();
        ActorStoreTest::TearDown();
    }

    // A stack for actor i with a probe task at its bottom, made the actor's.
    static ProbeTask* probeOn(int32_t i, int16_t rate = kTaskEvalRate) {
        TaskStack* s = newTaskStack(actorAt(i), rate);
        auto* t = new ProbeTask(s, static_cast<int16_t>(i));
        s->setTask(t);
        setActorTaskStack(actorAt(i), s);
        return t;
    }
    static std::vector<int16_t> activeStacks() {
        std::vector<int16_t> ids;
        for (int16_t id = firstTaskStackID(); id != NoTask; id = nextTaskStackID(id))
            ids.push_back(id);
        return ids;
    }
};

TEST_F(TasksTest, EvaluationComesEveryRateReadyCallsAndUpdatesEveryReadyCall) {
    const struct {
        const char* what;
        int16_t rate;
        int busyCalls, readyCalls;
        int evaluations, updates;
    } cases[] = {
        {"rate 10", 10, 0, 25, 2, 25},
        {"rate 1", 1, 0, 5, 5, 5},
        // A busy actor's count waits where it was.
        {"busy first", 10, 7, 10, 1, 10},
        {"busy throughout", 10, 30, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        initTaskStacks();
        initTasks();
        probeOn(kVillager, c.rate);
        ProbeTask::evaluations = ProbeTask::updates = 0;
        actorAt(kVillager)->actionCounter = 1;
        for (int i = 0; i < c.busyCalls; i++)
            updateActorTasks();
        actorAt(kVillager)->actionCounter = 0;
        for (int i = 0; i < c.readyCalls; i++)
            updateActorTasks();
        EXPECT_EQ(ProbeTask::evaluations, c.evaluations);
        EXPECT_EQ(ProbeTask::updates, c.updates);
        cleanupTasks();
        cleanupTaskStacks();
    }
}

// A task that ends is stopped (its sub-tasks go with it) and frees its task
// slot at once, and its stack after the walk; the actor holds no stack
// afterwards.
TEST_F(TasksTest, AnEndedTaskIsDeletedAndItsStackFreedAfterTheWalk) {
    const struct {
        const char* what;
        int16_t rate;
        TaskResult evalResult, updateResult;
        int updates;
    } cases[] = {
        {"ends in its update", 10, taskNotDone, taskSucceeded, 1},
        // An evaluation that ends the task leaves no update in that call.
        {"ends in its evaluation", 1, taskSucceeded, taskNotDone, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        initTaskStacks();
        initTasks();
        ProbeTask* t = probeOn(kBeast, c.rate);
        t->evalResult = c.evalResult;
        t->updateResult = c.updateResult;
        ProbeTask::updates = ProbeTask::aborts = 0;
        updateActorTasks();
        EXPECT_EQ(ProbeTask::updates, c.updates);
        EXPECT_EQ(ProbeTask::aborts, 1);
        EXPECT_EQ(firstTaskID(), NoTask);
        EXPECT_TRUE(activeStacks().empty());
        EXPECT_EQ(+actorAt(kBeast)->curTask, 0u);
    }
}

TEST_F(TasksTest, AStackWithoutABottomTaskFailsAtTheFirstReadyCall) {
    TaskStack* s = newTaskStack(actorAt(kBeast), kTaskEvalRate);
    setActorTaskStack(actorAt(kBeast), s);
    EXPECT_EQ(s->update(), taskFailed);
    actorAt(kBeast)->actionCounter = 2;
    updateActorTasks();
    EXPECT_EQ(activeStacks(), std::vector<int16_t>{0});
    actorAt(kBeast)->actionCounter = 0;
    updateActorTasks();
    EXPECT_TRUE(activeStacks().empty());
}

// The first stack ends; while the walk goes on its slot stays active and is
// not handed out again, and a stack made during the walk is stepped in it.
TEST_F(TasksTest, AStackDeletedDuringTheWalkIsFreedOnlyAtItsEnd) {
    ProbeTask* ending = probeOn(kVillager);
    ending->updateResult = taskSucceeded;
    probeOn(kBeast);
    static bool endedStackStillActive;
    static int16_t madeDuringWalk;
    endedStackStillActive = false;
    madeDuringWalk = NoTask;
    ProbeTask::onUpdate = [](ProbeTask* t) {
        if (t->value != kBeast)
            return;
        endedStackStillActive = taskStackIsActive(0);
        TaskStack* s = newTaskStack(actorAt(kVillager + 1), kTaskEvalRate);
        madeDuringWalk = getTaskStackID(s);
        s->setTask(new ProbeTask(s, kVillager + 1));
        ProbeTask::onUpdate = nullptr;
    };
    ProbeTask::updates = 0;
    updateActorTasks();
    EXPECT_TRUE(endedStackStillActive);
    EXPECT_EQ(madeDuringWalk, 2);
    EXPECT_EQ(ProbeTask::updates, 3);
    EXPECT_EQ(activeStacks(), (std::vector<int16_t>{1, 2}));
    // The freed slot went to the tail of the free list.
    TaskStack* next = newTaskStack(actorAt(0), kTaskEvalRate);
    EXPECT_EQ(getTaskStackID(next), 3);
}

TEST_F(TasksTest, OneResumeUndoesAnyNumberOfPauses) {
    probeOn(kBeast);
    ProbeTask::updates = 0;
    pauseActorTasks();
    pauseActorTasks();
    updateActorTasks();
    EXPECT_EQ(ProbeTask::updates, 0);
    resumeActorTasks();
    updateActorTasks();
    EXPECT_EQ(ProbeTask::updates, 1);
}

// 32 stacks and 64 tasks; a slot given back is taken again last.
TEST_F(TasksTest, ThePoolsRunOutAndGiveBackTheirSlotsToTheTail) {
    std::vector<TaskStack*> stacks;
    while (TaskStack* s = newTaskStack(actorAt(0), 1))
        stacks.push_back(s);
    EXPECT_EQ(stacks.size(), static_cast<size_t>(numTaskStacks));
    std::vector<Task*> tasks;
    while (Task* t = new ProbeTask(stacks[0], 0))
        tasks.push_back(t);
    EXPECT_EQ(tasks.size(), static_cast<size_t>(numTasks));

    deleteTaskStack(stacks[4]);
    EXPECT_EQ(getTaskStackID(newTaskStack(actorAt(0), 1)), 4);
    delete tasks[9];
    delete tasks[3];
    EXPECT_EQ(getTaskID(new ProbeTask(stacks[0], 0)), 9);
    EXPECT_EQ(getTaskID(new ProbeTask(stacks[0], 0)), 3);
}

// A task is set only on its own stack; aborting an actor's task stops the
// bottom task and deletes it and the stack.
TEST_F(TasksTest, AbortingAnActorsTaskDeletesTaskAndStack) {
    ProbeTask* t = probeOn(kBeast);
    TaskStack* other = newTaskStack(actorAt(kVillager), 1);
    other->setTask(t);
    EXPECT_EQ(other->stackBottomID, NoTask);
    abortActorTask(actorAt(kBeast));
    EXPECT_EQ(ProbeTask::aborts, 1);
    EXPECT_EQ(+actorAt(kBeast)->curTask, 0u);
    EXPECT_EQ(activeTask(0), nullptr);
    EXPECT_EQ(activeStacks(), std::vector<int16_t>{1});
}

}  // namespace
