// Stand-in for the video and the speech lines until they land: a video
// player with nothing to play, and no speech.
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
bool serviceVideo() {
    return false;
}
void skipVideo() {}
void playRequestedEnding() {}

void updateSpeech() {}
