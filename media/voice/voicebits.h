// The voice codec's bit reader: bits most significant first from 32-bit
// big-endian words, kept in a buffer of its own that is filled from the
// codec's input, and the integer codes of the stream built on them.
#pragma once

#include <bit>
#include <cstdint>

#include "media/voice/voicecodec.h"
#include "media/voice/voicecodes.h"

// Hands the reader more bytes: at most `max` into `to`, the count given
// (0 when the input has ended).
class VoiceByteFeed {
public:
    virtual int32_t take(uint8_t* to, int32_t max) = 0;

protected:
    ~VoiceByteFeed() = default;
};

class VoiceBitReader {
public:
    static constexpr int32_t kBufferSize = 4096;

    explicit VoiceBitReader(VoiceByteFeed& feed) : feed_(feed) {}

    // An unsigned value of the given width: a unary prefix (zeros up to a
    // one) for the high part, then `width` low bits.
    uint32_t readUnsigned(int32_t width);
    // The long form: an unsigned width-2 value giving the width, then the
    // value in that width.
    uint32_t readLong();
    // A signed value: the unsigned value of width + 1 whose lowest bit tells
    // the sign; odd values stand for the one's complement of half the value.
    int32_t readSigned(int32_t width);

    // True when what is left is only the zero bits that pad the last word:
    // the unread bits are zero and no further whole word can be had.
    bool atEnd();

private:
    // Makes at least `count` (at most 32) bits ready; a word that cannot be
    // had whole fails with "EOF In Stream". The reads are inline: they run
    // once or twice a sample.
    void need(int32_t count) {
        if (cached_ < count)
            refill(count);
    }
    void refill(int32_t count);
    // True when the buffer holds a whole word, after filling it if needed.
    bool wordReady();
    // Loads the next word behind the ready bits (at most 32 of them); false
    // when none is left whole.
    bool loadWord();
    uint32_t readBits(int32_t count);

    VoiceByteFeed& feed_;
    uint8_t buffer_[kBufferSize];
    int32_t pos_ = 0;
    int32_t end_ = 0;
    // Ready bits, the first one topmost; the bits below them are zero.
    uint64_t cache_ = 0;
    int32_t cached_ = 0;
};

inline uint32_t VoiceBitReader::readBits(int32_t count) {
    if (count == 0)
        return 0;
    need(count);
    const auto value = static_cast<uint32_t>(cache_ >> (64 - count));
    cache_ <<= count;
    cached_ -= count;
    return value;
}

inline uint32_t VoiceBitReader::readUnsigned(int32_t width) {
    // The value must fit in 32 bits: that bounds the prefix.
    const uint64_t highest = width >= 32 ? 0 : UINT32_MAX >> width;
    uint64_t high = 0;
    for (need(1); cache_ == 0; need(1)) {
        high += static_cast<uint64_t>(cached_);
        cached_ = 0;
        if (high > highest)
            throwAudioError(kCodecBadValue);
    }
    const int zeros = std::countl_zero(cache_);
    high += static_cast<uint64_t>(zeros);
    if (high > highest)
        throwAudioError(kCodecBadValue);
    cache_ <<= zeros + 1;
    cached_ -= zeros + 1;
    return static_cast<uint32_t>(high << width) | readBits(width);
}

inline int32_t VoiceBitReader::readSigned(int32_t width) {
    if (width < -1 || width > 31)
        throwAudioError(kCodecBadValue);
    const uint32_t value = readUnsigned(width + 1);
    const auto half = static_cast<int32_t>(value >> 1);
    return (value & 1) ? ~half : half;
}
