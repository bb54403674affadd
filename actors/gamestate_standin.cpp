// Stand-in for the actors' game state until tasks and sensors land: task
// stacks, tasks and sensors write nothing; the tear-down frees the objects'
// sensors.
#include <cstdint>

#include "core/services/actors.h"
#include "objects/neighbours.h"
#include "objects/sensors.h"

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

void initSensors() {}
void saveSensors(SaveGameWriter&) {}
void loadSensors(SaveGameReader&) {}
void cleanupSensors() {
    cleanupSensorLists();
}
