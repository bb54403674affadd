// The actor built-ins of scripts that start a motion of the receiving actor:
// turning and walking. With bit 0 of their flags the thread waits for the
// motion's end, which hands it the motion's result; without it the call
// answers 1 at once.
#include "actors/builtins/actorbuiltin.h"
#include "core/errors/errors.h"
#include "motion/motion.h"
#include "objects/neighbours/world.h"
#include "script/builtinargs.h"
#include "script/threads.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "vaskfunc"

namespace {

// A living receiving actor; null for an object or a dead actor, which do
// not move.
Actor* movingActor() {
    Actor* a = builtinActor();
    return a != nullptr && !a->isDead() ? a : nullptr;
}

template <class Start>
int16_t startMotion(Actor* a, int16_t flags, Start start) {
    if ((flags & 1) == 0) {
        start();
        return 1;
    }
    waitForWakeUp(*currentThread);
    start();
    if (MotionTask* task = actorMoveTask(a))
        task->thread = threadID(currentThread);
    return 0;
}

int16_t directionTo(const Actor* a, int16_t id) {
    const auto obj = static_cast<ObjectID>(id);
    VERIFY_TEXT(isObject(obj) || isActor(obj), "isObject( args[ 0 ] ) || isActor( args[ 0 ] )");
    const TilePoint to = GameObject::objectAddress(obj)->location;
    return directionToward(a, to);
}

}  // namespace

int16_t scriptActorTurn(int16_t* args) {
    Actor* a = movingActor();
    if (a == nullptr)
        return 0;
    const auto dir = static_cast<int16_t>(args[0] & 7);
    return startMotion(a, args[1], [&] { MotionTask::turn(a, dir); });
}

int16_t scriptActorTurnToObject(int16_t* args) {
    Actor* a = movingActor();
    if (a == nullptr)
        return 0;
    const int16_t dir = directionTo(a, args[0]);
    return startMotion(a, args[1], [&] { MotionTask::turn(a, dir); });
}

int16_t scriptActorWalkTo(int16_t* args) {
    Actor* a = movingActor();
    if (a == nullptr)
        return 0;
    const TilePoint where{args[0], args[1], args[2]};
    const bool run = (args[3] & 2) != 0;
    return startMotion(a, args[3], [&] { MotionTask::walkToDirect(a, where, run); });
}
