// What the game objects use of the sound, which the media provide: the sounds
// of fights.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

// A combat sound at a place of a world.
void playCombatSound(uint8_t sound, const Location& where);
