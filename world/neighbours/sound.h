// What the world uses of the sound, which the media provide: sounds at places
// of a map, the music's selection, the ambient loops, the speech, and the
// audio's pause around a video.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

// The resource id of a sound name (four letters, or three letters, a colon
// and a number), 0 when it does not parse.
uint32_t parseSoundID(const char* name);
// Plays a sound resource at a place of a map, attenuated by its distance from
// the view centre.
void playSoundAt(uint32_t soundId, const Location& where);

// Tells the music selection whether it is day (nonzero) or night.
void setMusicDaylight(int16_t day);
// Tells the music selection which map is shown.
void setMusicMapFlag(int16_t mapNum);
// The music selection's inputs and choice.
void setMusicAggressive(int16_t aggressive);
void clearMusicRegionCounts();
void countMusicRegion(GameObject* actor);
void chooseMusicTheme();
// The ambient loop of the nearest ambient metatile or script source around
// the centre actor.
void updateAmbientSound();

// Starts and times the speech lines and draws their text into the map view.
void updateSpeech();
// The end of the speech on screen, and the lines of its text, 0 when none.
void skipSpeech();
int16_t speechTextLines();

// Stops the music and the ambient loops while the screen is paused or handed
// to a video, and starts them again afterwards.
void stopAudioForVideo();
void restoreAudioAfterVideo();
// The play screen's music key.
void audioKeyCommand();
