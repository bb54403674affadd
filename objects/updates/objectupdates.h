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

void updateObjectStates();
void pauseObjectStates();
void resumeObjectStates();

void updateActiveObjects();
void pauseActiveObjects();
void resumeActiveObjects();
