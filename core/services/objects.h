// What the core uses of the game objects. Provided by objects/.
#pragma once

#include <cstdint>

void initObjectSoundFXTable();
void cleanupObjectSoundFXTable();
void initPrototypes();
void cleanupPrototypes();

// As a dialog or movable window opens: the object held on the pointer is
// put back and the pointer becomes the plain arrow, with no text and no
// gauge.
void resetMouseInfo();

class SaveGameReader;
class SaveGameWriter;

// The game state of the object stores: new game, chunk writer and reader,
// tear-down. Worlds (WRLD), objects (OBJS), actor counts (ACNT) and active
// regions (AREG).
void initWorlds();
void saveWorlds(SaveGameWriter& writer);
void loadWorlds(SaveGameReader& saveGame);
void cleanupWorlds();
void initObjects();
void saveObjects(SaveGameWriter& writer);
void loadObjects(SaveGameReader& saveGame);
void cleanupObjects();
void initActorCounts();
void saveActorCounts(SaveGameWriter& writer);
void loadActorCounts(SaveGameReader& saveGame);
void cleanupActorCounts();
void initActiveRegions();
void saveActiveRegions(SaveGameWriter& writer);
void loadActiveRegions(SaveGameReader& saveGame);

// The per-step object updates' state, kept in the global-state chunk: the
// round-robin positions in the object and actor stores and the two pause
// flags.
extern int32_t objectStateIndex;
extern int32_t actorStateIndex;
extern int16_t activeObjectsPaused;
extern int16_t objectStatesPaused;
// After a load: a round-robin position at or past the end of its store
// starts again from 0. The positions come from the file and are read before
// the stores exist, so only their owner can check them.
void checkObjectStateIndices();
