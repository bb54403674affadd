// The per-frame steps of the motions that act rather than move: talking,
// using and dropping, fighting, defending, taking a hit, dying and casting.
// The motion update runs the step of a task's family once a world step for
// every task of these types. A step ends its task itself
// (`MotionTask::remove`) when the motion is over.
#pragma once

class MotionTask;

// Talk (8).
void talkMotion(MotionTask& task);
// Use and drop (17 to 24).
void useAndDropMotion(MotionTask& task);
// Melee swings (25, 26), shooting (27), casting (28) and wands (29).
void meleeSwingMotion(MotionTask& task);
void fireProjectileMotion(MotionTask& task);
void castSpellMotion(MotionTask& task);
void useWandMotion(MotionTask& task);
// Parries and blocks (30 to 32), the dodge (33), hit reactions (34, 35) and
// dying (36).
void parryMotion(MotionTask& task);
void dodgeMotion(MotionTask& task);
void hitReactionMotion(MotionTask& task);
void dieMotion(MotionTask& task);
