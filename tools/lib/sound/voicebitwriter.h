// Writes the voice stream's bits: most significant first into 32-bit
// big-endian words, with the integer codes the codec reads.
#pragma once

#include <cstdint>
#include <vector>

class VoiceBitWriter {
public:
    void putBits(uint32_t value, int32_t count);
    // A unary prefix for value >> width, then the low `width` bits.
    void putUnsigned(uint32_t value, int32_t width);
    // The long form: the value's width as an unsigned width-2 value, then
    // the value in that width.
    void putLong(uint32_t value);
    // The signed form: width + 1 bits whose lowest tells the sign.
    void putSigned(int32_t value, int32_t width);
    // The bits a value takes in the unsigned form.
    static uint64_t unsignedSize(uint32_t value, int32_t width);
    static uint32_t signedCode(int32_t value);

    // The words so far, the last one padded with zero bits.
    std::vector<uint8_t> bytes() const;

private:
    std::vector<uint8_t> bytes_;
    uint64_t pending_ = 0;
    int32_t pendingBits_ = 0;
};
