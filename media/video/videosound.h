// A video's sound track, streamed: packets are decoded as the demuxer hands
// them over into a queue of samples, and a sample of the sound library plays
// them through two halves of a small block of video memory, refilled as
// they are played out. Only the track's own PCM forms are played: 8-bit
// unsigned or 16-bit signed, mono or stereo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "media/video/avlibrary.h"

struct AilDigitalDriver;
struct AilSample;

class VideoSound {
public:
    // Null when the track's decoder does not open or its form is not one
    // that plays; the video is then silent.
    static std::unique_ptr<VideoSound> open(const AvLibrary& av, const AVStream& track,
                                            AilDigitalDriver* driver);
    ~VideoSound();
    VideoSound(const VideoSound&) = delete;
    VideoSound& operator=(const VideoSound&) = delete;

    // Decodes a packet of the track into the queue.
    void add(const AVPacket& packet);
    // The queue holds less than the two halves take: the demuxer should read on.
    bool wantsMore() const { return queue_.size() < 2 * halfBytes_; }
    // Starts the sample, from the queue.
    void start();
    // Refills the halves that have been played out; `atEnd` when the demuxer
    // has nothing more, so a short last half ends the track.
    void feed(bool atEnd);

private:
    VideoSound(const AvLibrary& av, AVCodecContext* decoder, AilDigitalDriver* driver);
    void takeSamples(const AVFrame& samples);

    const AvLibrary& av_;
    AVCodecContext* decoder_;
    AVFrame* samples_ = nullptr;
    AilDigitalDriver* driver_;
    AilSample* sample_ = nullptr;
    bool wide_ = false;  // 16-bit samples
    int channels_ = 0;
    size_t halfBytes_ = 0;
    uint8_t* halves_ = nullptr;  // both halves, in one block
    std::deque<uint8_t> queue_;
    bool ended_ = false;  // the last of the track has been handed to the sample
};
