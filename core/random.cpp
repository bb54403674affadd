#include "core/random.h"

namespace qzv2 {

namespace {
// The generator starts as if seeded with 1, like the C library's.
uint32_t state = 1;
}  // namespace

// The linear congruential generator of the C standard's sample rand:
// state = state * 1103515245 + 12345 (mod 2^32), giving bits 16 to 30.
int rand() {
    state = state * 1103515245u + 12345u;
    return int((state >> 16) & 0x7FFF);
}

void srand(uint32_t seed) {
    state = seed;
}

}  // namespace qzv2
