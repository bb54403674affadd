// The video player: one video at a time, shown on the screen at a position
// with its sound, advanced by calls of its service routine. Its front end
// (xqjvideo.cpp) is what the rest of the game calls; the player dispatches on
// the video type to the back end of the one type there is (vidsmk.cpp), which
// drives the video library (videokit.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "media/video/videokit.h"

enum VideoType : uint8_t {
    kVideoNone = 0,
    kVideoSmk = 2,
};

// The folder of the videos: [Paths] VideoPath with a backslash at its end, or
// ".\" when the setting is empty.
std::string videoDirectory();

class VideoPlayer {
public:
    // The rate of the video library's clock and an unused flag; takes the
    // audio system's digital driver for the videos' sound.
    VideoPlayer(int32_t rate, int32_t);
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // Replaces any video open; the file is looked for in the video directory,
    // then in the current one. False when it cannot be played.
    bool play(const char* pathName, int16_t x, int16_t y, VideoType videoType);
    // Shows the frame that is due; false when nothing is open or the video
    // has ended (and is closed now).
    bool service();
    // Closes the video. Stopped from outside the service routine it ends at
    // once; at its end it first waits out its last frame's time. The palette
    // is all black afterwards.
    void stop();

    uint8_t type = kVideoNone;
    int16_t inService = 0;
    AilDigitalDriver* digitalDriver = nullptr;
    std::unique_ptr<VideoHandle> handle;
    int32_t frameIndex = 0;  // the next frame to show, from 1
    int16_t frameDue = 0;
    int16_t open = 0;
    int16_t stoppedEarly = 0;
    char videoDirectory[260] = {};
    uint8_t paletteUpdates = 0;

private:
    // The back end of the video type.
    bool openVideo(const char* path, int16_t x, int16_t y);
    bool step();
    // Closes the handle, if any, and blacks out the palette.
    void closeVideo(bool waitLastFrame);
};

// The one player, null before tower step 13 and after its term.
extern VideoPlayer* videoPlayer;

// The front end. Tower step 13 and its term.
void createVideoPlayer();
void deleteVideoPlayer();
// Plays `name` at (x, y), ".SMK" appended unless the name ends with it.
bool playVideo(const char* name, int16_t x, int16_t y);
// True while the video plays.
bool serviceVideo();
// One more service, then the video is stopped.
void endVideo();
void abortVideo();
// The name as the player opens it: at most 259 characters, with ".SMK" at
// its end.
std::string videoFileName(const char* name);
