// Voice streams made by hand, field by field, for the cases the encoder
// never writes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "media/voice/voicepredict.h"
#include "tools/lib/sound/voicebitwriter.h"

using Bytes = std::vector<uint8_t>;

// The bytes before the bit stream (anything before the magic, the magic,
// the version), then the bits.
inline Bytes handMade(const std::string& lead, const VoiceBitWriter& bits) {
    Bytes stream(lead.begin(), lead.end());
    const Bytes words = bits.bytes();
    stream.insert(stream.end(), words.begin(), words.end());
    return stream;
}

// The header of version 1 and up.
inline void longHeader(VoiceBitWriter& bits, uint32_t type, uint32_t channels, uint32_t blockSize,
                       uint32_t maxOrder = 0, uint32_t means = 0, uint32_t skip = 0) {
    for (uint32_t value : {type, channels, blockSize, maxOrder, means})
        bits.putLong(value);
    bits.putLong(skip);
}

// A block of order 0 with the residuals given, at the energy given (version
// 0 writes the energy one higher).
inline void diff0Block(VoiceBitWriter& bits, std::initializer_list<int32_t> residuals,
                       int32_t energy = 10, int32_t version = 1) {
    bits.putUnsigned(kVoiceDiff0, kVoiceCommandWidth);
    bits.putUnsigned(static_cast<uint32_t>(version == 0 ? energy + 1 : energy), kVoiceEnergyWidth);
    for (int32_t r : residuals)
        bits.putSigned(r, energy);
}

inline void command(VoiceBitWriter& bits, uint32_t code) {
    bits.putUnsigned(code, kVoiceCommandWidth);
}

// Signed 16-bit samples, low byte first.
inline Bytes s16(std::initializer_list<int32_t> samples) {
    Bytes out;
    for (int32_t s : samples) {
        out.push_back(static_cast<uint8_t>(s));
        out.push_back(static_cast<uint8_t>(s >> 8));
    }
    return out;
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes text(const std::string& s) {
    return {s.begin(), s.end()};
}
