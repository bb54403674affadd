// Stand-in for the audio front end and video until they land: no sound is
// asked for, and a video player with nothing to play.
#include "core/services/audio.h"

bool locateVideos(const char*) {
    return true;
}
void createVideoPlayer() {}
void deleteVideoPlayer() {}
void initAudio() {}
void playIntroVideos() {}
void playClickSound(int16_t) {}
void updateAudio() {}
bool serviceVideo() {
    return false;
}
void skipVideo() {}
void playRequestedEnding() {}
