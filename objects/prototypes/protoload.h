// The tables the objects load at start-up: the objects' sound effects and
// the prototypes.
#pragma once

void initObjectSoundFXTable();
void cleanupObjectSoundFXTable();
void initPrototypes();
void cleanupPrototypes();
