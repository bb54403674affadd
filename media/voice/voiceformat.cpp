/*
 * Turns decoded samples into the bytes of the stream's file type and converts to mu-law.
 * putVoiceSamples picks a byte writer by type and interleave runs it over the channels' blocks,
 * while the table gives each type's sample size and offset.
 */
#include "media/voice/voiceformat.h"

#include <algorithm>

namespace {

constexpr VoiceFileType kFileTypes[kVoiceFileTypes] = {
    {1, 0},      // 0: mu-law rank, written as its byte
    {1, 0},      // 1: signed 8-bit
    {1, 128},    // 2: unsigned 8-bit
    {2, 0},      // 3: signed 16-bit, high byte first
    {2, 32768},  // 4: unsigned 16-bit, high byte first
    {2, 0},      // 5: signed 16-bit, low byte first
    {2, 32768},  // 6: unsigned 16-bit, low byte first
    {1, 0},      // 7: mu-law byte of a 16-bit sample
};

template <typename Put>
void interleave(const int32_t* const* blocks, int32_t channels, int32_t count, uint8_t* to,
                int32_t bytes, Put put) {
    for (int32_t i = 0; i < count; ++i)
        for (int32_t c = 0; c < channels; ++c, to += bytes)
            put(blocks[c][i], to);
}

}  // namespace

const VoiceFileType& voiceFileType(int32_t type) {
    // The index is not checked, so type must be 0 to 7.
    return kFileTypes[type];
}

// The buffer at `to` must hold channels * count * sample size bytes: 2 channels of 256 16-bit
// samples take 1024. The table's offset is not added here, which is why signed and unsigned types
// share a writer.
void putVoiceSamples(int32_t type, const int32_t* const* blocks, int32_t channels, int32_t count,
                     uint8_t* to) {
    const auto lowByte = [](int32_t s, uint8_t* at) { at[0] = static_cast<uint8_t>(s); };
    const auto highFirst = [](int32_t s, uint8_t* at) {
        at[0] = static_cast<uint8_t>(s >> 8);
        at[1] = static_cast<uint8_t>(s);
    };
    const auto lowFirst = [](int32_t s, uint8_t* at) {
        at[0] = static_cast<uint8_t>(s);
        at[1] = static_cast<uint8_t>(s >> 8);
    };
    switch (type) {
        case 3:
        case 4:
            interleave(blocks, channels, count, to, 2, highFirst);
            break;
        case 5:
        case 6:
            interleave(blocks, channels, count, to, 2, lowFirst);
            break;
        case 7:
            interleave(blocks, channels, count, to, 1,
                       [](int32_t s, uint8_t* at) { at[0] = ulawFromLinear(s); });
            break;
        default:
            interleave(blocks, channels, count, to, 1, lowByte);
            break;
    }
}

uint8_t ulawFromLinear(int32_t sample) {
    constexpr int32_t kBias = 0x84;
    constexpr int32_t kClip = 32635;
    int32_t magnitude = std::clamp(sample, -32768, 32767);
    uint8_t sign = 0;
    if (magnitude < 0) {
        magnitude = -magnitude;
        sign = 0x80;
    }
    // Clipping first keeps the sum within 15 bits (32635 + 132 = 32767), and the bias ensures that
    // bit 7 or a higher one is set for the search below.
    magnitude = std::min(magnitude, kClip) + kBias;
    int32_t exponent = 7;
    for (int32_t mask = 0x4000; (magnitude & mask) == 0 && exponent > 0; mask >>= 1)
        --exponent;
    // For 1000 the biased value is 1132, whose top bit 0x400 gives exponent 3; 1132 >> 6 = 17
    // leaves mantissa 1, and inverting 0x31 gives 0xCE.
    const int32_t mantissa = (magnitude >> (exponent + 3)) & 0x0F;
    return static_cast<uint8_t>(~(sign | exponent << 4 | mantissa));
}

uint8_t ulawOutward(int32_t rank, int32_t bitShift) {
    // Shifting in 64 bits keeps a large rank from overflowing before the clamp. Ranks 0 to 127
    // become 255 down to 128, and -128 to -1 become 0 to 127: rank -3 with shift 1 is -6, so 122.
    const int64_t full = std::clamp<int64_t>(static_cast<int64_t>(rank) << bitShift, -128, 127);
    return static_cast<uint8_t>(full >= 0 ? 255 - full : full + 128);
}
