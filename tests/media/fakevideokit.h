// A video library of the tests' own: videos known by file name, each with a
// number of frames, the frames that bring a new palette and how many times
// `wait` answers "not yet" before a frame is due. It logs every call, and may
// run a callback as a frame is drawn (a key pressed during a video).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "media/video/videokit.h"

struct FakeVideo {
    uint32_t frames = 3;
    std::set<uint32_t> newPalettes = {1};
    int waitsPerFrame = 1;
    // Called with the frame number as each frame is drawn.
    std::function<void(uint32_t)> onDraw;
};

class FakeVideoKit final : public VideoKit {
public:
    FakeVideoKit() { setVideoKit(this); }
    ~FakeVideoKit() override { setVideoKit(nullptr); }

    void setUp(AilDigitalDriver*) override {}
    std::unique_ptr<VideoHandle> open(const char* path) override;
    void screenOutput(VideoHandle&, int16_t x, int16_t y) override {
        note("screen " + std::to_string(x) + "," + std::to_string(y));
    }
    void leaveScreenOutput() override { note("leave"); }

    void note(const std::string& entry) { log.push_back(entry); }
    // The log entries that start with `prefix`.
    std::vector<std::string> entries(const std::string& prefix) const;

    std::map<std::string, FakeVideo> videos;
    std::vector<std::string> log;
};

class FakeVideoHandle final : public VideoHandle {
public:
    FakeVideoHandle(FakeVideoKit& kit, std::string name, FakeVideo video)
        : kit_(kit), name_(std::move(name)), video_(std::move(video)) {}
    ~FakeVideoHandle() override { kit_.note("close " + name_); }

    uint32_t frameCount() const override { return video_.frames; }
    bool paletteIsNew() const override { return video_.newPalettes.count(frame_) != 0; }
    // Every colour is the frame's number.
    const uint8_t* palette() const override;
    void decodeFrame() override;
    void nextFrame() override {
        kit_.note("next " + name_);
        ++frame_;
    }
    int wait() override;

private:
    FakeVideoKit& kit_;
    std::string name_;
    FakeVideo video_;
    uint32_t frame_ = 1;
    int waited_ = 0;
    mutable uint8_t palette_[768] = {};
};
