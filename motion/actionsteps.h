// The rules the action motions share: the actor a task moves, the facing
// toward what it acts on, the opening animation and the end of a timed
// action.
#pragma once

#include <cstdint>

#include "motion/motion.h"

// The animations of the action motions.
enum ActionAnimation : int16_t {
    animActionStand = 0,
    animDodge = 10,
    animTalkGesture = 16,
    animTwoHandedSwing = 19,  // to 24: swings 0 to 5
    animTwoHandedParry = 25,
    animOneHandedSwing = 26,  // and 27: swings 0 and 1
    animOneHandedParry = 28,
    animShieldBlock = 30,
    animFireLauncher = 32,
    animCast = 33,
    animWandAttack = 34,
    animHitReaction = 36,
    animStagger = 37,
    animDying = 38,
    animCorpse = 40,
};

// The actor of the task. A task of an action type whose object is not an
// actor (only a damaged saved game holds one) is ended, and the result is
// null.
Actor* actingActor(MotionTask& task);

// Starts the animation when the actor has an appearance and the animation
// is available: flag 0x0100 set, true. Otherwise flag 0x0100 cleared, false.
bool openAnimation(MotionTask& task, Actor* a, int16_t animation);
// Frames of the animation in the task's direction.
int16_t framesToward(const MotionTask& task, const Actor* a, int16_t animation);
// True while flag 0x0100 is set and the animation has not played out (one
// frame of it is played). The flag goes when the actor has no appearance.
bool animationHolds(MotionTask& task, Actor* a);
// The end of a timed action: with flag 0x0100 it ends when the animation
// has played out, the counter running down to -1 meanwhile; without it, it
// ends when the counter is 0 or less, else the counter runs down. True when
// the task has ended (result 0).
bool endTimedAction(MotionTask& task, Actor* a);
// Performs the spell the task casts through its skill prototype, at the
// active item, the place or the object aimed at; nothing when the task
// holds no spell.
void performCastSpell(MotionTask& task, ObjectID caster);
// Whether the motion of an attacker is a melee swing, and that task.
MotionTask* meleeSwingOf(GameObject* attacker);
