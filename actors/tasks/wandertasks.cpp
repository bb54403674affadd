// Wandering tasks: phases of walking (0 to 255 updates) and standing (0 to
// 63), each the mean of two draws, starting with a walk. They end only when
// their owner deletes them.
#include "actors/tasks/wandertasks.h"

#include "actors/tasks/gototasks.h"
#include "actors/tasks/taskrefs.h"
#include "actors/tasks/tasktypes.h"
#include "core/files/chunkio.h"
#include "core/random.h"
#include "motion/motion.h"

namespace {

// Each draw is 0 to range - 1, so the mean stays in that range and middle values are likelier.
// With a range of 256, draws of 255 and 100 give 355 / 2 = 177.
int16_t meanOfTwo(int range) {
    const int a = qzv2::rand() % range;
    const int b = qzv2::rand() % range;
    return static_cast<int16_t>((a + b) / 2);
}

// The actor's walk when it is a wander walk with all of `flags`, else null.
MotionTask* wanderWalk(const Actor* a, uint16_t flags) {
    // All the bits asked for must be set, so asking for wander and tethered together rejects a
    // plain wander.
    MotionTask* m = actorMoveTask(a);
    return m && m->isWalking() && (m->flags & flags) == flags ? m : nullptr;
}

}  // namespace

WanderTask::WanderTask(TaskStack* s) : Task(s), paused(0), counter(meanOfTwo(256)) {}

// The base goes first, so the stack id is known to whatever follows. The order is the record's
// layout, the same for reading and writing.
void WanderTask::describe(ChunkIO& io) {
    Task::describe(io);
    io.field(paused);
    io.field(counter);
}

// A motion that is not a wander walk is left alone.
void WanderTask::abortTask() {
    if (MotionTask* m = wanderWalk(actor(), motionWander))
        m->finishWalking();
}

// The switch takes an update of its own: a walk with a count of 2 walks for two updates and turns
// to standing on the third. A phase drawn as 0 ends on the next update.
TaskResult WanderTask::update() {
    if (counter != 0) {
        counter--;
    } else if (paused == 0) {
        // Virtual, so a tethered wanderer also drops its go-to task here before it stands.
        abortTask();
        paused = 1;
        counter = meanOfTwo(64);
    } else {
        paused = 0;
        counter = meanOfTwo(256);
    }
    return paused == 0 ? wander() : taskNotDone;
}

// Starts a walk only when none is under way; otherwise each update would begin a new one.
TaskResult WanderTask::wander() {
    if (!wanderWalk(actor(), motionWander))
        MotionTask::wander(actor(), false);
    return taskNotDone;
}

TetheredWanderTask::TetheredWanderTask(TaskStack* s, int16_t u0, int16_t v0, int16_t u1, int16_t v1)
    : WanderTask(s), minU(u0), minV(v0), maxU(u1), maxV(v1) {}

// The base must run first, since it sets the stack under which the sub-task is claimed.
bool TetheredWanderTask::fixup() {
    return WanderTask::fixup() && claimSubTask(stack, gotoTether, {gotoRegionTask});
}

void TetheredWanderTask::describe(ChunkIO& io) {
    WanderTask::describe(io);
    // The owner comes from placeOwner because the stack pointer is not yet set while reading.
    io.rectangle(minU, minV, maxU, maxV, placeOwner());
    gotoTether = io.ref(FieldKind::TaskSlot, gotoTether, NoTask);
}

// While a go-to task exists it is the one ended; otherwise only a tethered wander walk is
// finished.
void TetheredWanderTask::abortTask() {
    if (gotoTether != NoTask)
        dropSubTask(gotoTether);
    else if (MotionTask* m = wanderWalk(actor(), motionWander | motionTethered))
        m->finishWalking();
}

// Compares the type and the rectangle only; the phase and the go-to task are passing state. The
// type is checked before the cast.
bool TetheredWanderTask::operator==(const Task& other) const {
    if (other.getType() != tetheredWanderTask)
        return false;
    const auto& t = static_cast<const TetheredWanderTask&>(other);
    return t.minU == minU && t.minV == minV && t.maxU == maxU && t.maxV == maxV;
}

TaskResult TetheredWanderTask::wander() {
    Actor* a = actor();
    const TilePoint loc = a->getLocation();
    // The upper bounds are exclusive: with minU 10 and maxU 20, u = 19 is inside and u = 20 is
    // outside.
    if (loc.u < minU || loc.u >= maxU || loc.v < minV || loc.v >= maxV) {
        // The go-to task is kept from update to update. If no slot was free the id stays NoTask,
        // and the next update tries again.
        if (gotoTether == NoTask)
            gotoTether = subTaskID(new GotoRegionTask(stack, minU, minV, maxU, maxV));
        // Its result is not used: the actor's own location decides when the way back is over.
        if (Task* g = subTaskOf(gotoTether))
            g->update();
        return taskNotDone;
    }
    // Back inside, the go-to task must end before the wander walk takes over.
    if (gotoTether != NoTask)
        dropSubTask(gotoTether);
    // A walk tethered to another rectangle does not count and is replaced, while one with the same
    // u and v bounds goes on undisturbed.
    const MotionTask* m = wanderWalk(a, motionWander);
    const TileRegion tether = m ? m->getTether() : TileRegion{};
    const bool sameTether = m && tether.min.u == minU && tether.min.v == minV &&
                            tether.max.u == maxU && tether.max.v == maxV;
    if (!sameTether)
        MotionTask::tetheredWander(a, {{minU, minV, 0}, {maxU, maxV, 0}}, false);
    return taskNotDone;
}

// Null when the pool is full, as the tasks' operator new then returns null.
Task* newTetheredWanderTask(TaskStack* stack, int16_t minU, int16_t minV, int16_t maxU,
                            int16_t maxV) {
    return new TetheredWanderTask(stack, minU, minV, maxU, maxV);
}
