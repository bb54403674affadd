/*
 * Stores flags in 32-bit words, bit / 32 choosing the word and the low five bits the place in it:
 * bit 37 is bit 5 of word 1.
 */
#include "world/map/bitarray.h"

#include <algorithm>

namespace {

// At least one word, even for 0 bits.
size_t wordCount(uint16_t bits) {
    return bits / 32 + 1;
}

uint32_t maskOf(uint16_t bit) {
    return 1u << (bit & 31);
}

}  // namespace

BitArray::BitArray(uint16_t bits) : size(bits), words(new uint32_t[wordCount(bits)]()) {}

void BitArray::setBit(uint16_t bit) {
    if (bit < size)
        words[bit / 32] |= maskOf(bit);
}

void BitArray::clearBit(uint16_t bit) {
    if (bit < size)
        words[bit / 32] &= ~maskOf(bit);
}

bool BitArray::testBit(uint16_t bit) const {
    return bit < size && (words[bit / 32] & maskOf(bit)) != 0;
}

void BitArray::clearAll() {
    std::fill_n(words.get(), wordCount(size), 0u);
}
