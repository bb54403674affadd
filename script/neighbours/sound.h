// What the script engine uses of the sound, which the media provide: the
// sounds the scripts name.
#pragma once

#include "objects/store/objects.h"

// Sounds, voice samples, music, long sounds and ambient loops named by the
// scripts; an empty name stops the voice, the music or the long sound, and
// clears the ambient sources.
void playSoundByName(const char* name);
void playVoiceByName(const char* name);
void playMusicByName(const char* name);
void playLongSoundByName(const char* name);
void playLoopByName(const char* name, const Location& where);
