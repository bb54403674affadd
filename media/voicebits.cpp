/*
 * Reads the variable-length codes of a voice stream from a byte feed. wordReady gathers four whole
 * bytes, loadWord puts them, high byte first, behind the unread bits of cache_, and the read
 * methods take bits off its top. Below the cached_ unread bits the cache stays zero, which the
 * search for a 1 bit relies on.
 */
#include "media/voicebits.h"

#include <bit>
#include <cstring>

#include "media/voicecodec.h"
#include "media/voicecodes.h"

bool VoiceBitReader::wordReady() {
    if (end_ - pos_ < 4) {
        // Keep the odd bytes of a word not yet whole and fill up behind them.
        const int32_t kept = end_ - pos_;
        std::memmove(buffer_, buffer_ + pos_, static_cast<size_t>(kept));
        pos_ = 0;
        end_ = kept;
        while (end_ < 4) {
            const int32_t got = feed_.take(buffer_ + end_, kBufferSize - end_);
            if (got <= 0)
                return false;
            end_ += got;
        }
    }
    return true;
}

bool VoiceBitReader::loadWord() {
    if (!wordReady())
        return false;
    const uint8_t* word = buffer_ + pos_;
    const uint32_t value = static_cast<uint32_t>(word[0]) << 24 |
                           static_cast<uint32_t>(word[1]) << 16 |
                           static_cast<uint32_t>(word[2]) << 8 | word[3];
    pos_ += 4;
    // Callers need at most 32 bits, so cached_ is below 32 here and the word fits.
    cache_ |= static_cast<uint64_t>(value) << (32 - cached_);
    cached_ += 32;
    return true;
}

void VoiceBitReader::need(int32_t count) {
    while (cached_ < count)
        if (!loadWord())
            throwAudioError(kCodecEofInStream);
}

uint32_t VoiceBitReader::readBits(int32_t count) {
    // A count of 0 would shift the 64-bit cache by 64, which is undefined.
    if (count == 0)
        return 0;
    need(count);
    const auto value = static_cast<uint32_t>(cache_ >> (64 - count));
    cache_ <<= count;
    cached_ -= count;
    return value;
}

uint32_t VoiceBitReader::readUnsigned(int32_t width) {
    // The value must fit in 32 bits: that bounds the prefix.
    const uint64_t highest = width >= 32 ? 0 : UINT32_MAX >> width;
    uint64_t high = 0;
    for (need(1); cache_ == 0; need(1)) {
        high += static_cast<uint64_t>(cached_);
        cached_ = 0;
        if (high > highest)
            throwAudioError(kCodecBadValue);
    }
    // The zeros before the first 1 give the high part: with width 2, bits 00110 read as 2, then 2,
    // so 2 << 2 | 2 = 10.
    const int zeros = std::countl_zero(cache_);
    high += static_cast<uint64_t>(zeros);
    if (high > highest)
        throwAudioError(kCodecBadValue);
    cache_ <<= zeros + 1;
    cached_ -= zeros + 1;
    return static_cast<uint32_t>(high << width) | readBits(width);
}

uint32_t VoiceBitReader::readLong() {
    const uint32_t width = readUnsigned(2);
    if (width > 32)
        throwAudioError(kCodecBadValue);
    return readUnsigned(static_cast<int32_t>(width));
}

int32_t VoiceBitReader::readSigned(int32_t width) {
    if (width < -1 || width > 31)
        throwAudioError(kCodecBadValue);
    // The lowest bit is the sign: 0, 1, 2, 3 become 0, -1, 1, -2.
    const uint32_t value = readUnsigned(width + 1);
    const auto half = static_cast<int32_t>(value >> 1);
    return (value & 1) ? ~half : half;
}

bool VoiceBitReader::atEnd() {
    // Zero bits left over count as padding once no whole word follows.
    return cache_ == 0 && !wordReady();
}
