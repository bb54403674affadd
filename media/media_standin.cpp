// Stand-in for the audio front end, music choice and video until they land:
// no sound is asked for, no music chosen or stopped, and a video player with
// nothing to play.
#include "core/inputq.h"
#include "core/services/audio.h"
#include "world/display.h"
#include "world/neighbours.h"

bool locateVideos(const char*) {
    return true;
}
void createVideoPlayer() {}
void deleteVideoPlayer() {}
// With no video to play, the intro shows the built-in picture at once.
void playIntroVideos() {
    blankScreen();
    applyHeldPalette();
    flushInput();
}
void playClickSound(int16_t) {}
void updateAudio() {}
bool serviceVideo() {
    return false;
}
void skipVideo() {}
void playRequestedEnding() {}

void setMusicDaylight(int16_t) {}
void setMusicMapFlag(int16_t) {}
void updateAmbientSound(const TilePoint&) {}
void stopAudioForVideo() {}
void restoreAudioAfterVideo() {}
