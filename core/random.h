// The program's one pseudo-random generator: values 0 to 32767, the same
// sequence for the same seed on every machine. The C library's rand is never
// used, since its sequence differs between libraries.
#pragma once

#include <cstdint>

namespace qzv2 {

constexpr int kRandMax = 32767;

int rand();
void srand(uint32_t seed);

}  // namespace qzv2
