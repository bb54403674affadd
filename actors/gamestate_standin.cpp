// Stand-in for the actors' game state until tasks and the actor modes land:
// task stacks and tasks write nothing; the actor code's switches are bare
// values.
#include <cstdint>

#include "core/services/actors.h"
#include "objects/neighbours.h"

int16_t partyBanding = 1;
int16_t actorsPaused = 0;
int16_t actorTasksPaused = 0;
int16_t combatModeOn = 0;

void initTaskStacks() {}
void saveTaskStacks(SaveGameWriter&) {}
void loadTaskStacks(SaveGameReader&) {}
void cleanupTaskStacks() {}

void initTasks() {}
void saveTasks(SaveGameWriter&) {}
void loadTasks(SaveGameReader&) {}
void cleanupTasks() {}
