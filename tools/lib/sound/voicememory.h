// The voice codec run over memory: a source that serves a stream from a
// byte array through a work buffer of the codec's size, targets that count
// or collect what the codec puts out, and a whole decode through the codec's
// decoder functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/voice/voicecodec.h"

class VoiceMemorySource : public VoiceSource {
public:
    // `chunk` bounds the bytes one read hands over, as a reader of a
    // resource in pieces would.
    explicit VoiceMemorySource(const std::vector<uint8_t>& stream,
                               int32_t chunk = kVoiceWorkBufferSize);

    int32_t open() override;
    int32_t pending() override { return pending_; }
    const uint8_t* getPos() override { return work_.data() + start_; }
    void consumed(int32_t count) override;
    int32_t fill(int32_t wanted) override;
    void close() override {}

private:
    const std::vector<uint8_t>& stream_;
    int32_t chunk_;
    std::size_t read_ = 0;
    std::vector<uint8_t> work_;
    int32_t start_ = 0;
    int32_t pending_ = 0;
};

// Takes everything, a part of `part` bytes at a time, and counts it in
// `total` but keeps none of it: for output too large to keep, or whose
// keeping would weigh on a measurement.
class VoiceCountingTarget : public VoiceTarget {
public:
    explicit VoiceCountingTarget(int32_t part) : part_(static_cast<std::size_t>(part)) {}

    bool busy() override { return false; }
    int32_t room() override { return static_cast<int32_t>(part_.size()); }
    uint8_t* putPos() override { return part_.data(); }
    void written(int32_t count) override { total += count; }
    void submit() override {}

    int64_t total = 0;

private:
    std::vector<uint8_t> part_;
};

// Takes everything, a part of `part` bytes at a time, and keeps it.
class VoiceMemoryTarget : public VoiceCountingTarget {
public:
    explicit VoiceMemoryTarget(int32_t part = 65536) : VoiceCountingTarget(part) {}

    void written(int32_t count) override;

    std::vector<uint8_t> output;
};

struct VoiceDecoding {
    std::vector<uint8_t> output;
    // The file type and channels of the header, -1 when none was read.
    int32_t fileType = -1;
    int32_t channels = -1;
    // Bytes of the output passed on unchanged before the first sample.
    int64_t passedBytes = 0;
    // Decoding failed: the engine's message says why.
    bool failed = false;
};

VoiceDecoding decodeVoice(const std::vector<uint8_t>& stream);
