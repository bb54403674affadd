// Video files read with FFmpeg's Smacker demuxer and decoders, loaded when
// the first video plays: the file is read as it plays, the video packets
// decoded frame by frame and the sound track streamed to a sample of the
// sound library. Only local Smacker files whose streams use the allowed
// decoders, of 8-bit palette frames no larger than the screen, are shown; any
// other file, or one the library cannot read, is a failed open, said once on
// the standard error.
#pragma once

#include <cstdint>
#include <memory>

#include "media/video/videokit.h"

class FileVideo final : public VideoHandle {
public:
    // Null when the file cannot be shown. `hostFile` is a path of the host's
    // file system; sound plays through `driver` unless it is null.
    static std::unique_ptr<FileVideo> open(const char* hostFile, AilDigitalDriver* driver);
    ~FileVideo() override;

    uint32_t frameCount() const override;
    bool paletteIsNew() const override;
    const uint8_t* palette() const override { return palette_; }
    void decodeFrame() override;
    void nextFrame() override;
    int wait() override;

    void moveTo(int16_t x, int16_t y) {
        x_ = x;
        y_ = y;
    }

    // The FFmpeg state: the demuxer, the decoders, the packets read ahead and
    // the current frame.
    struct Stream;

private:
    explicit FileVideo(std::unique_ptr<Stream> stream);
    // Takes the current frame's palette, in 6-bit components.
    void takePalette();

    std::unique_ptr<Stream> stream_;
    uint8_t palette_[256 * 3] = {};
    uint8_t shownPalette_[256 * 3] = {};
    bool anyShown_ = false;
    int16_t x_ = 0, y_ = 0;
    uint32_t shown_ = 0;  // frames drawn
    uint64_t start_ = 0;  // host time of the first frame drawn
};
