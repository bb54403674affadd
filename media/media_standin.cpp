// Stand-in for audio, speech and video until they land: a silent audio
// system and a video player with nothing to play.
#include "core/services/audio.h"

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
void playIntroVideos() {}
void playClickSound(int16_t) {}
void updateAudio() {}
bool serviceVideo() {
    return false;
}
void skipVideo() {}
void playRequestedEnding() {}
