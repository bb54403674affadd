// What the core's start-up uses of the game objects. Provided by objects/.
#pragma once

void initObjectSoundFXTable();
void cleanupObjectSoundFXTable();
void initPrototypes();
void cleanupPrototypes();
