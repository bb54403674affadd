// The file types of voice streams: the format decoded samples are written
// in, and the mean that channel offsets start from; with the two mu-law
// mappings the types need.
#pragma once

#include <cstdint>

constexpr int32_t kVoiceFileTypes = 8;
// The file type of the game's voices: signed 16-bit, low byte first.
constexpr int32_t kVoiceTypeS16LowFirst = 5;

struct VoiceFileType {
    int32_t sampleBytes;
    int32_t startingMean;
};

// `type` is 0 to 7.
const VoiceFileType& voiceFileType(int32_t type);

// Writes `count` samples from each of `channels` blocks, interleaved, in the
// type's format.
void putVoiceSamples(int32_t type, const int32_t* const* blocks, int32_t channels, int32_t count,
                     uint8_t* to);

// The mu-law byte of a 16-bit sample (G.711); larger samples are clipped.
uint8_t ulawFromLinear(int32_t sample);

// Type 0 keeps mu-law bytes as their rank in order of loudness, from -128
// (the loudest negative byte) to 127 (the loudest positive one), taken down
// by the bit shift; this maps a decoded rank back to its byte.
uint8_t ulawOutward(int32_t rank, int32_t bitShift);
