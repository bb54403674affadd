// Stand-in for audio, speech and video until they land: a silent audio
// system with no music to choose or stop, and a video player with nothing
// to play.
#include "core/inputq.h"
#include "core/services/audio.h"
#include "world/display.h"
#include "world/neighbours.h"

int32_t createAudioInterface() {
    return 1;
}
void cleanupAudio() {}
bool locateVideos(const char*) {
    return true;
}
void createVideoPlayer() {}
void deleteVideoPlayer() {}
void initAudio() {}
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
void stopAudioForVideo() {}
void restoreAudioAfterVideo() {}
