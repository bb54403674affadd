// The player's back end for its one video type: the video library's handle
// and the frame sequence.
#include "core/errors/errors.h"
#include "core/graphics/vesa.h"
#include "media/video/video.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "vidsmk"

bool VideoPlayer::openVideo(const char* path, int16_t x, int16_t y) {
    handle = videoKit().open(path);
    if (handle == nullptr)
        return false;
    videoKit().screenOutput(*handle, x, y);
    frameDue = 1;
    frameIndex = 1;
    return true;
}

// Each call decodes at most one frame and polls wait once, so it has to be called repeatedly. With
// 3 frames, frameIndex runs 1, 2, 3, nextFrame follows the first two only, and the call that finds
// 4 stops the video.
bool VideoPlayer::step() {
    VERIFY_TEXT(handle != nullptr, "smk");
    const auto frames = static_cast<int32_t>(handle->frameCount());
    // Moving past the last frame lets an early stop take the same way out as a normal end.
    if (stoppedEarly)
        frameIndex = frames + 1;
    if (frameIndex > frames) {
        stop();
        return false;
    }
    if (frameDue) {
        if (paletteUpdates && handle->paletteIsNew())
            WriteDacColors(handle->palette(), 0, 256);
        handle->decodeFrame();
        frameDue = 0;
        if (frameIndex < frames)
            handle->nextFrame();
        ++frameIndex;
    }
    if (handle->wait() == 0)
        frameDue = 1;
    return true;
}

void VideoPlayer::closeVideo(bool waitLastFrame) {
    if (handle == nullptr)
        return;
    // step does not sit out the last frame's time before it stops; this loop does, when asked.
    if (waitLastFrame) {
        while (handle->wait() != 0) {
        }
    }
    const uint8_t black[256 * 3] = {};
    WriteDacColors(black, 0, 256);
    handle.reset();
    videoKit().leaveScreenOutput();
}
