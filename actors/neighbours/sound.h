// What the actors use of the sound, which the media provide: the pain sound.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

// The pain sound of a hurt actor at its place.
void playHurtSound(uint8_t sound, const Location& where);
