// The game state of actors and AI as the game builds it: the patrol routes
// at start-up, and for a new game, the chunks of a saved game and the
// tear-down: actors (ACTR), bands (BAND), player actors (PLYR), the centre
// actor (CNTR), task stacks (TSTK), tasks (TASK), sensors (SENS) and faction
// tallies (FACT).
#pragma once

#include <cstdint>

class SaveGameReader;
class SaveGameWriter;

void initPatrolRoutes();
void cleanupPatrolRoutes();

void initActors();
void saveActors(SaveGameWriter& writer);
void loadActors(SaveGameReader& saveGame);
void cleanupActors();
void initBands();
void saveBands(SaveGameWriter& writer);
void loadBands(SaveGameReader& saveGame);
void cleanupBands();
// Whether the actors' leaders and bands agree with the bands read, once
// every chunk is in (a file may lack BAND or hold it empty).
bool bandsAgreeWithActors();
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
