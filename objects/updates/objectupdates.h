// The per-step updates of the world step: each step a few objects and
// actors get their prototype's periodic update in turn, and every activated
// object in a world is settled on the terrain. Combat pauses either while it
// waits for the centre actor. Their positions and flags are kept in the
// global-state chunk.
#pragma once

#include <cstdint>

// The round-robin positions in the object and actor stores and the two
// pause flags.
extern int32_t objectStateIndex;
extern int32_t actorStateIndex;
extern int16_t activeObjectsPaused;
extern int16_t objectStatesPaused;
// After a load: a round-robin position at or past the end of its store
// starts again from 0. The positions come from the file and are read before
// the stores exist, so only their owner can check them.
void checkObjectStateIndices();

void updateObjectStates();
void pauseObjectStates();
void resumeObjectStates();

void updateActiveObjects();
void pauseActiveObjects();
void resumeActiveObjects();
