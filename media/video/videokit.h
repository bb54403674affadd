// The video library that the player is written against. A video file is
// opened into a handle that knows its frame count and shows its frames one by
// one: the current frame's palette (and whether it differs from the last one
// shown), decoding the current frame into the screen at the output position,
// moving to the next frame, and the frame timing. The video's sound plays
// through a sample of the sound library from the first frame shown on.
//
// The library is our own layer over FFmpeg's demuxers and decoders
// (videofile.cpp, docs/videos.md); tests put a kit of their own in its place.
#pragma once

#include <cstdint>
#include <memory>

struct AilDigitalDriver;

class VideoHandle {
public:
    virtual ~VideoHandle() = default;

    virtual uint32_t frameCount() const = 0;
    // The current frame brings a palette other than the last one shown.
    virtual bool paletteIsNew() const = 0;
    // The current frame's 256 colours, three 6-bit components each.
    virtual const uint8_t* palette() const = 0;
    // Draws the current frame on the screen with its top-left corner at the
    // output position; the first frame drawn starts the clock and the sound.
    virtual void decodeFrame() = 0;
    virtual void nextFrame() = 0;
    // 0 when the next frame's time has come. Otherwise time passes for a
    // moment, as the main loop lets it pass, and the answer is 0 when the
    // time has come meanwhile, else 1. Without a host, or with a host whose
    // clock stands still, every frame is due at once.
    virtual int wait() = 0;
};

class VideoKit {
public:
    virtual ~VideoKit() = default;

    // Sound of the videos opened later plays through this driver; null: none.
    virtual void setUp(AilDigitalDriver* driver) = 0;
    // Null when the file cannot be opened or holds no video the kit can show.
    virtual std::unique_ptr<VideoHandle> open(const char* path) = 0;
    // Frames of the handle go to the 640x480 screen at (x, y): the screen
    // mode is opened when the display has handed it over, else drawn on as
    // it is.
    virtual void screenOutput(VideoHandle& handle, int16_t x, int16_t y) = 0;
    // Gives the screen back: the mode closes when screenOutput opened it.
    virtual void leaveScreenOutput() = 0;
};

// The kit in use: the file kit unless a test set another.
VideoKit& videoKit();
// Null puts the file kit back.
void setVideoKit(VideoKit* kit);
