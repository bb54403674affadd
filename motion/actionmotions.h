// The per-frame steps of the motions that act rather than move: talking,
// using and dropping, fighting, defending, taking a hit, dying and casting.
// The motion update calls the step of a task's family once a frame for every
// task of these types. A step ends its task itself (`MotionTask::remove`)
// when the motion is over, so the update only moves on to the next task.
#pragma once

class MotionTask;

// Talk (8); use and drop (17 to 24).
void actionMotionUpdate(MotionTask& task);
// Swings (25, 26), shots (27), wands (29), parries and blocks (30 to 32),
// dodges (33), hit reactions (34, 35) and death (36).
void combatMotionUpdate(MotionTask& task);
// Casting a spell (28).
void castMotionUpdate(MotionTask& task);
