// The audio error codes that the voice codec fails with.
#pragma once

#include <cstdint>

constexpr uint8_t kCodecNoMagic = 231;      // no input byte while scanning for the magic
constexpr uint8_t kCodecBadType = 234;      // a file type above 7
constexpr uint8_t kCodecBadValue = 242;     // a count, width or size out of range
constexpr uint8_t kCodecEofInStream = 243;  // no whole word left where one is needed
