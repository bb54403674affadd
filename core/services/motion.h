// What the core uses of movement and path finding. Provided by motion/.
#pragma once

#include <cstdint>

void initPathFinder();
void cleanupPathFinder();
// One service step of the path finder, once a display frame.
void runPathFinder();

class SaveGameReader;
class SaveGameWriter;

// The game state of movement: the motion tasks (MOTN).
void initMotionTasks();
void saveMotionTasks(SaveGameWriter& writer);
void loadMotionTasks(SaveGameReader& saveGame);
void cleanupMotionTasks();

// Set while only uninterruptable motions move; kept in the global-state
// chunk.
extern int16_t interruptableMotionsPaused;
