// What the script engine uses of the actors and the audio, which provide it.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

// Actors: adds a class to an actor's knowledge (false when it cannot take
// it), or takes it out.
bool addKnowledge(ObjectID actor, uint16_t classNum);
void removeKnowledge(ObjectID actor, uint16_t classNum);

// Audio: sounds, voice samples, music, long sounds and ambient loops named
// by the scripts; an empty name stops the voice, the music or the long
// sound, and clears the ambient sources.
void playSoundByName(const char* name);
void playVoiceByName(const char* name);
void playMusicByName(const char* name);
void playLongSoundByName(const char* name);
void playLoopByName(const char* name, const Location& where);
