// The per-step updates of the world step: each step a few objects and
// actors get their prototype's periodic update in turn, and every activated
// object in a world is settled on the terrain. Combat pauses either while it
// waits for the centre actor. Their positions and flags are kept in the
// global-state chunk (core/services/objects.h).
#pragma once

void updateObjectStates();
void pauseObjectStates();
void resumeObjectStates();

void updateActiveObjects();
void pauseActiveObjects();
void resumeActiveObjects();
