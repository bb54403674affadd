// The rules the action motions share.
#include "motion/actionsteps.h"

#include "actors/record/actor.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/world.h"

Actor* actingActor(MotionTask& task) {
    Actor* a = asActor(task.object);
    if (!a)
        task.remove(motionInterrupted);
    return a;
}

// The cleared flag sends endTimedAction to its counter branch, so a timed action sets its own
// counter when this returns false.
bool openAnimation(MotionTask& task, Actor* a, int16_t animation) {
    if (actorHasAppearance(a) && a->isAnimationAvailable(animation)) {
        a->setAnimation(animation, 0);
        task.flags |= motionAnimating;
        return true;
    }
    task.flags &= uint16_t(~motionAnimating);
    return false;
}

int16_t framesToward(const MotionTask& task, const Actor* a, int16_t animation) {
    return a->animationFrames(animation, task.direction);
}

namespace {

// Asked anew each frame, so an actor that loses its appearance midway falls back to the counter.
bool keepsAnimating(MotionTask& task, Actor* a) {
    if (!actorHasAppearance(a))
        task.flags &= uint16_t(~motionAnimating);
    return task.flags & motionAnimating;
}

}  // namespace

bool animationHolds(MotionTask& task, Actor* a) {
    return keepsAnimating(task, a) && !a->nextAnimationFrame();
}

bool endTimedAction(MotionTask& task, Actor* a) {
    if (keepsAnimating(task, a)) {
        if (a->nextAnimationFrame()) {
            task.remove(motionInterrupted);
            return true;
        }
        // Stopping at -1 lets a caller's test for counter 0 hold in one frame only: from 2 the
        // frames see 2, 1, 0, then -1 until the animation ends.
        if (task.counter >= 0)
            task.counter--;
        return false;
    }
    // A counter of 3 runs down over three calls and the fourth, which finds 0, ends the task.
    if (task.counter <= 0) {
        task.remove(motionInterrupted);
        return true;
    }
    task.counter--;
    return false;
}

MotionTask* meleeSwingOf(GameObject* attacker) {
    const Actor* a = attacker ? asActor(attacker) : nullptr;
    MotionTask* t = a ? actorMoveTask(a) : nullptr;
    return t && t->isMelee() ? t : nullptr;
}
