// The per-frame motion update's steps and the helpers they share. The loop
// (`updateMotionTasks`) runs the step of each active task's type once a
// world step; a step ends its task with `MotionTask::remove`, or notes the
// task itself as the next one (`handleAgain`) to be run a second time in the
// same frame.
#pragma once

#include <cstdint>

#include "actors/record/actor.h"
#include "motion/actionmotions.h"
#include "motion/motion.h"
#include "world/map/tile.h"

// The long step of each direction, 0 (+u+v) round to 7 (+u): about three
// units, the unit step of objects/neighbours/world.h scaled.
constexpr TilePoint kDirectionSteps[8] = {{2, 2, 0},   {0, 3, 0},  {-2, 2, 0}, {-3, 0, 0},
                                          {-2, -2, 0}, {0, -3, 0}, {2, -2, 0}, {3, 0, 0}};

// Animations of the movements.
enum MotionAnimation : int16_t {
    animStand = 0,
    animWalk = 4,
    animRun = 5,
    animFall = 8,
    animJump = 10,
    animLand = 10,
    animLandHard = 14,
    animClimb = 15,
    animTurnGesture = 18,
    animStairsUp = 50,
    animStairsDown = 51,
};

// The task is run again in this frame, after the current step.
inline void handleAgain(MotionTask& task) {
    mTaskList.nextMT = &task;
}

// Turns the actor one eighth toward `dir`, the shorter way (four eighths
// apart turn downward); false when it already faces it.
bool turnOneEighth(Actor* actor, uint8_t dir);
// Eighths between two directions, 0 to 4.
int16_t turnDistance(uint8_t from, uint8_t to);

// Settles a moving object at `p`: false when it stands there (p possibly
// adjusted to the ground), true when its motion changed or it was moved.
bool groundCheck(MotionTask& task, TilePoint& p, TileSurface& surface);
// True when the centre actor has been put on a ladder at its next position.
bool centreActorLadderTest(Actor* actor, const TilePoint& p);
// A landing, a rise or a fall goes back to the walk it interrupted.
void resumeWalk(MotionTask& task);

// The movements: flights (1, 2), walks (4), climbs (6, 7), landings (9, 10),
// the jump (11), turns (12, 13), the rise (14) and the wait (16).
void ballisticMotion(MotionTask& task);
void walkMotion(MotionTask& task);
void climbMotion(MotionTask& task);
void landMotion(MotionTask& task);
void jumpMotion(MotionTask& task);
void turnMotion(MotionTask& task);
void turnTowardObjectMotion(MotionTask& task);
void riseMotion(MotionTask& task);
void waitMotion(MotionTask& task);
