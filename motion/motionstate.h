// The state of movement as the game builds and serves it: the path finder,
// started at start-up and served once a display frame, and the motion tasks
// (MOTN) of a saved game.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

class SaveGameReader;
class SaveGameWriter;

void initPathFinder();
void cleanupPathFinder();
// One service step of the path finder, once a display frame.
void runPathFinder();

void initMotionTasks();
void saveMotionTasks(SaveGameWriter& writer);
void loadMotionTasks(SaveGameReader& saveGame);
// Whether every motion's object is flagged as moving, as a motion leaves it
// until it ends: checked once the objects and actors are in as well.
bool motionsAgreeWithObjects();
void cleanupMotionTasks();
// Every motion lets go of a record that is being deleted or used again: a
// target, a direct or indirect object or a shooter that names it becomes
// none, as the update already takes a target that is gone.
void forgetInMotions(ObjectID gone);
// The motion of an object that has moved into another world ends with
// result 0, as one whose object has left every world does: its goal, its
// path and the ground it moved on lay in the world it left.
void endMotionOf(const GameObject* obj);

// Set while only uninterruptable motions move; kept in the global-state
// chunk.
extern int16_t interruptableMotionsPaused;
