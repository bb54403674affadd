// The demo game for the tests of the task types: every actor gets out of
// the normal mode, so that no assignment hears of a task's end, and a test
// places actors and reads the motions its tasks start.
#pragma once

#include "actors/tasks/task.h"
#include "motion/motion.h"
#include "tests/actors/actorstore_fixture.h"
#include "world/map/tilegeometry.h"

class TaskTypesTest : public ActorStoreTest {
protected:
    // The two villagers: the one whose tasks are tried, and another.
    static constexpr int32_t kActor = kVillager;
    static constexpr int32_t kOther = kVillager + 1;

    void SetUp() override {
        ActorStoreTest::SetUp();
        for (int32_t i = 0; i < actorCount; i++)
            actorAt(i)->mode = modeAttack;
    }

    // A stack of actor i, made the actor's.
    static TaskStack* stackOf(int32_t i) {
        TaskStack* s = newTaskStack(actorAt(i), kTaskEvalRate);
        setActorTaskStack(actorAt(i), s);
        return s;
    }
    static MotionTask* motionOf(int32_t i) { return actorMoveTask(actorAt(i)); }
    // Moves actor i within its world.
    static void place(int32_t i, const TilePoint& p) {
        Actor* a = actorAt(i);
        a->move({p, a->IDParent()});
    }
    static TilePoint where(int32_t i) { return actorAt(i)->getLocation(); }
    // The tile of a place: the path finder takes a walk to the middle of the
    // tile it ends on.
    static TileCoords tileOf(const TilePoint& p) {
        return {int16_t(p.u >> kTileShift), int16_t(p.v >> kTileShift)};
    }
    static int16_t activeTaskCount() {
        int16_t n = 0;
        for (int16_t id = firstTaskID(); id != NoTask; id = nextTaskID(id))
            n++;
        return n;
    }
};
