// Stand-in for the motion tasks' game state until movement lands: no motion
// tasks, nothing saved.
#include "core/services/motion.h"

int16_t interruptableMotionsPaused = 0;

void initMotionTasks() {}
void saveMotionTasks(SaveGameWriter&) {}
void loadMotionTasks(SaveGameReader&) {}
void cleanupMotionTasks() {}
