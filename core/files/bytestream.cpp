/*
 * Moves little-endian fields through a cursor over a buffer the caller keeps. Each field asks
 * take() for its bytes, and one refusal makes every later take() fail as well.
 */
#include "core/files/bytestream.h"

#include <cstring>

#include "core/files/lebytes.h"

const uint8_t* ByteReader::take(std::size_t n) {
    // pos_ never passes size_, so the subtraction cannot wrap, as pos_ + n could for a huge n.
    // With size_ 10 and pos_ 8, a u32 is refused (4 > 2) and pos_ stays 8.
    if (!ok_ || n > size_ - pos_) {
        ok_ = false;
        return nullptr;
    }
    const uint8_t* at = data_ + pos_;
    pos_ += n;
    return at;
}

uint8_t ByteReader::u8() {
    const uint8_t* at = take(1);
    return at ? at[0] : 0;
}

uint16_t ByteReader::u16() {
    const uint8_t* at = take(2);
    return at ? getLE16(at) : 0;
}

uint32_t ByteReader::u32() {
    const uint8_t* at = take(4);
    return at ? getLE32(at) : 0;
}

void ByteReader::bytes(void* out, std::size_t n) {
    // An empty copy leaves ok_ as it is and does not touch `out`.
    if (n == 0)
        return;
    if (const uint8_t* at = take(n))
        std::memcpy(out, at, n);
    else
        std::memset(out, 0, n);
}

uint8_t* ByteWriter::take(std::size_t n) {
    if (!ok_ || n > size_ - pos_) {
        ok_ = false;
        return nullptr;
    }
    uint8_t* at = data_ + pos_;
    pos_ += n;
    return at;
}

void ByteWriter::u8(uint8_t value) {
    if (uint8_t* at = take(1))
        at[0] = value;
}

void ByteWriter::u16(uint16_t value) {
    if (uint8_t* at = take(2))
        putLE16(at, value);
}

void ByteWriter::u32(uint32_t value) {
    if (uint8_t* at = take(4))
        putLE32(at, value);
}

void ByteWriter::bytes(const void* in, std::size_t n) {
    if (n == 0)
        return;
    if (uint8_t* at = take(n))
        std::memcpy(at, in, n);
}
