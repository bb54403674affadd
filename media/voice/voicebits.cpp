/*
 * Fills the bit reader in layers: refill loads words until enough bits are ready, loadWord places
 * one word in the cache, and wordReady tops up the byte buffer from the feed when fewer than 4
 * bytes are left.
 */
#include "media/voice/voicebits.h"

#include <cstring>

#include "media/voice/voicecodec.h"
#include "media/voice/voicecodes.h"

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
    // Needs cached_ to be at most 32, or the shift would be negative. With 5 bits ready the shift
    // is 27, which puts the word directly below them.
    cache_ |= static_cast<uint64_t>(value) << (32 - cached_);
    cached_ += 32;
    return true;
}

void VoiceBitReader::refill(int32_t count) {
    while (cached_ < count)
        if (!loadWord())
            throwAudioError(kCodecEofInStream);
}

uint32_t VoiceBitReader::readLong() {
    const uint32_t width = readUnsigned(2);
    // The width comes from the stream itself, and a value wider than 32 bits would not fit the
    // result.
    if (width > 32)
        throwAudioError(kCodecBadValue);
    return readUnsigned(static_cast<int32_t>(width));
}

bool VoiceBitReader::atEnd() {
    return cache_ == 0 && !wordReady();
}
