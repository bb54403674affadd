// Stand-in for the audio front end and music choice until they land: no
// sound is asked for, no music chosen or stopped.
#include "core/services/audio.h"
#include "world/neighbours.h"

void initAudio() {}
void playClickSound(int16_t) {}
void updateAudio() {}

void setMusicDaylight(int16_t) {}
void setMusicMapFlag(int16_t) {}
void updateAmbientSound(const TilePoint&) {}
void updateSpeech() {}
void stopAudioForVideo() {}
void restoreAudioAfterVideo() {}
