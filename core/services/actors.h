// What the core uses of actors and AI. Provided by actors/.
#pragma once

#include <cstdint>

void initPatrolRoutes();
void cleanupPatrolRoutes();

// Once a world step: counts every sensor down and runs the checks that are
// due, telling the owners what they sensed.
void checkSensors();

class SaveGameReader;
class SaveGameWriter;

// The game state of actors and AI: actors (ACTR), bands (BAND), player
// actors (PLYR), the centre actor (CNTR), task stacks (TSTK), tasks (TASK),
// sensors (SENS) and faction tallies (FACT).
void initActors();
void saveActors(SaveGameWriter& writer);
void loadActors(SaveGameReader& saveGame);
void cleanupActors();
void initBands();
void saveBands(SaveGameWriter& writer);
void loadBands(SaveGameReader& saveGame);
void cleanupBands();
void initPlayerActors();
void savePlayerActors(SaveGameWriter& writer);
void loadPlayerActors(SaveGameReader& saveGame);
void cleanupPlayerActors();
void initCenterActor();
void saveCenterActor(SaveGameWriter& writer);
void loadCenterActor(SaveGameReader& saveGame);
void initTaskStacks();
void saveTaskStacks(SaveGameWriter& writer);
void loadTaskStacks(SaveGameReader& saveGame);
void cleanupTaskStacks();
void initTasks();
void saveTasks(SaveGameWriter& writer);
void loadTasks(SaveGameReader& saveGame);
void cleanupTasks();
void initSensors();
void saveSensors(SaveGameWriter& writer);
void loadSensors(SaveGameReader& saveGame);
void cleanupSensors();
void initFactionTallies();
void saveFactionTallies(SaveGameWriter& writer);
void loadFactionTallies(SaveGameReader& saveGame);

// The actor code's switches, kept in the global-state chunk: party banding
// (1 for a new game), actor update paused, actor task update paused and
// combat mode on.
extern int16_t partyBanding;
extern int16_t actorsPaused;
extern int16_t actorTasksPaused;
extern int16_t combatModeOn;
