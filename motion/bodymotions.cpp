// The motions of an actor's body that do not travel: landing after a fall,
// the jump's take-off, turns, rising out of deep water and waiting; and the
// walk that a landing, a rise or a fall interrupted taking up again.
#include <cstdlib>

#include "motion/actionsteps.h"
#include "motion/motionupdate.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/world.h"

namespace {

constexpr int16_t kWaitFrames = 5;

// Starts an animation the motion then waits for: flag 0x0100 tells whether
// it runs (an actor without it has nothing to wait for).
void startAnimation(MotionTask& t, Actor* a, int16_t anim, uint8_t flags = 0) {
    if (a->isAnimationAvailable(anim) && a->setAnimation(anim, flags) > 0)
        t.flags |= motionAnimating;
    else
        t.flags &= ~motionAnimating;
}

// Whether the animation the motion waits for has played out; it advances by
// one frame.
bool animationDone(MotionTask& t, Actor* a) {
    return !(t.flags & motionAnimating) || a->nextAnimationFrame();
}

// Settles the object where it stands; false when it stands.
bool settle(MotionTask& t) {
    TileSurface surface{};
    TilePoint at = t.object->getLocation();
    return groundCheck(t, at, surface);
}

void resumeAndRunAgain(MotionTask& t) {
    resumeWalk(t);
    handleAgain(t);
}

}  // namespace

void resumeWalk(MotionTask& t) {
    Actor* a = asActor(t.object);
    t.motionType = t.resumeType;
    if (t.flags & motionPathFind) {
        t.changeTarget(t.finalTarget, t.flags & motionRun);
        return;
    }
    t.immediateLocation = t.finalTarget;
    t.flags |= motionReset;
    if (!(a && actorHasAnimation(a, animRun)))
        t.flags &= ~motionRun;
}

void landMotion(MotionTask& t) {
    Actor* a = asActor(t.object);
    if (t.flags & motionReset) {
        const int16_t anim = t.motionType == motionLand ? animLand : animLandHard;
        startAnimation(t, a, anim);
        if (t.flags & motionAnimating) {
            a->actionCounter = kBusyUntilMotionEnds;
            t.flags &= ~motionReset;
        } else if (t.resumeType == motionWalk) {
            resumeAndRunAgain(t);
        } else if (!settle(t)) {
            // Nothing to play and no walk to go back to: the landing is over.
            t.remove(motionInterrupted);
        }
        return;
    }
    const bool submerged = t.flags & motionSubmerged;
    if (animationDone(t, a) || submerged) {
        if (t.resumeType == motionWalk)
            resumeAndRunAgain(t);
        else if (!settle(t))
            t.remove(motionInterrupted);
        return;
    }
    if (t.resumeType == motionWalk && (t.flags & motionRun) && t.runDelay == 0)
        resumeAndRunAgain(t);
}

void jumpMotion(MotionTask& t) {
    Actor* a = asActor(t.object);
    if (t.flags & motionReset) {
        startAnimation(t, a, animJump);
        a->actionCounter = kBusyUntilMotionEnds;
        t.flags &= ~motionReset;
        return;
    }
    if (animationDone(t, a)) {
        t.motionType = motionThrown;
        a->setAnimation(animFall, 0);
    }
}

void turnMotion(MotionTask& t) {
    Actor* a = asActor(t.object);
    if (!a) {
        // Objects have no facing to turn.
        t.remove(motionCompleted);
        return;
    }
    if (t.flags & motionReset) {
        a->setAnimation(animStand, 0);
        t.flags &= ~motionReset;
    }
    if (!turnOneEighth(a, t.direction))
        t.remove(motionCompleted);
}

void turnTowardObjectMotion(MotionTask& t) {
    Actor* a = asActor(t.object);
    if (t.targetObj)
        t.direction = directionToward(a, t.targetObj->getLocation());
    if (t.flags & motionReset) {
        startAnimation(t, a, animTurnGesture);
        t.flags &= ~motionReset;
    }
    if (turnOneEighth(a, t.direction))
        return;
    if (!animationDone(t, a))
        return;
    // A spell without a mana colour is cast with this gesture, and goes off
    // as the gesture ends.
    performCastSpell(t, a->thisID());
    t.remove(motionCompleted);
}

void riseMotion(MotionTask& t) {
    Actor* a = asActor(t.object);
    TilePoint at = a->getLocation();
    if (at.z < t.immediateLocation.z) {
        at.z++;
        a->moveWithinParent(at);
        if (t.flags & motionAnimating) {
            t.flags ^= motionAnimating;
            a->nextAnimationFrame();
        } else {
            t.flags |= motionAnimating;
        }
        return;
    }
    const TilePoint d = t.finalTarget - at;
    if (distance2D(d) < 17) {
        t.remove(motionInterrupted);
        return;
    }
    t.motionType = t.resumeType;
    t.flags |= motionReset;
    handleAgain(t);
}

void waitMotion(MotionTask& t) {
    if (t.flags & motionReset) {
        t.counter = kWaitFrames;
        t.flags &= ~motionReset;
        return;
    }
    if (t.counter-- == 1)
        t.remove(motionInterrupted);
}
