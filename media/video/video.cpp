/*
 * Runs the life of one video: play() closes what was open, picks a path and opens it, service()
 * advances it through step(), and stop() closes it. service() does nothing while the type is
 * kVideoNone, so a failed open and a stop both set it back to that.
 */
#include "media/video/video.h"

#include <cstring>

#include "core/files/settings.h"
#include "core/platform/dospath.h"
#include "media/audio/audio.h"
#include "media/front/audiofront.h"

std::string videoDirectory() {
    return directoryPrefix(settings.videoPath);
}

VideoPlayer::VideoPlayer(int32_t, int32_t) {
    const std::string directory = ::videoDirectory();
    // Copies at most 259 characters; the array's zeroed last byte then ends a path that was cut.
    std::strncpy(videoDirectory, directory.c_str(), sizeof videoDirectory - 1);
    digitalDriver = audio != nullptr ? *getDigitalDriverSlot() : nullptr;
    paletteUpdates = 1;
    videoKit().setUp(digitalDriver);
}

VideoPlayer::~VideoPlayer() {
    type = kVideoNone;
}

bool VideoPlayer::play(const char* pathName, int16_t x, int16_t y, VideoType videoType) {
    closeVideo(false);
    type = videoType;
    std::string path = pathName;
    if (std::strcmp(videoDirectory, kCurrentDirectory) != 0) {
        const std::string inDirectory = std::string(videoDirectory) + pathName;
        if (dosExists(inDirectory))
            path = inDirectory;
    }
    open = openVideo(path.c_str(), x, y);
    if (open)
        stoppedEarly = 0;
    else
        type = kVideoNone;
    return open != 0;
}

bool VideoPlayer::service() {
    if (type == kVideoNone)
        return false;
    inService = 1;
    const bool playing = step();
    inService = 0;
    return playing;
}

void VideoPlayer::stop() {
    // A stop made while step() runs finds inService at 1, so this becomes 0 and closeVideo()
    // waits.
    stoppedEarly = !inService;
    open = 0;
    // A video that ran to its end keeps its last frame for the frame's time.
    closeVideo(!stoppedEarly);
    type = kVideoNone;
}
