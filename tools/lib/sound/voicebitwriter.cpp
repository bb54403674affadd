/*
 * Packs integer codes into bytes: putBits is the one place that adds to the stream, the other put
 * methods end in calls of it, and pending_ holds the up to 7 bits that do not yet fill a byte.
 */
#include "tools/lib/sound/voicebitwriter.h"

#include <algorithm>
#include <bit>

// count is at most 32, so with 7 bits left over pending_ needs 39 of its 64.
void VoiceBitWriter::putBits(uint32_t value, int32_t count) {
    if (count == 0)
        return;
    if (count < 32)
        value &= (1u << count) - 1;
    pending_ = pending_ << count | value;
    pendingBits_ += count;
    while (pendingBits_ >= 8) {
        pendingBits_ -= 8;
        bytes_.push_back(static_cast<uint8_t>(pending_ >> pendingBits_));
    }
}

// 5 in width 1 is two zeros, a one, then the low bit: 0011.
void VoiceBitWriter::putUnsigned(uint32_t value, int32_t width) {
    for (uint32_t high = width >= 32 ? 0 : value >> width; high > 0; high -= std::min(high, 32u))
        putBits(0, static_cast<int32_t>(std::min(high, 32u)));
    putBits(1, 1);
    putBits(value, width);
}

void VoiceBitWriter::putLong(uint32_t value) {
    const auto width = static_cast<int32_t>(std::bit_width(value));
    putUnsigned(static_cast<uint32_t>(width), 2);
    putUnsigned(value, width);
}

// Folds the sign into the lowest bit so that small values stay short: 0, -1, 1, -2 become 0, 1, 2,
// 3.
uint32_t VoiceBitWriter::signedCode(int32_t value) {
    return value >= 0 ? static_cast<uint32_t>(value) << 1 : static_cast<uint32_t>(~value) << 1 | 1;
}

void VoiceBitWriter::putSigned(int32_t value, int32_t width) {
    putUnsigned(signedCode(value), width + 1);
}

uint64_t VoiceBitWriter::unsignedSize(uint32_t value, int32_t width) {
    return (width >= 32 ? 0 : value >> width) + 1 + static_cast<uint64_t>(width);
}

// Pads a copy, so writing can go on afterwards.
std::vector<uint8_t> VoiceBitWriter::bytes() const {
    std::vector<uint8_t> out = bytes_;
    if (pendingBits_ > 0)
        out.push_back(static_cast<uint8_t>(pending_ << (8 - pendingBits_)));
    while (out.size() % 4 != 0)
        out.push_back(0);
    return out;
}
