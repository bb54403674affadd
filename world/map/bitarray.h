// A fixed number of bits, one word for every 32 of them and one more.
// Bits at or beyond the size are not there: setting or clearing one does
// nothing, and testing one gives false.
#pragma once

#include <cstdint>
#include <memory>

class BitArray {
public:
    explicit BitArray(uint16_t bits);

    void setBit(uint16_t bit);
    void clearBit(uint16_t bit);
    bool testBit(uint16_t bit) const;
    void clearAll();

private:
    uint16_t size;
    std::unique_ptr<uint32_t[]> words;
};
