// The defences and what befalls the defender: parries and blocks timed
// against the attacker's swing, the dodge, the reactions to a hit, and
// death.
#include "actors/record/actor.h"
#include "core/random.h"
#include "motion/actionmotions.h"
#include "motion/actionsteps.h"
#include "motion/motionupdate.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/motion.h"
#include "objects/neighbours/world.h"
#include "world/map/terrain.h"
#include "world/map/tile.h"

namespace {

int16_t parryAnimation(uint8_t type) {
    switch (type) {
        case motionTwoHandedParry:
            return animTwoHandedParry;
        case motionOneHandedParry:
            return animOneHandedParry;
        default:
            return animShieldBlock;
    }
}

// A swing that strikes within `frames` frames; -1 (the swing has not begun)
// reads as never.
bool strikesWithin(const MotionTask& swing, uint16_t frames) {
    // The cast turns -1 into 65535, above the limits of 1 and 2 passed here.
    return uint16_t(swing.framesUntilStrike()) <= frames;
}

// Clearing the counter frees the actor at once, whatever is left of the busy time set when the
// defence began.
void endDefence(MotionTask& task, Actor* a) {
    a->actionCounter = 0;
    task.remove(motionInterrupted);
}

}  // namespace

void parryMotion(MotionTask& task) {
    Actor* a = actingActor(task);
    if (!a)
        return;
    // The setup runs on into the swing check below, so a parry whose attacker is no longer
    // swinging ends in its first frame.
    if (task.flags & motionReset) {
        if (task.directObject)
            task.direction = directionToward(a, task.directObject->getLocation());
        if (task.motionType == motionOneHandedParry)
            task.combatChoice = 0;
        const int16_t animation = parryAnimation(task.motionType);
        const int16_t frames =
            openAnimation(task, a, animation) ? framesToward(task, a, animation) : int16_t(2);
        // Busy for the turn, the animation and one frame more: a turn distance of 2 without an
        // animation gives 2 + 2 + 1 = 5.
        a->actionCounter = uint8_t(turnDistance(a->currentFacing, task.direction) + frames + 1);
        task.flags &= uint16_t(~motionReset);
    }
    const MotionTask* swing = meleeSwingOf(task.directObject);
    // Bit 1 splits the parry in two. Until it is set the actor turns one eighth a frame and the
    // opened animation is not advanced here; once the swing is at most one frame from its strike,
    // the bit is set and the animation plays from the next frame on.
    if (!(task.defenceFlags & 1)) {
        if (!swing) {
            endDefence(task, a);
            return;
        }
        turnOneEighth(a, task.direction);
        if (strikesWithin(*swing, 1))
            task.defenceFlags |= 1;
        return;
    }
    // animationHolds stands first because it also advances the animation, which must go on while
    // the swing lasts. The parry ends only when both are over.
    if (animationHolds(task, a) || swing)
        return;
    endDefence(task, a);
}

void dodgeMotion(MotionTask& task) {
    Actor* a = actingActor(task);
    if (!a)
        return;
    if (task.flags & motionReset) {
        const MotionTask* swing = meleeSwingOf(task.directObject);
        if (!swing) {
            endDefence(task, a);
            return;
        }
        // motionReset stays set while waiting, so this branch runs again each frame until the
        // swing is two frames or fewer from striking, or is gone.
        if (!strikesWithin(*swing, 2))
            return;
        int16_t frames = 0;
        if (actorHasAppearance(a) && a->isAnimationAvailable(animDodge))
            frames = a->setAnimation(animDodge, 0);
        if (frames > 0) {
            task.flags |= motionAnimating;
        } else {
            task.flags &= uint16_t(~motionAnimating);
            frames = 3;
        }
        // Without an animation, 3 frames give a counter of 2: the next calls see 2, 1 and 0, and
        // the last ends the dodge.
        task.counter = int16_t(frames - 1);
        a->actionCounter = uint8_t(frames + 1);
        task.flags &= uint16_t(~motionReset);
        return;
    }
    // While the animation plays on, a counter that endTimedAction took down to -1 is put back to
    // 0, so a running dodge is not left with a negative one.
    if (!endTimedAction(task, a) && (task.flags & motionAnimating) && task.counter < 0)
        task.counter = 0;
}

namespace {

// Half the time the hit pushes the actor one long step away from the
// attacker, onto the ground there (beyond a doorway, the nearest ground),
// when that place is free.
void pushAway(Actor* a, uint8_t fromAttacker) {
    // fromAttacker is the direction in which the attacker lies; adding 4 of the eight directions
    // gives the opposite one, so 6 becomes (6 + 4) & 7 = 2.
    const TilePoint to = groundedPlace(
        a, {a->getLocation() + kDirectionSteps[(fromAttacker + 4) & 7], a->IDParent()});
    if (checkBlocked(a, to) != blockageNone)
        return;
    TileSurface surface;
    TilePoint ground = to;
    // The height is taken from the ground at the new place, and the same call fills in the surface
    // that updateObjectTAG needs after the move.
    ground.z = objTileSlopeHeight(to, a, &surface);
    a->moveWithinParent(ground);
    updateObjectTAG(a, surface);
}

}  // namespace

void hitReactionMotion(MotionTask& task) {
    Actor* a = actingActor(task);
    if (!a)
        return;
    if (task.flags & motionReset) {
        if (task.directObject) {
            task.direction = directionToward(a, task.directObject->getWorldCoords());
            // The facing is set at once, not turned by eighths as in a parry, and pushAway relies
            // on this direction.
            a->currentFacing = task.direction;
        }
        const int16_t animation =
            task.motionType == motionAcceptHit ? animHitReaction : animStagger;
        const int16_t frames =
            openAnimation(task, a, animation) ? framesToward(task, a, animation) : int16_t(1);
        a->actionCounter = uint8_t(frames + 1);
        if ((qzv2::rand() & 1) && task.directObject)
            pushAway(a, task.direction);
        task.flags &= uint16_t(~motionReset);
        return;
    }
    // Without an animation this ends the task on the call after the setup.
    if (!animationHolds(task, a))
        task.remove(motionInterrupted);
}

void dieMotion(MotionTask& task) {
    Actor* a = actingActor(task);
    if (!a)
        return;
    // An actor with no dying animation falls through and dies in this same frame; otherwise later
    // calls wait here until the animation has played out.
    if (task.flags & motionReset) {
        task.flags &= uint16_t(~motionReset);
        if (openAnimation(task, a, animDying)) {
            a->actionCounter = kBusyUntilMotionEnds;
            return;
        }
    } else if (animationHolds(task, a)) {
        return;
    }
    a->actionCounter = 0;
    // The task ends before the actor's death, which may delete the actor.
    task.remove(motionInterrupted);
    // The possessions are dropped before the recursive delete, so that they are no longer with the
    // actor when it goes. An actor without this effect stays as a corpse.
    if (a->hasEffect(effectVanishesAtDeath)) {
        a->die();
        a->dropInventory();
        a->deleteObjectRecursive();
    } else {
        a->setAnimation(animCorpse, 0);
        a->die();
    }
}
